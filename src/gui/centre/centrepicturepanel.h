#pragma once
// The centre-picture part of the page "Центр": the five picture slots, one shown at a time and
// switched with the arrows "Переключение рисунков" (UpDown32, top position = slot 1), each with
// its switch "Рисунок N в центре", picture, "Открыть", size, offset and colour; the brightness
// used for the next opened picture; and the thickness of the inner outline line.

#include "widgets/documentview.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QSlider;
class QToolButton;

namespace velunor {

class ColourSwatch;
class ImageView;
class LabeledEdit;
class UpDown;
struct SealDocument;

class CentrePicturePanel : public QWidget, public DocumentView {
    Q_OBJECT
public:
    explicit CentrePicturePanel(SealDocument &doc, QWidget *parent = nullptr);

    void showDocument() override;

    // Puts the values of currentPictureSlot into the panel.
    void showSlot();
    // Switches the panel to slot (from 1), as its arrows would.
    void chooseSlot(int slot);

    UpDown *slotArrows() const { return m_slotArrows; }
    QCheckBox *enabledBox() const { return m_enabled; }
    ImageView *pictureView() const { return m_picture; }

signals:
    void changed();

private:
    size_t slotIndex() const;
    void slotSwitched();
    void enabledToggled(bool on);
    QList<QWidget *> slotControls() const;
    void setSlotControlsVisible(bool visible);
    void openClicked();
    void colourClicked();

    SealDocument &m_doc;
    UpDown *m_slotArrows;
    QCheckBox *m_enabled;
    ImageView *m_picture;
    QToolButton *m_open;
    QLabel *m_brightnessLabel;
    QSlider *m_brightness;
    QCheckBox *m_autoSize;
    LabeledEdit *m_width;
    UpDown *m_widthArrows;
    LabeledEdit *m_height;
    UpDown *m_heightArrows;
    QLabel *m_offsetLabel;
    LabeledEdit *m_offsetX;
    UpDown *m_offsetXArrows;
    LabeledEdit *m_offsetY;
    UpDown *m_offsetYArrows;
    ColourSwatch *m_colour;
    LabeledEdit *m_outline;
};

} // namespace velunor
