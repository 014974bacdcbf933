/*
 * Pins down which texts toInteger accepts as a 32-bit number and how it refuses the others.
 * Accepted forms are compared by value; refused ones must throw a GameError that quotes the whole
 * input. Limits and overflow appear in both tables, in decimal and in hexadecimal.
 */
#include "game/error.h"
#include "game/integer.h"

#include <gtest/gtest.h>

using game::GameError;
using game::toInteger;

namespace {

struct Accepted {
    const char* text;
    int32_t value;
};

TEST(IntegerConversion, AcceptsDecimalAndHexadecimalForms) {
    // Hexadecimal digits fill the 32 bits directly, so $FFFFFFFF is -1 and $80000000 the smallest
    // value, whereas decimal 2147483648 is refused. Leading zeros do not count towards the length.
    const Accepted cases[] = {
        {"0", 0},
        {"42", 42},
        {"007", 7},
        {" 7", 7},
        {"   -3", -3},
        {"+15", 15},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"$10", 16},
        {"$ff", 255},
        {"x1F", 31},
        {"X1f", 31},
        {"0x10", 16},
        {"0XaB", 171},
        {"$FFFFFFFF", -1},
        {"$80000000", INT32_MIN},
        {"-$10", -16},
        {" +0x7FFFFFFF", INT32_MAX},
        {"$000000001", 1},
        {"00000000000000000000042", 42},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toInteger(c.text), c.value) << c.text;
}

TEST(IntegerConversion, RejectsAnythingElseWithTheRejectedTextInTheMessage) {
    const char* rejected[] = {
        "",
        " ",
        "abc",
        "-",
        "+",
        "$",
        "0x",
        "x",
        "7 ",
        "1a",
        "12,5",
        "--1",
        "+-1",
        "1e3",
        "\t7",
        "0x1G",
        "2147483648",
        "-2147483649",
        "$100000000",
        "9999999999999999999999",
        "$-1",
        "0 x1",
        "½",
        "7\xe4",
        // 2^64 + 1: a range check after the last digit would see the wrapped value 1.
        "18446744073709551617",
        "$10000000000000001",
    };
    for (const char* text : rejected) {
        try {
            toInteger(text);
            // ADD_FAILURE records the error and lets the loop go on, so one run reports each text
            // wrongly accepted.
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const GameError& e) {
            EXPECT_EQ(e.what(), "'" + std::string(text) + "' ist kein gültiger Integerwert");
        }
    }
}

TEST(IntegerConversion, TheMessageKeepsARejectedTextWholePastANulCharacter) {
    // The literal is split because "\02" would be read as one octal escape, and the length 3 is
    // given because the constructor would otherwise stop at the NUL.
    const std::string text("1\0"
                           "2",
                           3);
    try {
        toInteger(text);
        ADD_FAILURE() << "accepted a text with a NUL character";
    } catch (const GameError& e) {
        // message() is compared as a std::string; what() is a C string and would appear to end at
        // the NUL.
        EXPECT_EQ(e.message(), "'" + text + "' ist kein gültiger Integerwert");
    }
}

} // namespace
