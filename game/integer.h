// The conversion of text to a 32-bit integer that every reader of numbers uses.

#pragma once

#include <cstdint>
#include <string_view>

namespace game {

// The one conversion for every number read from text: optional leading blanks, an
// optional sign, then decimal digits within the signed 32-bit range, or after "$",
// "x" or "0x" (either case) hexadecimal digits within 32 bits ("$FFFFFFFF" is -1).
// Nothing may follow the digits. Throws GameError
// "'<text>' ist kein gültiger Integerwert" for anything else, the empty text included.
int32_t toInteger(std::string_view text);

// The conversion's error for a rejected text.
[[noreturn]] void throwNotAnInteger(std::string_view text);

} // namespace game
