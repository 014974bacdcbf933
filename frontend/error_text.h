// The rules of the error box's text, the same on the desktop and in the page.

#pragma once

#include <string>
#include <string_view>

namespace frontend {

// The box's text for `message`: a full stop is appended when the last character sorts
// after "." (a letter or a digit gets one, ")" does not).
std::string errorText(std::string message);

// The copy of a rejected number that the error box names, from the UTF-8 text the player
// typed (invalid bytes count as U+FFFD):
// - control characters show in caret notation ("^@" for NUL, "^?" for DEL), which every
//   font can draw, so none is lost or cuts the message short;
// - a text of up to 200 characters is kept whole; a longer one keeps its first and last
//   100 with "…" between, so that the box fits the screen;
// - text that could turn the message right to left is isolated from it left to right and
//   preceded by a left-to-right mark, so that the message reads left to right even where
//   the paragraph takes its direction from the first strong character, and the copy shows
//   its words and numbers in the order the number field shows them.
std::string shownCopy(std::string_view typed);

} // namespace frontend
