#include "gui/main/pagetaborder.h"

#include <QTabWidget>
#include <initializer_list>

namespace velunor {

namespace {
void chain(QWidget *page, std::initializer_list<const char *> names)
{
    QWidget *previous = nullptr;
    for (const char *name : names) {
        auto *w = page->findChild<QWidget *>(QLatin1String(name));
        Q_ASSERT_X(w, "setPageTabOrder", name);
        if (!w)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}
} // namespace

void setPageTabOrder(QTabWidget *notebook)
{
    // "Строки": the font row, then each editor under its "Очистить".
    chain(notebook->widget(0),
          {"FontName", "FontSize", "BoldButton", "ItalicButton", "BoldButtonColour", "SpeedButton1", "Edit11", "Edit12",
           "ComboBox3", "SpeedButton9", "Editor1", "SpeedButton10", "Editor2"});
    // "Параметры строк": the line's fields row by row, its underline, then the options for all lines.
    chain(notebook->widget(1),
          {"LabeledEdit1",   "LabeledEdit2", "LabeledEdit8", "LabeledEdit3", "LabeledEdit4", "LabeledEdit6",
           "FitWidthButton", "ComboBox1",    "CheckBox5",    "LabeledEdit5", "Panel4",       "CheckBox6",
           "SpeedButton14",  "LabeledEdit7", "CheckBox8",    "CheckBox9",    "CheckBox4",    "Edit10",
           "CheckBox3",      "CheckBox10",   "CheckBox14"});
    // "Центр": the text on the left, then the pictures (their left column, then the right one).
    chain(notebook->widget(2),
          {"fontnamec",     "Fontsizec",     "SpeedButton11", "SpeedButton12", "SpeedButton11Colour",
           "SpeedButton13", "Edit15",        "Edit16",        "ComboBox4",     "editorc",
           "LabeledEdit9",  "LabeledEdit10", "LabeledEdit16", "LabeledEdit17", "FitSizeButton",
           "CheckBox12",    "SpeedButton16", "TrackBar1",     "Panel5",        "CheckBox13",
           "LabeledEdit11", "LabeledEdit12", "LabeledEdit15", "LabeledEdit14", "LabeledEdit13"});
    // "Форма": the outline, the frame beside it, the sub-picture below. Tab enters the kind
    // buttons at the chosen kind; the arrow keys move between kinds.
    chain(notebook->widget(3),
          {"SpeedButton4", "SpeedButton5", "SpeedButton6", "SpeedButton7", "SpeedButton8", "SpinEdit1", "Edit6",
           "Edit7",        "Edit8",        "Edit9",        "spinedit2",    "CheckBox1",    "Panel3",    "Edit1",
           "Edit3",        "Edit2",        "Edit4",        "Edit5",        "CheckBox2",    "CheckBox7", "SpeedButton2",
           "CheckBox18",   "Button1",      "TrackBar5",    "TrackBar6",    "Edit19",       "Edit20"});
    // "Создание и редактирование": the picture, its edits column by column, the click tools, printing.
    chain(notebook->widget(4),
          {"SpeedButton3",  "Edit13",        "SpeedButton17", "SpeedButton15", "SpeedButton43", "Edit14",
           "CheckBox17",    "SpeedButton30", "SpeedButton40", "SpeedButton34", "SpeedButton28", "SpeedButton29",
           "SpeedButton27", "SpeedButton26", "SpeedButton25", "SpeedButton24", "SpeedButton23", "SpeedButton22",
           "SpeedButton21", "SpeedButton20", "SpeedButton19", "SpeedButton31", "Edit17",        "Edit18",
           "ComboBox2",     "TrackBar2",     "TrackBar3",     "TrackBar4",     "SpeedButton33", "LabeledEdit18",
           "LabeledEdit19", "LabeledEdit20", "LabeledEdit21", "CheckBox16",    "SpeedButton18", "printToPdfButton"});
}

} // namespace velunor
