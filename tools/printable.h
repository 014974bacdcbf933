// Text from a file or a command line as the tool may print it.

#pragma once

#include <string>
#include <string_view>

namespace tools {

// `text` with printable ASCII and well-formed UTF-8 sequences as they are and every other
// byte (NUL and other control characters, bytes of another encoding) written as \xNN, so
// that what a hostile file holds can neither cut nor garble the tool's output.
std::string printable(std::string_view text);

} // namespace tools
