#include "tools/screenshots/sampledesign.h"

#include "gui/main/mainwindow.h"
#include "tools/screenshots/driving.h"
#include "widgets/fontdialog.h"
#include "widgets/sealtextedit.h"
#include "widgets/thumbnailview.h"
#include "widgets/updown.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

namespace velunor {

using namespace drive;

void fillSampleDesign(MainWindow &window)
{
    QTabWidget *pages = window.notebook();
    QApplication::setActiveWindow(&window);

    // "Угловые кавычки" first, so the straight quotes typed below become « ».
    pages->setCurrentIndex(1);
    click(window, "CheckBox14");

    pages->setCurrentIndex(0);
    auto *top = child<SealTextEdit>(window, "Editor1");
    auto *bottom = child<SealTextEdit>(window, "Editor2");
    enter(top);
    const QString topText = QStringLiteral("ООО \"РОМАШКА\" * МОСКВА");
    type(top, topText);
    select(top, 0, int(topText.size()));
    chooseFace(child<QComboBox>(window, "FontName"), QStringLiteral("Liberation Serif"));
    // One word in red through the extended font dialog.
    const int word = int(topText.indexOf(QStringLiteral("РОМАШКА")));
    select(top, word, word + 7);
    const FontChooser previous = setFontChooser([](const CharStyle &initial) {
        CharStyle red = initial;
        red.color = 0x0000FF;
        red.autoColor = false;
        red.bold = true;
        return std::optional<CharStyle>(red);
    });
    click(window, "SpeedButton1");
    setFontChooser(previous);

    enter(bottom);
    type(bottom, QStringLiteral("ОГРН 1027700132195"));
    select(bottom, 0, 4);
    click(window, "BoldButton");

    // A centre line and a second, smaller emblem below the first.
    pages->setCurrentIndex(2);
    auto *centre = child<SealTextEdit>(window, "editorc");
    enter(centre);
    const QString centreText = QStringLiteral("ДЛЯ ДОКУМЕНТОВ");
    type(centre, centreText);
    select(centre, 0, int(centreText.size()));
    if (auto *size = child<QLineEdit>(window, "Fontsizec"))
        size->setText(QStringLiteral("5"));
    if (auto *slotArrows = child<UpDown>(window, "UpDown32"))
        slotArrows->step(-1);
    click(window, "CheckBox12");
    if (auto *width = child<QLineEdit>(window, "LabeledEdit11"))
        width->setText(QStringLiteral("30"));
    if (auto *height = child<QLineEdit>(window, "LabeledEdit12"))
        height->setText(QStringLiteral("30"));
    if (auto *y = child<QLineEdit>(window, "LabeledEdit14"))
        y->setText(QStringLiteral("7"));

    // A rectangle outline sized on the thumbnail, and a frame of pictures.
    pages->setCurrentIndex(3);
    click(window, "SpeedButton8");
    if (auto *sform = child<ThumbnailView>(window, "sform")) {
        const QPoint corner(135, 110);
        mouse(sform, QEvent::MouseMove, corner, Qt::NoButton);
        mouse(sform, QEvent::MouseButtonPress, corner, Qt::LeftButton);
        mouse(sform, QEvent::MouseButtonRelease, corner, Qt::LeftButton);
    }
    click(window, "CheckBox1");
}

} // namespace velunor
