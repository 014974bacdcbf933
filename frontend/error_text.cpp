// The error box's text: the full stop, and the readable copy of a rejected number.

#include "frontend/error_text.h"

#include <cstdint>
#include <vector>

namespace frontend {

namespace {

constexpr char32_t kReplacement = 0xfffd;

// The code points of `text`; a byte that starts no valid UTF-8 sequence is U+FFFD.
std::vector<char32_t> decode(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80                   ? 1
                           : lead >= 0xc2 && lead < 0xe0 ? 2
                           : lead >= 0xe0 && lead < 0xf0 ? 3
                           : lead >= 0xf0 && lead < 0xf5 ? 4
                                                         : 0;
        char32_t c = length == 1   ? lead
                     : length == 2 ? lead & 0x1f
                     : length == 3 ? lead & 0x0f
                                   : lead & 0x07;
        bool valid = length > 0 && i + static_cast<size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            valid = (next & 0xc0) == 0x80;
            c = (c << 6) | (next & 0x3f);
        }
        // Overlong forms, surrogates and values past U+10FFFF are no characters either.
        valid = valid && !(length == 3 && c < 0x800) && !(length == 4 && c < 0x10000) &&
                !(c >= 0xd800 && c <= 0xdfff) && c <= 0x10ffff;
        out.push_back(valid ? c : kReplacement);
        i += valid ? static_cast<size_t>(length) : 1;
    }
    return out;
}

void append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xc0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xe0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
}

// Right-to-left letters and Arabic digits, and the marks and embeddings that change the
// direction of the text around them.
bool turnsText(char32_t c) {
    return (c >= 0x0590 && c <= 0x08ff) || (c >= 0xfb1d && c <= 0xfdff) ||
           (c >= 0xfe70 && c <= 0xfefe) || (c >= 0x10800 && c <= 0x10fff) ||
           (c >= 0x1e800 && c <= 0x1efff) || c == 0x200f || (c >= 0x202a && c <= 0x202e) ||
           (c >= 0x2066 && c <= 0x2069);
}

} // namespace

std::string errorText(std::string message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        message += '.';
    return message;
}

std::string shownCopy(std::string_view typed) {
    const std::vector<char32_t> chars = decode(typed);
    constexpr size_t kWhole = 200, kKept = 100;
    const bool shortened = chars.size() > kWhole;
    bool turns = false;
    std::string copy;
    copy.reserve(typed.size() < 1024 ? typed.size() + 8 : 1024);
    for (size_t i = 0; i < chars.size(); ++i) {
        if (shortened && i == kKept) {
            append(copy, 0x2026); // …
            i = chars.size() - kKept;
        }
        const char32_t c = chars[i];
        turns = turns || turnsText(c);
        if (c < 0x20 || c == 0x7f) {
            copy += '^';
            copy += static_cast<char>(c == 0x7f ? '?' : c + 0x40);
        } else {
            append(copy, c);
        }
    }
    if (!turns)
        return copy;
    std::string isolated;
    append(isolated, 0x200e); // left-to-right mark: the paragraph's first strong character
    append(isolated, 0x2066); // left-to-right isolate: the copy keeps the field's order ...
    isolated += copy;
    append(isolated, 0x2069); // ... pop
    return isolated;
}

} // namespace frontend
