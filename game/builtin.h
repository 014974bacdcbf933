// The built-in puzzle collection, embedded from game/puzzles at build time.

#pragma once

#include <span>
#include <string_view>

namespace game {
// The lines of the built-in puzzle collection, in order.
std::span<const std::string_view> builtInPuzzleLines();
} // namespace game
