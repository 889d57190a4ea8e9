#pragma once
// "Шрифт": the program's own font dialog behind "…", in Russian, with the seal's font list, size,
// bold, italic, underline, strike-out, colour and character set, and a sample drawn by the
// seal's glyph renderer. Behind a replaceable function, so that tests answer it without a window.

#include "text/richtext.h"

#include <QDialog>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

namespace velunor {

class ColourSwatch;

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

    CharStyle m_style;
    QComboBox *m_face;
    QSpinBox *m_size;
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
