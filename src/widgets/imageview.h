#pragma once
// An image control: shows a picture, either at its own size from the top-left corner or
// stretched over the whole control.

#include <QImage>
#include <QWidget>

namespace velunor {

class ImageView : public QWidget {
    Q_OBJECT
public:
    ImageView(const QString &name, QSize size, bool stretch, QWidget *parent = nullptr);

    void setImage(const QImage &image);
    const QImage &image() const { return m_image; }
    QImage &image() { return m_image; }

    QSize sizeHint() const override { return m_size; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
    QSize m_size;
    bool m_stretch;
};

} // namespace velunor
