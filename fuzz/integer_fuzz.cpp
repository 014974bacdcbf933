// The integer conversion against a plain reading of its rules: for every input the
// same value, or the same error text.

#include "game/error.h"
#include "game/integer.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

bool isDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c) {
    return isDecimalDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int64_t digitValue(char c) {
    if (isDecimalDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return c - 'A' + 10;
}

// Written from the rules, not from the code: strip what may stand in front, then judge
// the digits by their count and, at the greatest length, by comparing them as text.
std::optional<int32_t> expectedValue(std::string_view text) {
    std::string_view rest = text;
    while (!rest.empty() && rest.front() == ' ')
        rest.remove_prefix(1);

    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }

    bool hex = false;
    if (rest.starts_with("$") || rest.starts_with("x") || rest.starts_with("X")) {
        hex = true;
        rest.remove_prefix(1);
    } else if (rest.starts_with("0x") || rest.starts_with("0X")) {
        hex = true;
        rest.remove_prefix(2);
    }

    if (rest.empty())
        return std::nullopt;
    for (const char c : rest)
        if (!(hex ? isHexDigit(c) : isDecimalDigit(c)))
            return std::nullopt;

    while (rest.size() > 1 && rest.front() == '0')
        rest.remove_prefix(1);

    if (hex) {
        // Up to eight hex digits: any 32-bit pattern; the sign negates it modulo 2^32.
        if (rest.size() > 8)
            return std::nullopt;
        int64_t magnitude = 0;
        for (const char c : rest)
            magnitude = magnitude * 16 + digitValue(c);
        int64_t bits = negative ? (int64_t{1} << 32) - magnitude : magnitude;
        bits %= int64_t{1} << 32;
        if (bits >= int64_t{1} << 31)
            bits -= int64_t{1} << 32;
        return static_cast<int32_t>(bits);
    }

    const std::string_view largest = negative ? "2147483648" : "2147483647";
    if (rest.size() > largest.size() || (rest.size() == largest.size() && rest > largest))
        return std::nullopt;
    int64_t magnitude = 0;
    for (const char c : rest)
        magnitude = magnitude * 10 + digitValue(c);
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

[[noreturn]] void mismatch(std::string_view text, const std::string& got,
                           const std::string& expected) {
    std::fprintf(stderr, "toInteger(\"%.*s\"): got %s, expected %s\n",
                 static_cast<int>(text.size()), text.data(), got.c_str(), expected.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<int32_t> expected = expectedValue(text);
    // what() is a C string: a rejected text holding a NUL byte shows up to that byte.
    std::string expectedError = "'" + std::string(text) + "' ist kein gültiger Integerwert";
    expectedError.resize(std::char_traits<char>::length(expectedError.c_str()));

    try {
        const int32_t value = game::toInteger(text);
        if (!expected || *expected != value)
            mismatch(text, std::to_string(value),
                     expected ? std::to_string(*expected) : "the error");
    } catch (const game::GameError& e) {
        if (expected)
            mismatch(text, std::string("error \"") + e.what() + "\"", std::to_string(*expected));
        if (e.what() != expectedError)
            mismatch(text, std::string("error \"") + e.what() + "\"",
                     "error \"" + expectedError + "\"");
    }
    return 0;
}
