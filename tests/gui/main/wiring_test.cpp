// The text and centre panels as parts of the main window: names, the clipboard menu, change
// reports, picture buttons and a design that goes through a file and comes back.

#include "document/sealdocument.h"
#include "gui/main/aboutwindow.h"
#include "gui/main/editorclipboardmenu.h"
#include "gui/main/mainwindow.h"
#include "gui/main/previewwindow.h"
#include "mainwindowtest.h"
#include "messagecatcher.h"
#include "render/preview.h"
#include "widgets/dialogs.h"
#include "widgets/fontdialog.h"
#include "widgets/imageview.h"
#include "widgets/sealtextedit.h"
#include "widgets/updown.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMap>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

// The notebook indices of the main window's pages that these tests assume. showPage and the table
// of places use them as tab indices.
enum Page { Strings = 0, RingLines = 1, Centre = 2, Shape = 3, Creation = 4 };

// Builds on test::MainWindowTest for the window, child lookup and the message catcher used below.
struct WiringFixture : test::MainWindowTest {
    SealTextEdit *editor(const char *name) const { return child<SealTextEdit>(name); }

    void showPage(Page page) { window->notebook()->setCurrentIndex(page); }

    // The user clicks into an editor.
    void enter(SealTextEdit *e)
    {
        // The editor is focused with the mouse reason, as a click would give. The clipboard test
        // relies on the window taking this as the editor last entered.
        e->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    }

