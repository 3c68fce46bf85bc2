// The box that tells where the player's guide is: a path too long for it keeps its end.
#include <gtest/gtest.h>

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <string>

#include "vnt_menu.h"

TEST(ReadmeBox, ThePlaceFitsTheBoxAndKeepsItsEnd)
{
    ASSERT_TRUE(al_init());
    ASSERT_TRUE(al_init_font_addon());
    ALLEGRO_FONT *font = al_create_builtin_font();  // every glyph 8 pixels wide
    ASSERT_NE(font, nullptr);
    const std::string first = "OPEN THIS FILE:";
    struct {
        std::string place;
        int width;
        std::string shown;
    } cases[] = {
        {"/home/ann/vantor/README.md", 400, "/home/ann/vantor/README.md"},  // fits as it is
        {"/home/ann/vantor/README.md", 208, "/home/ann/vantor/README.md"},  // exactly 26 x 8
        {"/home/ann/vantor/README.md", 207, "...e/ann/vantor/README.md"},
        {"/a/very/long/folder/name/vantor/README.md", 160, ".../vantor/README.md"},
    };
    for (const auto &c : cases) {
        const std::string text = readme_box_text(first.c_str(), c.place, font, c.width);
        EXPECT_EQ(text, first + "\n" + c.shown) << c.place << " in " << c.width << " pixels";
        EXPECT_LE(al_get_text_width(font, text.substr(first.size() + 1).c_str()), c.width);
    }
    al_destroy_font(font);
}
