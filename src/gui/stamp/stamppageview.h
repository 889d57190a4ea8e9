#pragma once
// One page of the document with the mark drawn on it as stamping will put it: at true size for
// the page's scale, turned, with its opacity and blend. The mark is moved by dragging it with the
// mouse or with the arrow keys (0.1 mm a press, 1 mm with Shift); the view only reports the moves,
// the window decides the place.

#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <QWidget>

namespace velunor {

class StampPageView : public QWidget {
    Q_OBJECT
public:
    explicit StampPageView(QWidget *parent = nullptr);

    // The seen page at pixelsPerMm.
    void setPage(const QImage &page, double pixelsPerMm);
    // The mark's picture at the same scale, its centre in millimetres from the page's top left.
    void setMark(const QImage &mark, QPointF centreMm, double angleDeg, double scale, double opacity, bool multiply);
    void setMarkCentre(QPointF centreMm);

    double pixelsPerMm() const { return m_pixelsPerMm; }
    QPointF markCentreMm() const { return m_centreMm; }
    // The page as painted, mark included (what the user sees).
    QImage picture() const;
    QSize sizeHint() const override;

signals:
    // The user moved the mark by deltaMm (seen page, y down).
    void moved(QPointF deltaMm);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void paintPage(QPainter &painter) const;

    QImage m_page;
    QImage m_mark;
    double m_pixelsPerMm = 1;
    QPointF m_centreMm;
    double m_angleDeg = 0;
    double m_scale = 1;
    double m_opacity = 1;
    bool m_multiply = false;
    bool m_dragging = false;
    QPointF m_dragFrom; // pixels
};

} // namespace velunor