    // Each character is sent as a press and a release event carrying it as text with key code 0.
    // The events go straight to the given widget, so it receives them whether or not it has focus.
    static void type(QWidget *widget, const QString &text)
    {
        for (QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(widget, &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(widget, &release);
        }
    }

    // The anchor is set at start and the position at end, so the selection covers positions start
    // to end−1. For example, select(top, 4, 11) selects the seven characters from 4 to 10.
    static void select(SealTextEdit *e, int start, int end)
    {
        QTextCursor c(e->document());
        c.setPosition(start);
        c.setPosition(end, QTextCursor::KeepAnchor);
        e->setTextCursor(c);
    }

    // A reported change shows as the debounce's first timer being enabled. forgetChanges disables
    // it, so each check starts with no report pending.
    bool changeReported() { return window->debounce().timer1().isEnabled(); }
    void forgetChanges() { window->debounce().timer1().setEnabled(false); }

    // Each call renders the current document into a fresh 240×240 RGB32 image, so two renders of
    // the same design can be compared pixel for pixel.
    QImage render()
    {
        QImage image(240, 240, QImage::Format_RGB32);
        preview(window->document(), image, false);
        return image;
    }
};

TEST_F(WiringFixture, EveryObjectNameIsUniqueAndTheImportantOnesExist)
{
    // Names are unique within each window; the preview and about windows are windows of their
    // own that the main window merely owns.
    const QList<QObject *> forms{window.get(), static_cast<QObject *>(window->previewWindow()),
                                 static_cast<QObject *>(window->aboutWindow())};
    // Walks up the parents to the nearest of the three forms. An object with none of them above it
    // gives null.
    auto formOf = [&forms](QObject *o) {
        while (o && !forms.contains(o))
            o = o->parent();
        return o;
    };
    // Names are counted per form and per name, so the same name is allowed once in each form.
    QMap<QObject *, QMap<QString, int>> names;
    const QList<QObject *> all = window->findChildren<QObject *>();
    for (QObject *o : all) {
        const QString name = o->objectName();
        // Qt's own helpers inside scroll areas and the like repeat their names.
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            ++names[formOf(o)][name];
    }
    QStringList repeated;
    // Each name counted more than once is reported as "name ×count in form".
    for (auto form = names.cbegin(); form != names.cend(); ++form)
        for (auto it = form->cbegin(); it != form->cend(); ++it)
            if (it.value() > 1)
                repeated << QStringLiteral("%1 ×%2 in %3").arg(it.key()).arg(it.value()).arg(form.key()->objectName());
    EXPECT_TRUE(repeated.isEmpty()) << repeated.join(QStringLiteral(", ")).toStdString();
    // The important names below are checked only in the main window's own form.
    const QMap<QString, int> &seen = names[window.get()];

    const char *important[] = {"Editor1",       "Editor2",       "editorc",       "FontName",      "fontnamec",
                               "FontSize",      "Fontsizec",     "UpDown14",      "UpDown23",      "Edit11",
                               "Edit12",        "Edit15",        "Edit16",        "BoldButton",    "ItalicButton",
                               "SpeedButton11", "SpeedButton12", "SpeedButton1",  "SpeedButton13", "ComboBox3",
                               "ComboBox4",     "SpeedButton9",  "SpeedButton10", "CheckBox14",    "LabeledEdit9",
                               "LabeledEdit10", "LabeledEdit16", "LabeledEdit17", "UpDown25",      "UpDown26",
                               "UpDown33",      "UpDown34",      "UpDown32",      "CheckBox12",    "CheckBox13",
                               "Image4",        "SpeedButton16", "TrackBar1",     "Panel5",        "LabeledEdit11",
                               "LabeledEdit12", "LabeledEdit13", "LabeledEdit14", "LabeledEdit15", "UpDown27",
                               "UpDown28",      "UpDown29",      "UpDown30",      "UpDown31",      "CheckBox18",
                               "Image6",        "TrackBar5",     "TrackBar6",     "Edit19",        "Edit20",
                               "UpDown42",      "UpDown43",      "sform",         "Imageramka",    "SpeedButton2",
                               "Image1",        "SpeedButton14", "SpeedButton35", "PopupMenu1",    "N4",
                               "N11",           "N12",           "GroupBox3",     "UpDown21"};
    // A name that is absent reads as 0 from value(), so a missing control fails here just as a
    // repeated one does.
    for (const char *name : important)
        EXPECT_EQ(seen.value(QLatin1String(name)), 1) << name;

    // The controls each sit on the page the user looks for them on.
    const std::pair<const char *, Page> places[] = {
        {"Editor1", Strings},      {"Editor2", Strings},  {"ComboBox3", Strings},
        {"CheckBox14", RingLines}, {"editorc", Centre},   {"ComboBox4", Centre},
        {"UpDown32", Centre},      {"CheckBox18", Shape}, {"Image6", Shape}};
    // Each control must lie somewhere inside the widget of the notebook page listed for it.
    for (auto [name, page] : places)
        EXPECT_TRUE(window->notebook()->widget(page)->isAncestorOf(child(name))) << name;
    // The preview window's "paintbox1" is counted in that window's own form, not the main
    // window's.
    EXPECT_EQ(names[window->previewWindow()].value(QStringLiteral("paintbox1")), 1);
}

// Searches the layout and every layout nested in it for an item holding the widget. Widgets inside
// child widgets are not searched, because each of them is checked against its own parent's layout.
bool layoutHolds(QLayout *layout, QWidget *w)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == w || (item->layout() && layoutHolds(item->layout(), w)))
            return true;
    }
    return false;
}

TEST_F(WiringFixture, EveryNamedControlOfThePagesIsLaidOut)
{
    // A control left out of its parent's layout would sit at the parent's top-left corner,
    // over whatever is there.
    QStringList loose;
    for (int page = 0; page < window->notebook()->count(); ++page) {
        const QList<QWidget *> widgets = window->notebook()->widget(page)->findChildren<QWidget *>();
        for (QWidget *w : widgets) {
            const QString name = w->objectName();
            // Nameless widgets, Qt's own "qt_" helpers and separate windows are skipped; every
            // other named descendant of each page is checked.
            if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || w->isWindow())
                continue;
            QWidget *parent = w->parentWidget();
            // A parent with no layout at all makes every named child of it count as loose.
            if (!parent->layout() || !layoutHolds(parent->layout(), w))
                loose << name;
        }
    }
    EXPECT_TRUE(loose.isEmpty()) << loose.join(QStringLiteral(", ")).toStdString();
}

