#pragma once
// A square picture shown fitted to the control or at a chosen size, with wheel zoom round the
// pointer and panning by dragging when the picture is larger than the control. The owner draws
// the picture at the size asked for (sideChanged) and hands it back with setImage. The owner may
// point at things in the picture: the pointer's moves and presses are reported in picture
// pixels, a press the owner grabs drags for it instead of panning, and a highlight (a path in
// picture pixels) is drawn over the picture, as are soft marks (another path) that point at
// places without hiding them.

#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QWidget>
#include <functional>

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

    // Control position → picture pixel, and back.
    QPointF toPicture(QPointF position) const;
    QPointF fromPicture(QPointF pixel) const;
    void setHighlight(const QPainterPath &path);
    const QPainterPath &highlight() const { return m_highlight; }
    // Marks in picture pixels, drawn in a soft red under the highlight.
    void setMarks(const QPainterPath &path);
    const QPainterPath &marks() const { return m_marks; }
    // Decides whether a press at a picture pixel drags for the owner.
    void setGrabTest(std::function<bool(QPointF)> grabsAt) { m_grabsAt = std::move(grabsAt); }

signals:
    // The shown side changed: the owner should draw the picture at the new side.
    void sideChanged(int side);
    // Picture pixels; left() when the pointer leaves the control.
    void hovered(QPointF pixel);
    void left();
    void grabbed(QPointF pixel);
    void draggedTo(QPointF pixel);
    void released(QPointF pixel);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void clampPan();

    QImage m_image;
    bool m_fit = true;
    int m_side = 140;
    QPointF m_pan; // top-left of the square when it overflows the control
    QPointF m_dragFrom;
    bool m_dragging = false;
    bool m_grabbing = false; // a press the owner took: moves drag its element
    QPainterPath m_highlight;
    QPainterPath m_marks;
    std::function<bool(QPointF)> m_grabsAt;
};

} // namespace velunor
