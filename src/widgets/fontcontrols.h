#pragma once
// The font controls above a rich-text editor: face, point size, the block's "мм на пт" factor
// with the size in millimetres, bold, italic, the font dialog and the character set. The same
// set serves the ring text (acting on the line editor last entered) and the centre text.
// Attribute changes go to the editor's selection, or with nothing selected to the character
// after the caret, which then becomes selected.

#include <QWidget>
#include <cstdint>
#include <functional>

class QComboBox;
class QLineEdit;
class QTextCharFormat;
class QToolButton;

namespace velunor {

class SealTextEdit;
class UpDown;
struct SealDocument;

// Object names of one set of font controls.
struct FontControlNames {
    const char *fontName;
    const char *fontSize;
    const char *sizeArrows;
    const char *mmPerPoint;
    const char *mmArrows;
    const char *sizeMm;
    const char *bold;
    const char *italic;
    const char *fontDialog;
    const char *charset;
};

inline constexpr FontControlNames RingFontControlNames{"FontName",     "FontSize", "UpDown14",   "Edit11",
                                                       "UpDown16",     "Edit12",   "BoldButton", "ItalicButton",
                                                       "SpeedButton1", "ComboBox3"};
inline constexpr FontControlNames CentreFontControlNames{"fontnamec",     "Fontsizec", "UpDown23",      "Edit15",
                                                         "UpDown24",      "Edit16",    "SpeedButton11", "SpeedButton12",
                                                         "SpeedButton13", "ComboBox4"};

// Where the controls keep their state in the design.
struct FontControlSlots {
    QString *fontName;
    QString *fontSize;
    int32_t *sizePosition;
    QString *mmPerPointText;
    QString *sizeMmText;
    bool *bold;
    bool *italic;
    double *mmPerPoint;
    bool *syncing; // set while the controls are filled from a selection
};

FontControlSlots ringFontControlSlots(SealDocument &doc);
// The centre controls have no syncing field in the design; syncing points to the caller's flag.
FontControlSlots centreFontControlSlots(SealDocument &doc, bool *syncing);

class FontControls : public QWidget {
    Q_OBJECT
public:
    using Target = std::function<SealTextEdit *()>;

    FontControls(const FontControlNames &names, const FontControlSlots &state, SealDocument &doc, Target target,
                 QWidget *parent = nullptr);

    // Shows the attributes of the target's selection; the controls' own handlers stay idle.
    void refreshFromSelection();
    // Puts the controls into the state the design holds (after a design is loaded).
    void showDocument();

    QComboBox *fontNameBox() const { return m_fontName; }
    QLineEdit *fontSizeField() const { return m_fontSize; }
    UpDown *sizeArrows() const { return m_sizeArrows; }
    QLineEdit *mmPerPointField() const { return m_mmPerPoint; }
    UpDown *mmArrows() const { return m_mmArrows; }
    QLineEdit *sizeMmField() const { return m_sizeMm; }
    QToolButton *boldButton() const { return m_bold; }
    QToolButton *italicButton() const { return m_italic; }
    QToolButton *fontDialogButton() const { return m_fontDialog; }
    QToolButton *colourButton() const { return m_colourButton; }
    QComboBox *charsetBox() const { return m_charset; }

signals:
    // The "мм на пт" factor changed (attribute changes are reported by the editor itself).
    void changed();

private:
    void fontNameChosen(const QString &name);
    void fontSizeChanged();
    void styleClicked(QToolButton *button);
    void charsetChosen(int item);
    void fontDialogClicked();
    void colourClicked();
    void mmPerPointChanged();
    void showSizeMm();
    void apply(SealTextEdit *editor, const QTextCharFormat &format);

    SealDocument &m_doc;
    FontControlSlots m_slots;
    Target m_target;
    QComboBox *m_fontName;
    QLineEdit *m_fontSize;
    UpDown *m_sizeArrows;
    QLineEdit *m_mmPerPoint;
    UpDown *m_mmArrows;
    QLineEdit *m_sizeMm;
    QToolButton *m_bold;
    QToolButton *m_italic;
    QToolButton *m_fontDialog;
    QToolButton *m_colourButton;
    QComboBox *m_charset;
    bool m_applying = false;
};

} // namespace velunor
