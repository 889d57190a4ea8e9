// What "Отменить: …" calls a change made in a control, and where undo finds it again.
#include "gui/main/stepnames.h"
#include "widgets/labelededit.h"
#include "widgets/panellayout.h"
#include "widgets/updown.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

// One window holds a control of each kind; the table below says what stepOf must report for each,
// as a name for the menu and as the object name where undo finds the change, empty when there is
// none.
TEST(StepNames, ChangesAreNamedAfterTheirControlsCaption)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *width = new LabeledEdit(QStringLiteral("Edit30"), QStringLiteral("Ширина символов"), &window);
    UpDown *arrows = addArrows(width, QStringLiteral("UpDown30"), &window);
    // Tied to the field, the arrows report the field's caption and the field's object name
    // "Edit30", not their own "UpDown30".
    arrows->setAssociate(width);
    auto *size = new QSpinBox(&window);
    size->setObjectName(QStringLiteral("SpinEdit1"));
    auto *sizeLabel = new QLabel(QStringLiteral("&Размер:"), &window);
    // The spin box has no caption of its own; the expected "размер" is the buddy label's text
    // lowercased, without the ampersand and the colon.
    sizeLabel->setBuddy(size);
    auto *blur = new QCheckBox(QStringLiteral("С размытием"), &window);
    blur->setObjectName(QStringLiteral("CheckBox17"));
    // The slider has no caption, yet "цвет краски" is expected for it.
    auto *red = new QSlider(&window);
    red->setObjectName(QStringLiteral("TrackBar2"));
    auto *frame = new QGroupBox(QStringLiteral("Рамка"), &window);
    // Without an object name this widget reports an empty place; its name is expected to come from
    // the enclosing group's title, "Рамка" lowercased.
    auto *inFrame = new QWidget(frame);
    // "С размытием" is expected lowercased, while this caption keeps its capitals.
    auto *abbreviation = new QCheckBox(QStringLiteral("EX-метод"), &window);
    auto *bare = new QWidget(&window);
    for (QWidget *w :
         std::initializer_list<QWidget *>{width, arrows, sizeLabel, size, blur, red, frame, abbreviation, bare})
        layout->addWidget(w);

    struct Case {
        const char *what;
        const QWidget *source;
        const char *name;
        const char *where;
    };
    const Case cases[] = {
        {"field with its own label", width, "ширина символов", "Edit30"},
        {"its arrows: the field they step", arrows, "ширина символов", "Edit30"},
        {"the spin box's inner line edit, labelled by a buddy", size->findChild<QWidget *>(), "размер", "SpinEdit1"},
        {"check box", blur, "с размытием", "CheckBox17"},
        {"colour bar", red, "цвет краски", "TrackBar2"},
        {"a control inside a group", inFrame, "рамка", ""},
        {"an abbreviation keeps its capitals", abbreviation, "EX-метод", ""},
        {"nothing to name it by", bare, "", ""},
        {"no control at all", nullptr, "", ""},
    };
    for (const Case &c : cases) {
        // Each failure is labelled with the case's description, so the loop tells which row broke.
        SCOPED_TRACE(c.what);
        const StepInfo step = stepOf(c.source);
        EXPECT_EQ(step.name, QString::fromUtf8(c.name));
        EXPECT_EQ(step.where, QString::fromUtf8(c.where));
    }
}

// The popup list's viewport is reached only while the popup is open, so showPopup comes before
// stepOf; the expected name is not one of the combo's items.
TEST(StepNames, AComboBoxListIsItsCombo)
{
    QWidget window;
    auto *combo = new QComboBox(&window);
    combo->setObjectName(QStringLiteral("ComboBox2"));
    combo->addItems({QStringLiteral("Нет"), QStringLiteral("Заливка")});
    window.show();
    combo->showPopup();
    const StepInfo step = stepOf(combo->view()->viewport());
    combo->hidePopup();
    EXPECT_EQ(step.name, QStringLiteral("инструмент «На клик»"));
    EXPECT_EQ(step.where, QStringLiteral("ComboBox2"));
}

TEST(StepNames, MenuTextNamesTheStepOrStaysPlain)
{
    // With a step name, it follows the menu text after a colon; with an empty StepInfo the text
    // comes back unchanged.
    EXPECT_EQ(stepMenuText(QStringLiteral("&Отменить"), {QStringLiteral("негатив"), QString()}),
              QStringLiteral("&Отменить: негатив"));
    EXPECT_EQ(stepMenuText(QStringLiteral("&Повторить"), {}), QStringLiteral("&Повторить"));
}

} // namespace
