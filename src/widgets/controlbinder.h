#pragma once
// Keeps the control state of the design (texts, check marks, positions, panel colours) in step
// with the widgets that show it: every change of a bound widget is written into its slot, and
// showAll() puts every bound widget back into the state its slot holds (after a design is
// loaded) without running the widgets' handlers. Bind a widget before connecting its handler,
// so the handler already sees the new state.

#include "document/controlstate.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace velunor {

class ColourSwatch;
class UpDown;

class ControlBinder {
public:
    void text(QLineEdit *widget, QString &slot);
    void check(QAbstractButton *widget, bool &slot);
    void position(UpDown *widget, int32_t &slot);
    void value(QSpinBox *widget, int32_t &slot);
    void comboText(QComboBox *widget, QString &slot);
    void colours(ColourSwatch *widget, PanelColours &slot);

    void showAll() const;

private:
    std::vector<std::function<void()>> m_show;
};

} // namespace velunor
