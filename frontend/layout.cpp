// The window's one layout, as the player sees it on the desktop and in the page.

#include "frontend/layout.h"

#include "frontend/texts.h"

#include <stdexcept>

namespace frontend {

namespace {

// Both colours are non-negative 0xRRGGBB values, so neither can be mistaken for kToolkitColour,
// which is -1.
constexpr int32_t kWhite = 0xffffff, kPanelGrey = 0xf0f0f0;
constexpr Font kRegular{12, false};

// Puts a line break between entries but none after the last, so 18 entries give 17 breaks and the
// empty entry shows as a blank line.
std::string helpText() {
    std::string text;
    for (size_t i = 0; i < kHelpLines.size(); ++i) {
        if (i > 0)
            text += '\n';
        text += kHelpLines[i];
    }
    return text;
}

// Each row follows the member order of ControlLayout, and a parent's row must stay above its
// children's. The columns have to add up: p7 is 193 wide, pb1 starts at 193, and 193 + 657 fills
// the width of 850. Ids and parents are views, so they need string literals, which outlive the
// table; captions are copied into strings.
WindowLayout build() {
    using K = ControlKind;
    const std::string none;
    return {850,
            571,
            kRegular,
            {
                {"P1", K::Panel, "", {0, 0, 850, 571}, kRegular, kWhite, none},
                {"P5", K::Panel, "P1", {0, 0, 850, 571}, kRegular, kWhite, none},
                {"p7", K::Panel, "P5", {0, 0, 193, 571}, kRegular, kPanelGrey, none},
                {"pb1", K::Board, "P5", {193, 0, 657, 571}, kRegular, kToolkitColour, none},
                {"D2",
                 K::Button,
                 "p7",
                 {32, 24, 129, 25},
                 kRegular,
                 kToolkitColour,
                 std::string(kStartCaption)},
                {"L3",
                 K::Label,
                 "p7",
                 {24, 64, 81, 14},
                 kRegular,
                 kToolkitColour,
                 std::string(kNumberCaption)},
                {"Edit1", K::NumberField, "p7", {122, 60, 49, 22}, kRegular, kToolkitColour, "1"},
                {"L4", K::Label, "p7", {24, 88, 4, 14}, kRegular, kToolkitColour, "."},
                {"L7",
                 K::Label,
                 "p7",
                 {24, 112, 49, 16},
                 {13, true},
                 kToolkitColour,
                 std::string(kMoveCaption) + "0"},
                {"p4M1", K::TextBox, "p7", {8, 136, 169, 273}, kRegular, kPanelGrey, helpText()},
                {"d3",
                 K::Button,
                 "p7",
                 {24, 408, 137, 25},
                 kRegular,
                 kToolkitColour,
                 std::string(kDemoCaption)},
            }};
}

} // namespace

// Ids match exactly, including case. The returned reference points into `controls` and is valid
// only while that vector is left unchanged.
const ControlLayout& WindowLayout::operator[](std::string_view id) const {
    for (const ControlLayout& c : controls)
        if (c.id == id)
            return c;
    throw std::out_of_range("no control " + std::string(id));
}

const WindowLayout& windowLayout() {
    // Built once, on the first call, even if threads race for it; references handed out stay good
    // until the program ends.
    static const WindowLayout layout = build();
    return layout;
}

} // namespace frontend
