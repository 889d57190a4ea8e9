#pragma once
// The miniature of the sheet ("Лист"): a white rectangle in the sheet's proportions with a
// 17-pixel cross in the ink colour where the seal's centre goes. A click reports its position.

#include <QFrame>
#include <cstdint>

namespace velunor {

class SheetMiniature : public QFrame {
    Q_OBJECT
public:
    explicit SheetMiniature(QWidget *parent = nullptr);

    // The size the miniature keeps (fixed; layouts only place it).
    void setMiniatureSize(QSize size);
    QSize miniatureSize() const { return minimumSize(); }

    void setMarkerCentre(QPoint centre);
    void setMarkerColour(uint32_t colour);
    // The vertical and horizontal line of the cross, in miniature pixels.
    QRect shape1() const;
    QRect shape2() const;
    QColor markerColour() const { return m_colour; }

signals:
    void released(QPoint at, Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPoint m_centre;
    QColor m_colour = Qt::black;
};

} // namespace velunor
