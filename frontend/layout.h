// The window's layout: each control's place, font, colour and first text. The desktop
// builds its widgets from it and the page places its elements by it, so the two windows
// cannot drift apart.

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace frontend {

struct Rect {
    int left, top, width, height;
};

// Verdana where installed, else the DejaVu Sans that every set-up has.
struct Font {
    int pixelHeight; // the characters' height without the font's internal leading
    bool bold;
    bool operator==(const Font&) const = default;
};
inline constexpr std::string_view kFontFamilies[] = {"Verdana", "DejaVu Sans"};

enum class ControlKind { Panel, Board, Button, Label, NumberField, TextBox };

// A colour as 0xRRGGBB, or kToolkitColour where the toolkit's own look holds.
inline constexpr int32_t kToolkitColour = -1;

struct ControlLayout {
    std::string_view id;
    ControlKind kind;
    std::string_view parent; // "" for the window's client area
    Rect rect;               // relative to the parent; a label sizes itself to its text
    Font font;
    int32_t background;
    std::string text; // at creation
};

struct WindowLayout {
    int width, height;                   // the client area, not resizable
    Font font;                           // of every control that names no other
    std::vector<ControlLayout> controls; // parents before their children

    // The control named `id`; every id the front ends ask for is in the table.
    const ControlLayout& operator[](std::string_view id) const;
};

const WindowLayout& windowLayout();

} // namespace frontend
