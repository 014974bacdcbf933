// The size and ball lines of a block, in the form the loader reads.

#include "game/writers.h"

namespace game {

namespace {

std::string pairText(int32_t a, int32_t b) {
    return std::to_string(a) + "," + std::to_string(b);
}

} // namespace

std::string sizeLineOf(int32_t columns, int32_t rows) {
    return pairText(columns, rows);
}

std::string ballLineOf(Position start, Position target) {
    return pairText(start.x, start.y) + ":" + pairText(target.x, target.y);
}

} // namespace game
