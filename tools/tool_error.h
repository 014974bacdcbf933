// The puzzle tool's own error, and the checked reading of move letters that raises it.

#pragma once

#include "game/rules.h"

#include <stdexcept>
#include <string>

namespace tools {

// A command line, file or design request that the puzzle tool cannot serve, with a German
// message; puzzletool prints it after "Fehler: " and ends with status 2. The game's own
// error, game::GameError, stays what the loader and the integer conversion raise.
// Like GameError, message() is whole even past a NUL character, where what() ends.
class ToolError : public std::runtime_error {
  public:
    explicit ToolError(const std::string& message)
        : std::runtime_error(message), message_(message) {}
    const std::string& message() const noexcept { return message_; }

  private:
    std::string message_;
};

// The direction of a move letter; throws ToolError for any character but u, d, l, r.
inline game::Direction moveDirection(char letter) {
    if (const std::optional<game::Direction> d = game::directionOf(letter))
        return *d;
    throw ToolError("Zeichen '" + std::string(1, letter) + "' ist keine Zugrichtung (u, d, l, r)");
}

} // namespace tools
