#include "tools/printable.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(Printable, KeepsPrintableTextAndEscapesEveryOtherByte) {
    const struct {
        std::string text;
        std::string printed;
    } cases[] = {
        {"Aufgabe 1: [1 ~", "Aufgabe 1: [1 ~"},
        {"Wände äöü €", "Wände äöü €"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"\t\r\x1F", "\\x09\\x0D\\x1F"},
        {"\x7F", "\\x7F"},                   // DEL is a control character
        {"\xE4", "\\xE4"},                   // Latin-1, not UTF-8
        {"\xC3\xA4\xC3", "ä\\xC3"},          // a sequence cut at the end
        {"\xC0\xAF", "\\xC0\\xAF"},          // overlong form
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"}, // a surrogate
    };
    for (const auto& c : cases)
        EXPECT_EQ(tools::printable(c.text), c.printed) << c.printed;
}

} // namespace
