#pragma once
// A clickable panel that shows a colour, with its caption in the complementary colour so that
// it stays readable on any colour. Colours are 0x00BBGGRR.

#include <QFrame>
#include <cstdint>

namespace velunor {

class ColourSwatch : public QFrame {
    Q_OBJECT
public:
    ColourSwatch(const QString &name, const QString &caption, QWidget *parent = nullptr);

    // Paints the panel in c and its caption in the complementary colour.
    void showColour(uint32_t c);
    // Paints both exactly as given (the state a design file restores).
    void showColours(uint32_t colour, uint32_t captionColour);
    uint32_t colour() const { return m_colour; }
    uint32_t captionColour() const { return m_captionColour; }
    QString caption() const { return m_caption; }

    QSize sizeHint() const override;

signals:
    void clicked();
    void coloursChanged(uint32_t colour, uint32_t captionColour);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override
    {
        update();
        QFrame::focusInEvent(event);
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        update();
        QFrame::focusOutEvent(event);
    }

private:
    QString m_caption;
    uint32_t m_colour = 0;
    uint32_t m_captionColour = 0xFFFFFF;
};

} // namespace velunor
