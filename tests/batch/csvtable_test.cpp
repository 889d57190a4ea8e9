// CSV reading: quoting, line breaks inside fields, the byte-order mark and the errors.
#include "batch/csvtable.h"

#include <gtest/gtest.h>

using namespace velunor;

TEST(CsvTable, QuotingAndLineBreaks)
{
    const QByteArray text = "\xEF\xBB\xBF" "file, centre\r\n"
                            "a,\"ДЛЯ\nДОКУМЕНТОВ\"\r\n"
                            "\n"
                            "\"b,c\",\"АО \"\"СЕВЕР\"\"\"";
    QString error;
    const std::optional<CsvTable> t = readCsv(text, &error);
    ASSERT_TRUE(t) << error.toStdString();
    EXPECT_EQ(t->header, (QStringList{QStringLiteral("file"), QStringLiteral("centre")}));
    ASSERT_EQ(t->rows.size(), 2);
    EXPECT_EQ(t->rows[0][1], QStringLiteral("ДЛЯ\nДОКУМЕНТОВ"));
    EXPECT_EQ(t->rows[1][0], QStringLiteral("b,c"));
    EXPECT_EQ(t->rows[1][1], QStringLiteral("АО \"СЕВЕР\""));
}

TEST(CsvTable, ErrorsSayWhere)
{
    struct Case {
        QByteArray text;
        QString expected;
    };
    const Case cases[] = {
        {"", QStringLiteral("таблица пуста")},
        {"a,b\n1,2,3\n", QStringLiteral("строка 1: 3 полей, а в заголовке 2")},
        {"a\n\"open\n", QStringLiteral("строка 2 таблицы: кавычка не закрыта")},
        {"a\nx\"y\n", QStringLiteral("строка 2 таблицы: кавычка внутри поля без кавычек")},
        {"a\n\xFF\xFE\n", QStringLiteral("таблица не в кодировке UTF-8")},
    };
    for (const Case &c : cases) {
        QString error;
        EXPECT_FALSE(readCsv(c.text, &error));
        EXPECT_EQ(error, c.expected);
    }
}