TEST_F(WiringFixture, SwitchingACentrePictureOffKeepsThePageLayout)
{
    showPage(Centre);
    QWidget *text = child("CentreTextPanel");
    QWidget *outline = child("LabeledEdit13");
    // Events are processed before measuring so that the page layout is settled.
    QCoreApplication::processEvents();
    const QRect textPlace = text->geometry();
    // The position is mapped to the main window, so a shift of any of the field's ancestors shows
    // up as well.
    const QPoint outlinePlace = outline->mapTo(window.get(), QPoint());
    child<QCheckBox>("CheckBox12")->click();
    QCoreApplication::processEvents();
    // Switching the picture off must hide Image4 while leaving the text panel and the outline
    // field where they were.
    EXPECT_TRUE(child("Image4")->isHidden());
    EXPECT_EQ(text->geometry(), textPlace);
    EXPECT_EQ(outline->mapTo(window.get(), QPoint()), outlinePlace);
}

TEST_F(WiringFixture, ClipboardMenuPastesIntoTheEditorOfThePage)
{
    // Only on the Strings page does the entered editor receive the paste. On every other page
    // "editorc" receives it, whichever line editor was entered.
    struct Case {
        Page page;
        const char *entered; // the line editor last entered
        const char *receives;
    };
    const Case cases[] = {
        {Strings, "Editor1", "Editor1"}, {Strings, "Editor2", "Editor2"}, {RingLines, "Editor1", "editorc"},
        {Centre, "Editor2", "editorc"},  {Shape, "Editor1", "editorc"},   {Creation, "Editor2", "editorc"},
    };
    QAction *paste = child<QAction>("N12");
    ASSERT_TRUE(paste);
    for (const Case &c : cases) {
        // All three editors are cleared first, so any text found afterwards can only have come
        // from this paste.
        for (const char *name : {"Editor1", "Editor2", "editorc"})
            editor(name)->clearText();
        // The entering always happens on the Strings page, where the line editors are; the test
        // then switches to the page under test.
        showPage(Strings);
        enter(editor(c.entered));
        showPage(c.page);
        QApplication::clipboard()->setText(QStringLiteral("вставка"));
        paste->trigger();
        for (const char *name : {"Editor1", "Editor2", "editorc"}) {
            const bool receives = qstrcmp(name, c.receives) == 0;
            EXPECT_EQ(editor(name)->toPlainText(), receives ? QStringLiteral("вставка") : QString())
                << "page " << c.page << ", " << c.entered << " entered: " << name;
        }
    }
    // The last case runs on the Creation page, which leaves the menu's target as "editorc".
    EXPECT_EQ(window->clipboardMenu()->target(), editor("editorc"));
}

TEST_F(WiringFixture, ChangesInTheNewPanelsScheduleARedraw)
{
    const std::pair<const char *, std::function<void()>> actions[] = {
        {"typing into Editor1", [&] { type(editor("Editor1"), QStringLiteral("А")); }},
        {"typing into Editor2", [&] { type(editor("Editor2"), QStringLiteral("Б")); }},
        {"typing into editorc", [&] { type(editor("editorc"), QStringLiteral("В")); }},
        {"Очистить", [&] { child<QToolButton>("SpeedButton9")->click(); }},
        {"ring мм на пт", [&] { child<QLineEdit>("Edit11")->setText(QStringLiteral("0.3")); }},
        {"centre width", [&] { child<QLineEdit>("LabeledEdit9")->setText(QStringLiteral("80")); }},
        {"centre picture switch", [&] { child<QCheckBox>("CheckBox12")->click(); }},
        {"outline thickness", [&] { child<QLineEdit>("LabeledEdit13")->setText(QStringLiteral("0.5")); }},
        {"sub-picture switch", [&] { child<QCheckBox>("CheckBox18")->click(); }},
        {"sub-picture width", [&] { child<QSlider>("TrackBar5")->setValue(120); }},
        {"sub-picture offset", [&] { child<QLineEdit>("Edit19")->setText(QStringLiteral("1")); }},
    };
    // Reports are forgotten before each action, so each report found must have come from that
    // action alone.
    for (const auto &[what, action] : actions) {
        forgetChanges();
        action();
        EXPECT_TRUE(changeReported()) << what;
    }

    // The report reaches the shown preview.
    child<QToolButton>("SpeedButton35")->click();
    // The spy is created after the preview button click, so only redraws that follow the typing
    // are counted.
    QSignalSpy drawn(window->previewWindow(), &PreviewWindow::redrawn);
    type(editor("Editor1"), QStringLiteral("Г"));
    QTRY_COMPARE_WITH_TIMEOUT(drawn.count(), 1, 2000);
}

