// The level named to `vantor --edit`: what names a level, and what is refused before anything is
// opened or written.
#include <gtest/gtest.h>

#include "vnt_editor.h"

namespace {

TEST(EditLevelNumber, TakesALevelNameAndNothingElse)
{
    const struct {
        const char *name;
        int number;
    } cases[] = {
        {"level007", 7},      {"level007.vnt", 7}, {"level041.txt", 41}, {"12", 12},
        {"level999", 999},    {"level000", 0},     {"level1000", 0},     {"", 0},
        {"level", 0},         {"level07x", 0},     {"../level001", 0},   {"Custom/level001.vnt", 0},
        {"level-01", 0},      {"level 01", 0},     {".vnt", 0},          {"level001.png", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(edit_level_number(c.name), c.number) << c.name;
    EXPECT_EQ(edit_level_number(nullptr), 0);
}

}  // namespace
