#pragma once
// "Шрифт": the program's own font dialog behind "…", in Russian, with the seal's font list, size,
// bold, italic, underline, strike-out, colour and character set, and a sample drawn by the
// seal's glyph renderer. A search field narrows the font list; a face the system lacks is named
// with the face drawn instead. Behind a replaceable function, so that tests answer it without a window.

#include "text/richtext.h"

#include <QDialog>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace velunor {

class ColourSwatch;
class WholeNumberBox;

using FontChooser = std::function<std::optional<CharStyle>(const CharStyle &initial)>;

constexpr int MaxFontPointSize = 1638;

// Shows the font dialog loaded with initial; empty when the user cancels.
std::optional<CharStyle> chooseFont(QWidget *parent, const CharStyle &initial);

// Replaces the dialog; an empty function restores it. Returns the previous one.
FontChooser setFontChooser(FontChooser chooser);

// Only the attributes in which chosen differs from initial, as a format to merge into a
// selection: a mixed selection keeps everything the user did not touch.
QTextCharFormat changedAttributes(const CharStyle &initial, const CharStyle &chosen);

class FontDialog : public QDialog {
    Q_OBJECT
public:
    explicit FontDialog(const CharStyle &initial, QWidget *parent = nullptr);

    CharStyle style() const { return m_style; }
    // The sample as last drawn (for tests and screenshots).
    QImage sample() const { return m_sampleImage; }

private:
    void takeControls();
    void drawSample();
    void showFaces(const QString &search);
    void showSubstitute();

    CharStyle m_style;
    // The face as the design names it, and the list entry standing for it.
    QString m_initialFace;
    QString m_initialEntry;
    QLineEdit *m_search;
    QComboBox *m_face;
    QLabel *m_substitute;
    WholeNumberBox *m_size;
    QCheckBox *m_bold;
    QCheckBox *m_italic;
    QCheckBox *m_underline;
    QCheckBox *m_strikeOut;
    ColourSwatch *m_colour;
    QCheckBox *m_autoColour;
    QComboBox *m_charset;
    QLabel *m_sample;
    QImage m_sampleImage;
};

} // namespace velunor
