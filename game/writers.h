// The lines of a block as the collection writes them; only the puzzle tool writes blocks.

#pragma once

#include "game/state.h"

#include <cstdint>
#include <string>

namespace game {

// A size line "columns,rows" and a ball line "bx,by:tx,ty".
std::string sizeLineOf(int32_t columns, int32_t rows);
std::string ballLineOf(Position start, Position target);

} // namespace game
