// Writes the built-in collection to the file named by its argument, one line per '\n':
// the input form of collection_fuzz, so the real puzzles seed it.

#include "game/builtin.h"

#include <cstdio>
#include <fstream>
#include <string_view>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: builtin_seed FILE\n");
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    const char* separator = "";
    for (const std::string_view line : game::builtInPuzzleLines()) {
        out << separator << line;
        separator = "\n";
    }
    return out ? 0 : 1;
}
