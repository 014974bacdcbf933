// Text to 32-bit integer, decimal or hexadecimal.

#include "game/integer.h"

#include "game/error.h"

#include <string>

namespace game {

// Converts text in one pass from left to right: blanks, sign, prefix and digits each advance the
// same index. Whatever does not fit ends in throwNotAnInteger, which quotes the whole text, so a
// caller gets either a value or a GameError.
void throwNotAnInteger(std::string_view text) {
    throw GameError("'" + std::string(text) + "' ist kein gültiger Integerwert");
}

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

int32_t toInteger(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    bool hex = false;
    // The prefix comes after the sign, so "-$10" reads as -16.
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }

    // Rejects "", "-" and a bare "0x", which would skip the digit loop and read as 0.
    if (i == text.size())
        throwNotAnInteger(text);

    // Accumulated in 64 bits and checked per digit, so no length of input overflows.
    const uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const int d =
            hex ? hexDigit(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
        if (d < 0)
            throwNotAnInteger(text);
        value = value * (hex ? 16 : 10) + static_cast<uint64_t>(d);
        if (value > limit)
            throwNotAnInteger(text);
    }
    // Hexadecimal keeps its 32-bit pattern, so "$FFFFFFFF" reads as -1.
    const uint32_t bits = static_cast<uint32_t>(negative ? 0u - value : value);
    return static_cast<int32_t>(bits);
}

} // namespace game
