#pragma once
// What the main window's controls hold beyond the typed fields: texts, check marks, button
// states, stepper and track-bar positions and panel colours. The window binds its controls to
// this data by number; the design file stores most of it.

#include <QString>
#include <array>
#include <cstdint>

namespace velunor {

struct PanelColours {
    uint32_t colour = 0;
    uint32_t captionColour = 0;
    bool operator==(const PanelColours &) const = default;
};

// Platform system colours as a panel stores them when it keeps its design-time look.
constexpr uint32_t SystemButtonFaceColour = 0xFF00000F;
constexpr uint32_t SystemWindowTextColour = 0xFF000008;

struct ControlState {
    // Texts, in the order the design file stores them.
    QString comboBox1;
    QString fontnamec;
    QString fontName;
    QString fontsizec;
    QString fontSize;
    std::array<QString, 22> labeledEditText; // LabeledEdit1..21 at their own number
    std::array<QString, 21> editText;        // Edit1..20 at their own number
    std::array<bool, 19> checkBox{};         // CheckBox1..18 at their own number
    bool boldButton = false;
    bool italicButton = false;
    std::array<bool, 44> speedButtonDown{}; // SpeedButton1..43 at their own number
    int32_t spinEdit1 = 40;
    int32_t spinedit2 = 3;
    std::array<PanelColours, 8> panel{}; // Panel1..7 at their own number
    std::array<int32_t, 7> trackBar{};   // TrackBar1..6 at their own number
    std::array<int32_t, 44> upDown{};    // UpDown1..43 at their own number
    QString comboBox2;                   // "На клик"

    QString &labeledEdit(int n) { return labeledEditText.at(size_t(n)); }
    const QString &labeledEdit(int n) const { return labeledEditText.at(size_t(n)); }
    QString &edit(int n) { return editText.at(size_t(n)); }
    const QString &edit(int n) const { return editText.at(size_t(n)); }

    bool operator==(const ControlState &) const = default;
};

} // namespace velunor
