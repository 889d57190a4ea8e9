#pragma once
// The group "Подрисунок" (page "Форма"): a picture laid under the finished seal, its switch,
// its size in percent of the seal square across and down, and its offset in millimetres.
// None of it is stored in the design file.

#include "widgets/documentview.h"

#include <QGroupBox>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace velunor {

class ImageView;
class UpDown;
struct SealDocument;

class SubPictureGroup : public QGroupBox, public DocumentView {
    Q_OBJECT
public:
    explicit SubPictureGroup(SealDocument &doc, QWidget *parent = nullptr);

    void showDocument() override;

    QCheckBox *useBox() const { return m_use; }
    ImageView *pictureView() const { return m_picture; }
    QPushButton *openButton() const { return m_open; }

signals:
    void changed();

private:
    SealDocument &m_doc;
    QCheckBox *m_use;
    ImageView *m_picture;
    QPushButton *m_open;
    QSlider *m_width;
    QSlider *m_height;
    QLabel *m_widthValue;
    QLabel *m_heightValue;
    QLineEdit *m_offsetX;
    QLineEdit *m_offsetY;
};

} // namespace velunor
