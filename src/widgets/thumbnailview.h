#pragma once
// The outline thumbnail control `sform`: shows a 150 × 150 picture and reports pointer moves
// (with or without a button held) and button releases in its own pixel coordinates.

#include <QImage>
#include <QWidget>

namespace velunor {

class ThumbnailView : public QWidget {
    Q_OBJECT
public:
    explicit ThumbnailView(QWidget *parent = nullptr);

    QImage &image() { return m_image; }
    const QImage &image() const { return m_image; }

    QSize sizeHint() const override;

signals:
    void pointerMoved(int x, int y);
    void buttonReleased(Qt::MouseButton button, int x, int y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage m_image;
};

} // namespace velunor
