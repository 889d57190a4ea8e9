#pragma once
// A pair of small arrow buttons with a 16-bit position kept between a minimum and a maximum.
// With an associated edit field the position is written into the field as an integer, and read
// back from it before every step, so that a number typed into the field is the starting point.
// Every click reports its direction (+1 upper arrow, -1 lower arrow), also at the range limits,
// so the arrows can drive a stepper of their own.

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace velunor {

class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(const QString &name, QWidget *parent = nullptr);

    void setRange(int minimum, int maximum);
    int minimum() const { return m_min; }
    int maximum() const { return m_max; }

    // Setting the position writes it into the associated field (which runs its handler) but
    // does not count as a click.
    void setPosition(int position);
    int position() const;

    void setAssociate(QLineEdit *field);
    QLineEdit *associate() const { return m_associate; }

    QToolButton *upButton() const { return m_up; }
    QToolButton *downButton() const { return m_down; }

    // A click on an arrow, as if by the user.
    void step(int direction);

    // Shows a stored position without writing the associated field or signalling.
    void restorePosition(int position);

signals:
    void clicked(int direction);
    void positionChanged(int position);

private:
    int clamp(int v) const;

    QToolButton *m_up;
    QToolButton *m_down;
    QLineEdit *m_associate = nullptr;
    int m_min = 0;
    int m_max = 100;
    int m_position = 0;
};

} // namespace velunor
