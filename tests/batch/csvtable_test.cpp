// CSV reading: quoting, line breaks inside fields, the byte-order mark and the errors.
#include "batch/csvtable.h"

#include <gtest/gtest.h>

using namespace velunor;

TEST(CsvTable, QuotingAndLineBreaks)
{
    const QByteArray text = "\xEF\xBB\xBF"
                            "file, centre\r\n"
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
        {"a,b\n1,2,3\n", QStringLiteral("строка 2 таблицы: полей 3, а в заголовке 2")},
        // Lines as an editor counts them: a blank line and a quoted line break count too.
        {"a,b\n\"x\ny\",2\n\n1,2,3\n", QStringLiteral("строка 5 таблицы: полей 3, а в заголовке 2")},
        {"a\n\"open\n", QStringLiteral("строка 2 таблицы: кавычка не закрыта")},
        {"a\nx\"y\n", QStringLiteral("строка 2 таблицы: кавычка внутри поля без кавычек")},
    };
    for (const Case &c : cases) {
        QString error;
        EXPECT_FALSE(readCsv(c.text, &error));
        EXPECT_EQ(error, c.expected);
    }
}

// Tables as spreadsheet programs save them in a Russian locale: semicolons and code page 1251,
// or tabs in UTF-16; a comma inside a semicolon table is part of the field.
TEST(CsvTable, SpreadsheetEncodingsAndSeparators)
{
    struct Case {
        QByteArray bytes;
        QStringList header;
        QStringList row;
    };
    const QByteArray cp1251Table = "ring1.top;file\r\n"
                                   "\"\xCE\xCE\xCE \"\"\xC7\xC0\xD0\xDF\"\", \xC2\xCE\xCB\xCE\xC3\xC4\xC0\";zarya\r\n";
    const QString tabbed = QStringLiteral("ring1.top\tfile\nООО ЗАРЯ, ВОЛОГДА\tzarya\n");
    QByteArray utf16 = "\xFF\xFE";
    utf16.append(reinterpret_cast<const char *>(tabbed.utf16()), tabbed.size() * 2);
    const QStringList header{QStringLiteral("ring1.top"), QStringLiteral("file")};
    const QStringList zarya{QStringLiteral("ООО \"ЗАРЯ\", ВОЛОГДА"), QStringLiteral("zarya")};
    const Case cases[] = {
        {cp1251Table, header, zarya},
        {utf16, header, {QStringLiteral("ООО ЗАРЯ, ВОЛОГДА"), QStringLiteral("zarya")}},
        {"ring1.top;file\n\"А;Б\";x\n", header, {QStringLiteral("А;Б"), QStringLiteral("x")}},
    };
    for (const Case &c : cases) {
        QString error;
        const std::optional<CsvTable> t = readCsv(c.bytes, &error);
        ASSERT_TRUE(t) << error.toStdString();
        EXPECT_EQ(t->header, c.header);
        ASSERT_EQ(t->rows.size(), 1);
        EXPECT_EQ(t->rows[0], c.row);
    }
}
