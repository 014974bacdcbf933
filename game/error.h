// The game's one error type, carrying the German message shown to the player.

#pragma once

#include <stdexcept>
#include <string>

namespace game {

// Every failure of the game logic. The message is the German text shown to the player.
class GameError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

} // namespace game
