// Readable text mazes: compiling them into level files, decompiling level files, validating mazes.
// Free of Allegro, so that the level tool and the pack builder share it with the game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Compiles the text maze `text` into the bytes of a version 3 level file. On any problem returns
// false and appends one message per problem ("<source_name>:<line>:<column>: ...") to `errors`.
bool compile_level_text(const std::string &text, const std::string &source_name,
                        std::vector<uint8_t> &file, std::string &errors);
