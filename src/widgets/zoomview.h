#pragma once
// A square picture shown fitted to the control or at a chosen size, with wheel zoom round the
// pointer and panning by dragging when the picture is larger than the control. The owner draws
// the picture at the size asked for (sideChanged) and hands it back with setImage.

#include <QImage>
#include <QPointF>
#include <QWidget>

namespace velunor {

class ZoomView : public QWidget {
    Q_OBJECT
public:
    static constexpr int MinSide = 16;
    static constexpr int MaxSide = 20000;

    explicit ZoomView(const QString &name, QWidget *parent = nullptr);

    void setImage(const QImage &image);
    const QImage &image() const { return m_image; }
    QImage &image() { return m_image; }

    // Side of the shown square in control pixels.
    int side() const;
    bool fitted() const { return m_fit; }
    // Where the square's top-left corner is drawn (control pixels).
    QPoint origin() const;

    // Follow the control's size (the square fills its shorter side).
    void fitToWindow();
    // Show the square at side pixels, keeping the picture point under anchor in place.
    void zoomTo(int side, QPointF anchor);
    void zoomTo(int side) { zoomTo(side, QPointF(width() / 2.0, height() / 2.0)); }

    QSize sizeHint() const override { return {140, 140}; }

signals:
    // The shown side changed: the owner should draw the picture at the new side.
    void sideChanged(int side);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void clampPan();

    QImage m_image;
    bool m_fit = true;
    int m_side = 140;
    QPointF m_pan; // top-left of the square when it overflows the control
    QPointF m_dragFrom;
    bool m_dragging = false;
};

} // namespace velunor
