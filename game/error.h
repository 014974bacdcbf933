// The game's one error type, carrying the German message shown to the player.

#pragma once

#include <stdexcept>
#include <string>

namespace game {

// Every failure of the game logic. message() is the German text shown to the player, whole
// even when a rejected text holds a NUL character; what() ends at the first one.
class GameError : public std::runtime_error {
  public:
    explicit GameError(const std::string& message)
        : std::runtime_error(message), message_(message) {}
    const std::string& message() const noexcept { return message_; }

  private:
    std::string message_;
};

} // namespace game