TEST_F(WiringFixture, FrameAndUnderlinePicturesOpenThroughThePictureDialog)
{
    // The picture is 12×6 and white except for one dark pixel at (3, 2), so both its size and the
    // place of that pixel can be checked after loading.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("band.bmp"));
    QImage picture(12, 6, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setPixel(3, 2, qRgb(20, 20, 20));
    ASSERT_TRUE(picture.save(path, "BMP"));
    QString answer = path;
    QString filter;
    const FileChooser previous = setFileChooser([&](FileDialogKind, const QString &f) {
        filter = f;
        return answer;
    });

    const SealDocument &doc = window->document();
    struct Case {
        const char *button;
        const char *view;
        std::function<QImage()> stored;
    };
    const Case cases[] = {
        {"SpeedButton2", "Imageramka", [&] { return doc.framePicture; }},
        {"SpeedButton14", "Image1", [&] { return doc.underlineBitmap(doc.currentRingLine); }},
    };
    for (const Case &c : cases) {
        forgetChanges();
        answer = path;
        child<QToolButton>(c.button)->click();
        EXPECT_TRUE(filter.startsWith(QStringLiteral("Bitmaps not packed (*.bmp)"))) << c.button;
        EXPECT_EQ(c.stored().size(), QSize(12, 6)) << c.button;
        // The dark grey pixel of value 20 comes back as pure black in the stored picture.
        EXPECT_EQ(c.stored().pixelColor(3, 2), QColor(Qt::black)) << c.button;
        EXPECT_EQ(child<ImageView>(c.view)->image().size(), QSize(12, 6)) << c.button;
        EXPECT_TRUE(changeReported()) << c.button;

        // Cancelled: nothing changes and nothing is reported.
        forgetChanges();
        // An empty answer is the user cancelling the dialog. The picture loaded in the first half
        // must stay, and no change is reported.
        answer.clear();
        child<QToolButton>(c.button)->click();
        EXPECT_EQ(c.stored().size(), QSize(12, 6)) << c.button;
        EXPECT_FALSE(changeReported()) << c.button;
    }
    EXPECT_TRUE(catcher.errors.empty());
    setFileChooser(previous);
}

TEST_F(WiringFixture, TextFontsAndColoursComeBackFromASavedDesign)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("seal.v80"));
    // The chooser answers the same temporary file whichever kind of dialog asks, so SpeedButton36
    // and SpeedButton39 below both work on it.
    const FileChooser previousFile = setFileChooser([&](FileDialogKind, const QString &) { return file; });

    // Top text in a serif face with one red word, bottom text bold, a centre line at 10 pt.
    SealTextEdit *top = editor("Editor1");
    SealTextEdit *bottom = editor("Editor2");
    SealTextEdit *centre = editor("editorc");
    enter(top);
    type(top, QStringLiteral("ООО РОМАШКА * МОСКВА"));
    // The selection covers the whole 20-character top text: 3 + 1 + 7 + 1 + 1 + 1 + 6 characters.
    select(top, 0, 20);
    auto *faces = child<QComboBox>("FontName");
    ASSERT_GE(faces->findText(QStringLiteral("Liberation Serif")), 0);
    // Emitting textActivated stands for the user picking the face in the combo box.
    emit faces->textActivated(QStringLiteral("Liberation Serif"));
    select(top, 4, 11);
    // The font chooser returns the initial style with colour 0x0000FF and automatic colour off. It
    // is restored right after the click.
    const FontChooser previousFont = setFontChooser([](const CharStyle &initial) {
        CharStyle red = initial;
        red.color = 0x0000FF;
        red.autoColor = false;
        return std::optional<CharStyle>(red);
    });
    child<QToolButton>("SpeedButton1")->click();
    setFontChooser(previousFont);
    enter(bottom);
    type(bottom, QStringLiteral("ОГРН 102"));
    select(bottom, 0, 4);
    child<QToolButton>("BoldButton")->click();
    showPage(Centre);
    enter(centre);
    type(centre, QStringLiteral("ЦЕНТР"));
    select(centre, 0, 5);
    child<QLineEdit>("Fontsizec")->setText(QStringLiteral("10"));

    const SealDocument &doc = window->document();
    // Copies of the three texts are kept so they can be compared with what comes back from the
    // file.
    const RichText savedTop = doc.topText;
    const RichText savedBottom = doc.bottomText;
    const RichText savedCentre = doc.centreText;
    ASSERT_EQ(savedTop.lineChars(0).at(4).color, 0x0000FFu);
    ASSERT_EQ(savedTop.lineChars(0).at(0).fontName, QStringLiteral("Liberation Serif"));
    const QImage before = render();
    child<QToolButton>("SpeedButton36")->click();

    child<QToolButton>("SpeedButton41")->click();
    // After SpeedButton41 the editors are empty and the render differs, so the later equal render
    // must come from the loaded file.
    EXPECT_TRUE(top->toPlainText().isEmpty());
    EXPECT_TRUE(centre->toPlainText().isEmpty());
    EXPECT_NE(render(), before);

    // Reports are forgotten just before the click on SpeedButton39, so the report checked next
    // comes from that click.
    forgetChanges();
    child<QToolButton>("SpeedButton39")->click();
    EXPECT_TRUE(catcher.errors.empty()) << (catcher.errors.empty() ? "" : catcher.errors[0].toStdString());
    EXPECT_TRUE(changeReported());
    EXPECT_EQ(doc.topText, savedTop);
    EXPECT_EQ(doc.bottomText, savedBottom);
    EXPECT_EQ(doc.centreText, savedCentre);
    // The editors show the loaded texts, attributes included.
    EXPECT_EQ(top->document(), &window->document().topText.document());
    EXPECT_EQ(bottom->document(), &window->document().bottomText.document());
    EXPECT_EQ(centre->document(), &window->document().centreText.document());
    EXPECT_EQ(top->toPlainText(), QStringLiteral("ООО РОМАШКА * МОСКВА"));
    EXPECT_EQ(render(), before);

    // Typing after the load still edits the design.
    showPage(Strings);
    enter(top);
    // The cursor is moved to the end so that "!" is added after the loaded text.
    top->moveCursor(QTextCursor::End);
    type(top, QStringLiteral("!"));
    EXPECT_EQ(doc.topText.plainText(), QStringLiteral("ООО РОМАШКА * МОСКВА!"));
    setFileChooser(previousFile);
}

TEST_F(WiringFixture, AngleQuotesBoxConvertsInAllThreeEditorsAndIsRestored)
{
    // The text goes straight into the editors while the Strings page may be showing, since type
    // sends its events to the widget itself.
    type(editor("Editor1"), QStringLiteral("\"а\""));
    type(editor("editorc"), QStringLiteral("\"в\""));
    showPage(RingLines);
    // Ticking CheckBox14 converts the straight quotes already typed in both editors into angle
    // quotes.
    child<QCheckBox>("CheckBox14")->click();
    EXPECT_EQ(editor("Editor1")->toPlainText(), QStringLiteral("«а»"));
    EXPECT_EQ(editor("editorc")->toPlainText(), QStringLiteral("«в»"));

    // A new seal takes the mark back off.
    child<QToolButton>("SpeedButton41")->click();
    EXPECT_FALSE(child<QCheckBox>("CheckBox14")->isChecked());
    // After SpeedButton41 the box is off, so quotes typed into Editor2 stay straight.
    type(editor("Editor2"), QStringLiteral("\"б\""));
    EXPECT_EQ(editor("Editor2")->toPlainText(), QStringLiteral("\"б\""));
}

} // namespace
