// The window's fixed texts, the same on the desktop and in the page.

#pragma once

#include <array>
#include <string_view>

namespace frontend {

inline constexpr std::string_view kTitle = "Murmelwippe";
inline constexpr std::string_view kStartCaption = "Spiel starten";
inline constexpr std::string_view kNumberCaption = "Spielnummer";
inline constexpr std::string_view kDemoCaption = "Demonstration";
inline constexpr std::string_view kAbortCaption = "Abbruch";
// The move label: this, then the number of tilts made.
inline constexpr std::string_view kMoveCaption = "Züge ";
inline constexpr std::string_view kSolvedMessage = "Gratulation! Sie haben die Aufgabe gelöst";

// Names for assistive technology of the board area and the help text, and the hint at
// the keys that put the focus in the number field and have the board described aloud.
// The help text's lines stay as they are, so the hint tells of both keys.
inline constexpr std::string_view kBoardName = "Spielbrett";
inline constexpr std::string_view kHelpName = "Hilfe";
inline constexpr std::string_view kNumberKeyHint =
    "Tastenkürzel Alt+S. Alt+B beschreibt das Spielbrett";

// The help text, one entry per line of the text box.
inline constexpr std::array<std::string_view, 18> kHelpLines = {
    "Rollen Sie die farbigen ",
    "Kugeln an die mit mit den ",
    "farbigen Kreisen ",
    "markierten Plätze. ",
    "Sie können das ",
    "Spielbrett nach links, ",
    "rechts, oben und unten ",
    "\"Kippen\"; die Kugeln ",
    "rollen dann in die ",
    "angegebene Richtung, ",
    "bis sie auf ein Hindernis ",
    "treffen.",
    "",
    "Das \"Kippen\" erfolgt, in ",
    "dem Sie die vier ",
    "Pfeiltasten links, rechts, ",
    "hoch oder runter ",
    "drücken.",
};

} // namespace frontend
