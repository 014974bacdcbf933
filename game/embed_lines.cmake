# Turns the collection text INPUT into OUTPUT, a source that defines
# game::builtInPuzzleLines() with one string literal per line.
file(READ "${INPUT}" text)
string(REPLACE "\r" "" text "${text}")
string(REGEX REPLACE "\n$" "" text "${text}")
string(REPLACE "\\" "\\\\" text "${text}")
string(REPLACE "\"" "\\\"" text "${text}")
string(REPLACE "\n" "\",\n    \"" text "${text}")
file(WRITE "${OUTPUT}" "// Generated from game/puzzles at build time; edit that file instead.
#include \"game/builtin.h\"

namespace game {
namespace {
constexpr std::string_view kLines[] = {
    \"${text}\",
};
} // namespace

std::span<const std::string_view> builtInPuzzleLines() { return kLines; }
} // namespace game
")
