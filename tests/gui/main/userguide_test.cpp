// The user guide stays true to the program: every picture and internal link it names exists, the
// program's own guide window shows its pictures, and it names every menu item and tool bar hint.
#include "gui/main/guidewindow.h"
#include "gui/main/mainwindow.h"
#include "messagecatcher.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <gtest/gtest.h>

namespace velunor {
namespace {

QString guideHtml()
{
    QFile f(MainWindow::documentationPath());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QStringList attributeValues(const QString &html, const QString &attribute)
{
    QStringList values;
    const QRegularExpression re(QStringLiteral("\\b%1\\s*=\\s*\"([^\"]*)\"").arg(attribute));
    for (const QRegularExpressionMatch &m : re.globalMatch(html))
        values << m.captured(1);
    return values;
}

// The guide as a reader sees it: tags gone, entities decoded, runs of white space one space.
QString guideText()
{
    QTextDocument document;
    document.setHtml(guideHtml());
    return document.toPlainText().simplified();
}

// What a menu item or hint says, as the guide would quote it: no mnemonic marks.
QString withoutMnemonic(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("&(?=[^&])")));
}

TEST(UserGuide, EveryPictureAndLinkItNamesExists)
{
    const QString html = guideHtml();
    ASSERT_FALSE(html.isEmpty()) << MainWindow::documentationPath().toStdString();
    const QDir folder = QFileInfo(MainWindow::documentationPath()).dir();

    const QStringList pictures = attributeValues(html, QStringLiteral("src"));
    EXPECT_GE(pictures.size(), 10) << "a guide that shows";
    for (const QString &picture : pictures) {
        EXPECT_FALSE(QDir::isAbsolutePath(picture) || picture.contains(QLatin1Char(':')))
            << "relative, so it works wherever the guide is: " << picture.toStdString();
        EXPECT_FALSE(QImage(folder.filePath(picture)).isNull()) << picture.toStdString();
    }
    // And no picture lies beside it that it no longer shows.
    for (const QString &file : QDir(folder.filePath(QStringLiteral("guide"))).entryList({QStringLiteral("*.png")}))
        EXPECT_TRUE(pictures.contains(QStringLiteral("guide/") + file)) << "not shown: " << file.toStdString();

    const QStringList ids = attributeValues(html, QStringLiteral("id"));
    for (const QString &link : attributeValues(html, QStringLiteral("href"))) {
        if (link.startsWith(QLatin1Char('#'))) {
            EXPECT_TRUE(ids.contains(link.mid(1))) << "no place " << link.toStdString();
        } else if (!link.contains(QLatin1Char(':'))) {
            EXPECT_TRUE(QFileInfo::exists(folder.filePath(link.section(QLatin1Char('#'), 0, 0)))) << link.toStdString();
        }
    }
}

TEST(UserGuide, ShowsItsPicturesInTheGuideWindow)
{
    GuideWindow window;
    ASSERT_TRUE(window.showGuide(MainWindow::documentationPath()));
    const QStringList pictures = attributeValues(guideHtml(), QStringLiteral("src"));
    ASSERT_FALSE(pictures.isEmpty());
    for (const QString &picture : pictures) {
        const QVariant loaded = window.browser()->loadResource(QTextDocument::ImageResource, QUrl(picture));
        EXPECT_TRUE(loaded.isValid() && !loaded.toByteArray().isEmpty()) << picture.toStdString();
    }
    // A picture that shares a line with text is set inline after it: the text sinks to the
    // picture's bottom and a wide picture runs off to the right, out of sight.
    int shown = 0;
    for (QTextBlock block = window.browser()->document()->firstBlock(); block.isValid(); block = block.next()) {
        bool hasPicture = false;
        for (auto it = block.begin(); !it.atEnd(); ++it)
            hasPicture = hasPicture || it.fragment().charFormat().isImageFormat();
        if (!hasPicture)
            continue;
        ++shown;
        const QString text = block.text().remove(QChar::ObjectReplacementCharacter).trimmed();
        EXPECT_TRUE(text.isEmpty()) << "a picture on a line with \"" << text.toStdString() << "\"";
        // A line height in proportion multiplies the picture's height into blank space.
        const QTextBlockFormat format = block.blockFormat();
        EXPECT_FALSE(format.lineHeightType() == QTextBlockFormat::ProportionalHeight && format.lineHeight() > 100)
            << "a picture in a paragraph with line height " << format.lineHeight();
    }
    EXPECT_GE(shown, 20);
}

TEST(UserGuide, NamesEveryMenuItemAndToolBarHint)
{
    test::MessageCatcher catcher;
    MainWindow window;
    const QString text = guideText();
    QStringList named;
    for (QAction *menu : window.menuBar()->actions()) {
        named << withoutMnemonic(menu->text());
        for (QAction *item : menu->menu()->actions()) {
            // "Недавние" lists the user's files: its title counts, not its entries.
            if (!item->isSeparator())
                named << withoutMnemonic(item->text());
        }
    }
    for (QToolButton *button : window.findChild<QWidget *>(QStringLiteral("Panel6"))->findChildren<QToolButton *>())
        named << button->toolTip();
    ASSERT_GT(named.size(), 20);
    for (const QString &name : named)
        EXPECT_TRUE(text.contains(name)) << "the guide does not name \"" << name.toStdString() << "\"";
}

} // namespace
} // namespace velunor
