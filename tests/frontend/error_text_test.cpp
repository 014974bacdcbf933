/*
 * Checks the two helpers that prepare text for a message. errorText looks at the end of its text
 * and adds a full stop only where the last byte sorts after one; shownCopy rewrites control
 * characters and broken UTF-8, shortens long input and isolates right-to-left text. The cases
 * compare returned strings alone and share no state, so they can run in any order.
 */
#include "frontend/error_text.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using frontend::errorText;
using frontend::shownCopy;

TEST(ErrorText, AppendsAFullStopAfterCharactersBeyondIt) {
    EXPECT_EQ(errorText("abc"), "abc.");
    EXPECT_EQ(errorText("Fehler 7"), "Fehler 7.");
    EXPECT_EQ(errorText("gelöst ü"), "gelöst ü.") << "a byte of ü sorts after the full stop";
    // The closing parenthesis is 0x29 and the hyphen 0x2D, both below the full stop's 0x2E, so
    // nothing is added; an empty text has no last byte and stays empty.
    EXPECT_EQ(errorText("Maximum (5)"), "Maximum (5)");
    EXPECT_EQ(errorText("Ende."), "Ende.");
    EXPECT_EQ(errorText("Wert '-'"), "Wert '-'") << "a quote sorts before the full stop";
    EXPECT_EQ(errorText("a-"), "a-");
    EXPECT_EQ(errorText(""), "");
}

TEST(ShownCopy, ShowsControlCharactersInCaretNotation) {
    // The letter after the caret is the control code with bit 0x40 flipped: 0x09 gives 0x49, 'I',
    // and 0x7F gives 0x3F, '?'.
    const struct {
        std::string typed;
        std::string shown;
    } cases[] = {
        {std::string("1\0"
                     "2",
                     3),
         "1^@2"},
        {"1\t2", "1^I2"},
        {"\x1f", "^_"},
        {"7\x7f", "7^?"},
        {"abc", "abc"},
        {"ä €", "ä €"},
        {"a\xff"
         "b",
         "a\uFFFDb"},                           // not UTF-8
        {"\xe2\x82", "\uFFFD\uFFFD"},           // a sequence cut short
        {"\xed\xa0\x80", "\uFFFD\uFFFD\uFFFD"}, // a surrogate
    };
    for (const auto& c : cases)
        EXPECT_EQ(shownCopy(c.typed), c.shown);
}

TEST(ShownCopy, KeepsTwoHundredCharactersAndShortensLongerTexts) {
    EXPECT_EQ(shownCopy(std::string(200, '9')), std::string(200, '9'));
    // With 201 characters the first and last 100 stay, and the ellipsis replaces the single x
    // between them.
    EXPECT_EQ(shownCopy(std::string(100, 'a') + "x" + std::string(100, 'b')),
              std::string(100, 'a') + "…" + std::string(100, 'b'));
    // Counted in characters, not bytes: no character is cut in half.
    std::string umlauts;
    for (int i = 0; i < 300; ++i)
        umlauts += i < 150 ? "ä" : "ö";
    std::string expected;
    for (int i = 0; i < 100; ++i)
        expected += "ä";
    expected += "…";
    for (int i = 0; i < 100; ++i)
        expected += "ö";
    EXPECT_EQ(shownCopy(umlauts), expected);
    EXPECT_EQ(shownCopy(std::string(100000, 'A')).size(), 200u + std::string("…").size());
}

TEST(ShownCopy, IsolatesTextThatCouldTurnTheMessageAround) {
    const std::string lrmIsolate = "\u200E\u2066", pop = "\u2069";
    for (const std::string typed :
         {"שלום", "العربية 12", "\u202E123", "\u202B12\u202A3", "\u2067\u0661\u0662", "1\u200F"})
        EXPECT_EQ(shownCopy(typed), lrmIsolate + typed + pop);
    EXPECT_EQ(shownCopy("12a"), "12a") << "left-to-right text stays as it is";
}

} // namespace
