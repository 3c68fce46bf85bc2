// Every picture and font of the built data pack: present, decodable by Allegro, with the sizes and
// frame layouts the game cuts them by, walls that join without seams, fonts with their glyph ranges.
#include <gtest/gtest.h>

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_physfs.h>
#include <allegro5/allegro_ttf.h>
#include <physfs.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "asset_table.h"
#include "level_text.h"
#include "look_contrast.h"

namespace {

struct BitmapDeleter {
    void operator()(ALLEGRO_BITMAP *b) const { al_destroy_bitmap(b); }
};
using Bitmap = std::unique_ptr<ALLEGRO_BITMAP, BitmapDeleter>;

struct FontDeleter {
    void operator()(ALLEGRO_FONT *f) const { al_destroy_font(f); }
};
using Font = std::unique_ptr<ALLEGRO_FONT, FontDeleter>;

class Pack : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(al_init());
        ASSERT_TRUE(al_init_image_addon());
        ASSERT_TRUE(al_init_font_addon());
        ASSERT_TRUE(al_init_ttf_addon());
        const char *run = std::getenv("VANTOR_RUN_DIR");
        ASSERT_NE(run, nullptr) << "VANTOR_RUN_DIR is not set";
        std::string pak = std::string(run) + "/Vantor.pak";
        if (!PHYSFS_isInit()) {
            ASSERT_NE(PHYSFS_init("test_pack"), 0);
        }
        ASSERT_NE(PHYSFS_mount(pak.c_str(), nullptr, 1), 0) << "cannot mount " << pak;
        al_set_physfs_file_interface();
        // Without a display every bitmap is a memory bitmap, which is all the checks need.
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    }

    static Bitmap load(const std::string &path)
    {
        return Bitmap(al_load_bitmap(path.c_str()));
    }
};

struct Size {
    const char *path;
    int w, h;
};

// Sheets and pictures whose size the game depends on: cut into frames or assumed full-screen.
const Size fixed_sizes[] = {
    {"Graphics/Backgrounds.png", 640, 32},    {"Graphics/Pill_Sheet.png", 256, 160},
    {"Graphics/Pickups.png", 250, 350},       {"Graphics/Tools.png", 250, 250},
    {"Graphics/Shield.png", 75, 75},          {"Graphics/Bullet.png", 15, 15},
    {"Graphics/Ghost_Spawn.png", 32, 32},     {"Graphics/Teleport.png", 32, 32},
    {"Graphics/Pickup_Spawn.png", 32, 32},    {"Graphics/Chompa.png", 250, 250},
    {"Graphics/Ghosts.png", 250, 200},        {"Graphics/Blue_Eyes.png", 200, 100},
    {"Graphics/Ice_Cube.png", 70, 70},        {"Graphics/Intro.png", 800, 600},
    {"Graphics/Title.png", 800, 600},         {"Graphics/Help/Help_1.png", 800, 600},
    {"Graphics/Help/Help_2.png", 800, 600},   {"Graphics/Help/Help_3.png", 800, 600},
    {"Graphics/Help/Help_4.png", 800, 600},   {"Graphics/Help/Help_5.png", 800, 600},
    {"Graphics/Credits/Credits_1.png", 800, 600}, {"Graphics/Credits/Credits_2.png", 800, 600},
    {"Graphics/Credits/Credits_3.png", 800, 600}, {"Graphics/Credits/Credits_4.png", 800, 600},
    {"Graphics/Menu_Background.png", 800, 600}, {"Graphics/Options_Background.png", 800, 600},
    {"Graphics/Controls_Background.png", 800, 600},
};

TEST_F(Pack, PicturesHaveTheSizesTheGameCutsThemBy)
{
    for (const Size &s : fixed_sizes) {
        SCOPED_TRACE(s.path);
        ASSERT_TRUE(al_filename_exists(s.path));
        Bitmap b = load(s.path);
        ASSERT_TRUE(b) << "does not decode";
        EXPECT_EQ(al_get_bitmap_width(b.get()), s.w);
        EXPECT_EQ(al_get_bitmap_height(b.get()), s.h);
    }
}

// The game cuts every picture of the asset table by its row: the pack must hold it at that size.
TEST_F(Pack, PicturesOfTheAssetTableHaveTheSizeOfTheirCells)
{
    for (const ASSET &a : ASSETS) {
        SCOPED_TRACE(a.path);
        Bitmap b = load(a.path);
        ASSERT_TRUE(b) << "missing or does not decode";
        EXPECT_EQ(al_get_bitmap_width(b.get()), asset_width(a));
        EXPECT_EQ(al_get_bitmap_height(b.get()), asset_height(a));
    }
}

// Pictures of free size still have to fit where they are drawn.
TEST_F(Pack, FreeSizedPicturesFitWhereTheyAreDrawn)
{
    struct Fit {
        const char *path;
        int min_w, min_h, max_w, max_h;
        const char *where;
    };
    const Fit fits[] = {
        {"Graphics/Vantor_Icon.png", 16, 16, 256, 256, "window icon"},
        {"Graphics/Heart_Blue.png", 8, 8, 28, 25, "every 28 px in the 25 px bottom strip"},
        {"Graphics/Heart_Red.png", 8, 8, 28, 25, "every 28 px in the 25 px bottom strip"},
        {"Graphics/Game_Over.png", 100, 50, 800, 600, "unrolls from 50 rows, centred on the screen"},
        {"Graphics/Trophy.png", 50, 50, 800, 600, "centred behind the score table"},
        {"Graphics/Hall_Of_Fame_Title.png", 50, 20, 800, 85, "at the top, above the difficulty line at y 85"},
        {"Graphics/Flare.png", 50, 50, 800, 800, "turned about its centre at the middle of the screen"},
    };
    for (const Fit &f : fits) {
        SCOPED_TRACE(std::string(f.path) + ": " + f.where);
        Bitmap b = load(f.path);
        ASSERT_TRUE(b);
        int w = al_get_bitmap_width(b.get()), h = al_get_bitmap_height(b.get());
        EXPECT_GE(w, f.min_w);
        EXPECT_GE(h, f.min_h);
        EXPECT_LE(w, f.max_w);
        EXPECT_LE(h, f.max_h);
    }
}

// Buttons hold three frames stacked (up, over, down); a menu's buttons must not overlap their
// neighbours or leave the screen at the places the menus put them.
TEST_F(Pack, ButtonsAreThreeStackedFramesThatFitTheirMenus)
{
    struct Slot {
        const char *name;
        int x, y, row_gap; // row_gap 0: no neighbour below
    };
    const Slot slots[] = {
        {"Play", 272, 49, 64},      {"Load", 272, 113, 64},    {"Hall_Of_Fame", 272, 177, 64},
        {"Options", 272, 241, 64},  {"Help", 272, 305, 64},    {"Credits", 272, 369, 64},
        {"Website", 272, 433, 64},  {"Quit", 272, 497, 0},     {"1_Player", 272, 113, 64},
        {"2_Player", 272, 177, 64}, {"3_Player", 272, 241, 64}, {"4_Player", 272, 305, 64},
        {"Resume", 322, 236, 48},   {"Save_Small", 324, 540, 0}, {"Exit", 563, 540, 0},
        {"Defaults", 86, 540, 0},   {"Button", 120, 84, 50},   {"Left_Arrow", 368, 134, 50},
        {"Right_Arrow", 432, 134, 50},
        {"Controls", 520, 254, 0},  {"Reset", 86, 540, 0},     {"Back", 563, 540, 0},
    };
    for (const Slot &s : slots) {
        std::string path = std::string("Graphics/Buttons/") + s.name + ".png";
        SCOPED_TRACE(path);
        Bitmap b = load(path);
        ASSERT_TRUE(b) << "missing or does not decode";
        int w = al_get_bitmap_width(b.get()), h = al_get_bitmap_height(b.get());
        EXPECT_EQ(h % 3, 0) << "three equal frames";
        int fh = h / 3;
        EXPECT_GE(fh, 16);
        EXPECT_LE(s.x + w, 800);
        EXPECT_LE(s.y + fh, 600);
        if (s.row_gap) {
            EXPECT_LE(fh, s.row_gap);
        }
        // The three looks must differ, or the player cannot see the selection.
        auto frame_sum = [&](int f) {
            double sum = 0;
            for (int y = 0; y < fh; y++)
                for (int x = 0; x < w; x++) {
                    ALLEGRO_COLOR c = al_get_pixel(b.get(), x, f * fh + y);
                    sum += (c.r * 3 + c.g * 5 + c.b * 7) * (x + 1) * (y + 1);
                }
            return sum;
        };
        double up = frame_sum(0), over = frame_sum(1), down = frame_sum(2);
        EXPECT_NE(up, over);
        EXPECT_NE(over, down);
        EXPECT_NE(up, down);
    }
    // The arrows sit either side of the two-digit volume at x 400.
    Bitmap left = load("Graphics/Buttons/Left_Arrow.png");
    ASSERT_TRUE(left);
    EXPECT_LE(368 + al_get_bitmap_width(left.get()), 400);
}

// Reads a frame's pixels as bytes for comparisons.
std::vector<unsigned char> rgba(ALLEGRO_BITMAP *b, int x0, int y0, int w, int h)
{
    std::vector<unsigned char> out;
    for (int y = y0; y < y0 + h; y++)
        for (int x = x0; x < x0 + w; x++) {
            unsigned char r, g, bl, a;
            al_unmap_rgba(al_get_pixel(b, x, y), &r, &g, &bl, &a);
            out.insert(out.end(), {r, g, bl, a});
        }
    return out;
}

int opaque_pixels(ALLEGRO_BITMAP *b, int x0, int y0, int w, int h)
{
    int n = 0;
    std::vector<unsigned char> px = rgba(b, x0, y0, w, h);
    for (size_t i = 3; i < px.size(); i += 4)
        n += px[i] > 128;
    return n;
}

TEST_F(Pack, ExactlyTwelveLineSetsOfSeventeenPieces)
{
    for (int n = 0; n < 12; n++) {
        char path[64];
        std::snprintf(path, sizeof path, "Graphics/Lines/Line%02d.png", n);
        SCOPED_TRACE(path);
        Bitmap b = load(path);
        ASSERT_TRUE(b);
        EXPECT_EQ(al_get_bitmap_width(b.get()), 17 * 32);  // 16 joining pieces and the solid piece
        EXPECT_EQ(al_get_bitmap_height(b.get()), 32);
    }
    // The game counts sets until the first missing number.
    EXPECT_FALSE(al_filename_exists("Graphics/Lines/Line12.png"));
}

// Piece k joins its neighbours by the bits of k (1 up, 2 right, 4 down, 8 left): a joined edge
// carries the wall right to the border with the same profile as the matching edge of any
// neighbour, and an edge that does not join stays clear so no wall bleeds onto the floor.
TEST_F(Pack, WallPiecesMeetWithoutSeams)
{
    for (int n = 0; n < 12; n++) {
        char path[64];
        std::snprintf(path, sizeof path, "Graphics/Lines/Line%02d.png", n);
        SCOPED_TRACE(path);
        Bitmap b = load(path);
        ASSERT_TRUE(b);
        // Edge strips of piece k: 0 top row, 1 right column, 2 bottom row, 3 left column.
        auto edge = [&](int k, int side) {
            int x0 = 32 * k;
            switch (side) {
            case 0: return rgba(b.get(), x0, 0, 32, 1);
            case 1: return rgba(b.get(), x0 + 31, 0, 1, 32);
            case 2: return rgba(b.get(), x0, 31, 32, 1);
            default: return rgba(b.get(), x0, 0, 1, 32);
            }
        };
        auto close = [](const std::vector<unsigned char> &a, const std::vector<unsigned char> &c) {
            for (size_t i = 0; i < a.size(); i++)
                if (std::abs(int(a[i]) - int(c[i])) > 3)
                    return false;
            return true;
        };
        for (int k = 0; k < 16; k++)
            for (int side = 0; side < 4; side++) {
                std::vector<unsigned char> e = edge(k, side);
                int alpha = 0;
                for (size_t i = 3; i < e.size(); i += 4)
                    alpha += e[i];
                if (!(k & (1 << side))) {
                    EXPECT_EQ(alpha, 0) << "piece " << k << " side " << side << " should be clear";
                    continue;
                }
                EXPECT_GT(alpha, 255 * 8) << "piece " << k << " side " << side << " should carry the wall";
                int opposite = (side + 2) % 4;
                for (int j = 0; j < 16; j++) {
                    if (j & (1 << opposite)) {
                        EXPECT_TRUE(close(e, edge(j, opposite)))
                            << "piece " << k << " side " << side << " against piece " << j;
                    }
                }
            }
    }
}

// The solid piece 16 fills the inside of thick walls by quarters, next to quarters of the joining
// pieces: it covers its whole tile, and along the quarter lines (the middle row and column, which
// lie inside the wall of every piece that joins across them) it looks like the joining pieces.
// The lone pillar, piece 0, is a square post: it fills the corners of its square, where a round
// blob like a power pill would leave floor.
TEST_F(Pack, SolidPieceAndPillarFitTheJoiningPieces)
{
    for (int n = 0; n < 12; n++) {
        char path[64];
        std::snprintf(path, sizeof path, "Graphics/Lines/Line%02d.png", n);
        SCOPED_TRACE(path);
        Bitmap b = load(path);
        ASSERT_TRUE(b);
        const int S = 32 * 16;
        std::vector<unsigned char> solid = rgba(b.get(), S, 0, 32, 32);
        for (size_t i = 3; i < solid.size(); i += 4)
            ASSERT_GE(solid[i], 230) << "the solid piece leaves a gap at pixel " << i / 4;
        // piece 15 joins all four sides: its middle column and row, away from the tile's corner
        // quarters, are wall like the solid piece
        int worst = 0;
        for (int t = 0; t < 32; t++)
            for (auto [x, y] : {std::pair{15, t}, std::pair{16, t}, std::pair{t, 15}, std::pair{t, 16}}) {
                std::vector<unsigned char> a = rgba(b.get(), 32 * 15 + x, y, 1, 1);
                std::vector<unsigned char> f = rgba(b.get(), S + x, y, 1, 1);
                for (int ch = 0; ch < 4; ch++)
                    worst = std::max(worst, std::abs(int(a[ch]) - int(f[ch])));
            }
        EXPECT_LE(worst, 12) << "a quarter of the solid piece would show a seam beside a joining piece";
        for (auto [x, y] : {std::pair{7, 7}, std::pair{24, 7}, std::pair{7, 24}, std::pair{24, 24}})
            EXPECT_GT(rgba(b.get(), x, y, 1, 1)[3], 200) << "the pillar is round at (" << x << ", " << y << ")";
    }
}

// The looks the pack's levels use: each level's line set and floor with the pill pictures in its maze.
std::vector<looks::LOOK> looks_of_the_levels()
{
    std::vector<looks::LOOK> out;
    for (const char *kind : {"level", "bonus"})
        for (int n = 1; n < 1000; n++) {
            char path[64];
            std::snprintf(path, sizeof path, "Levels/%s%03d.vnt", kind, n);
            ALLEGRO_FILE *f = al_fopen(path, "rb");
            if (!f)
                break;
            std::vector<uint8_t> bytes((size_t)al_fsize(f));
            al_fread(f, bytes.data(), bytes.size());
            al_fclose(f);
            LEVEL lv{};
            std::string why;
            if (read_level_bytes(bytes.data(), bytes.size(), &lv, false, why) != LEVEL_BYTES_OK) {
                ADD_FAILURE() << path << ": " << why;
                continue;
            }
            looks::LOOK look{lv.line_set, lv.background, {}, path};
            for (const auto &row : lv.map)
                for (const TILE &t : row)
                    if (t.is_pill && t.tile != 0 &&
                        std::find(look.pill_tiles.begin(), look.pill_tiles.end(), t.tile) == look.pill_tiles.end())
                        look.pill_tiles.push_back(t.tile);
            out.push_back(look);
        }
    return out;
}

// Every level's walls and pills stand out from its floor by at least 3 : 1.
TEST_F(Pack, EveryLevelsWallsAndPillsStandOutFromItsFloor)
{
    looks::Contrast contrast;
    ASSERT_TRUE(contrast.loaded());
    const std::vector<looks::LOOK> used = looks_of_the_levels();
    EXPECT_GE(used.size(), 10u);  // the levels were found
    std::string problems;
    for (const looks::LOOK &look : used)
        for (const std::string &p : contrast.check(look))
            problems += p + "\n";
    EXPECT_EQ(problems, "");
    // the measure tells a wall from the floor it stands on, and a floor from itself
    EXPECT_GT(contrast.walls(0, 0), looks::MIN_CONTRAST);
    EXPECT_LT(looks::contrast_ratio(contrast.floor_luminance(7), contrast.floor_luminance(7)), 1.001);
}

TEST_F(Pack, GhostFramesAnimateTheHemAndLookFourWays)
{
    Bitmap b = load("Graphics/Ghosts.png");
    ASSERT_TRUE(b);
    for (int g = 0; g < 4; g++)
        for (int f = 0; f < 4; f++)
            for (int f2 = f + 1; f2 < 4; f2++) {
                SCOPED_TRACE("ghost " + std::to_string(g) + " frames " + std::to_string(f) + ", " + std::to_string(f2));
                // The hem is drawn from rows 45-49 of the animation frame.
                EXPECT_NE(rgba(b.get(), 50 * f, 50 * g + 45, 50, 5), rgba(b.get(), 50 * f2, 50 * g + 45, 50, 5));
                // The body, rows 0-43, shows where the ghost looks.
                EXPECT_NE(rgba(b.get(), 50 * f, 50 * g, 50, 44), rgba(b.get(), 50 * f2, 50 * g, 50, 44));
            }
    // Each ghost has its own colour.
    std::set<std::vector<unsigned char>> bodies;
    for (int g = 0; g < 4; g++)
        bodies.insert(rgba(b.get(), 20, 50 * g + 40, 1, 1));
    EXPECT_EQ(bodies.size(), 4u);
}

TEST_F(Pack, SpriteSheetsHoldDistinctVisibleFrames)
{
    struct Sheet {
        const char *path;
        int columns, count, cell;
    };
    const Sheet sheets[] = {
        {"Graphics/Pickups.png", 5, 35, 50},
        {"Graphics/Tools.png", 5, 25, 50},
        {"Graphics/Blue_Eyes.png", 4, 8, 50},
        {"Graphics/Backgrounds.png", 20, 20, 32},
    };
    for (const Sheet &s : sheets) {
        SCOPED_TRACE(s.path);
        Bitmap b = load(s.path);
        ASSERT_TRUE(b);
        std::set<std::vector<unsigned char>> seen;
        for (int i = 0; i < s.count; i++) {
            int x = (i % s.columns) * s.cell, y = (i / s.columns) * s.cell;
            EXPECT_GT(opaque_pixels(b.get(), x, y, s.cell, s.cell), s.cell * s.cell / 20) << "frame " << i << " is empty";
            seen.insert(rgba(b.get(), x, y, s.cell, s.cell));
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(s.count)) << "two frames are the same picture";
    }
    // Floor tiles are opaque: the maze picture is built on them.
    Bitmap floors = load("Graphics/Backgrounds.png");
    ASSERT_TRUE(floors);
    EXPECT_EQ(opaque_pixels(floors.get(), 0, 0, 640, 32), 640 * 32);
}

TEST_F(Pack, ChompaChewsThenFades)
{
    Bitmap b = load("Graphics/Chompa.png");
    ASSERT_TRUE(b);
    std::set<std::vector<unsigned char>> chew;
    for (int f = 0; f < 4; f++)
        chew.insert(rgba(b.get(), 50 * f, 0, 50, 50));
    EXPECT_EQ(chew.size(), 4u) << "the mouth cycle needs four different frames";
    // The death shrinks Chompa away: the last frame holds far less than the first.
    int first = opaque_pixels(b.get(), 0, 0, 50, 50);
    int last = opaque_pixels(b.get(), 200, 200, 50, 50);
    EXPECT_GT(first, 1000);
    EXPECT_LT(last, first / 5);
    for (int f = 4; f < 24; f++)
        EXPECT_NE(rgba(b.get(), 50 * (f % 5), 50 * (f / 5), 50, 50),
                  rgba(b.get(), 50 * ((f + 1) % 5), 50 * ((f + 1) / 5), 50, 50))
            << "death frames " << f << " and " << f + 1 << " are the same";
}

// Chompa's eye shows whole in every frame it shows in: while chewing and as the death opens the
// mouth, until the head is more mouth than head; the mouth's edge never cuts through it.
TEST_F(Pack, ChompasEyeIsNeverCutByTheMouth)
{
    Bitmap b = load("Graphics/Chompa.png");
    ASSERT_TRUE(b);
    auto eye_pixels = [&](int f) {
        std::vector<unsigned char> px = rgba(b.get(), 50 * (f % 5), 50 * (f / 5), 50, 50);
        int n = 0;
        for (size_t i = 0; i < px.size(); i += 4)
            n += px[i] < 70 && px[i + 1] < 70 && px[i + 2] < 70 && px[i + 3] > 250;
        return n;
    };
    const int whole = eye_pixels(0);
    EXPECT_GT(whole, 20);
    // frames 4 to 11 open the mouth from 44 to 117 degrees; from frame 12 on the eye is gone
    for (int f = 1; f < 12; f++)
        EXPECT_GE(eye_pixels(f), whole * 3 / 4) << "frame " << f;  // anti-aliasing varies a little
}

// Rows 0-2 of the pill sheet are normal pills, rows 3-4 power pills, which must look bigger.
TEST_F(Pack, PowerPillsStandOutFromPills)
{
    Bitmap b = load("Graphics/Pill_Sheet.png");
    ASSERT_TRUE(b);
    int largest_pill = 0, smallest_power = 32 * 32;
    for (int t = 0; t < 40; t++) {
        int n = opaque_pixels(b.get(), 32 * (t % 8), 32 * (t / 8), 32, 32);
        EXPECT_GT(n, 4) << "tile " << t + 1 << " is empty";
        if (t < 24)
            largest_pill = std::max(largest_pill, n);
        else
            smallest_power = std::min(smallest_power, n);
    }
    EXPECT_GT(smallest_power, 2 * largest_pill);
}

// The credits pages write their texts on panels with a blue rim: no text may run over the rim
// or beside the panel. Beside it, in the panel's rows, only the night sky's few stars are bright.
TEST_F(Pack, CreditsTextsStayInsideTheirPanels)
{
    auto rgb = [](ALLEGRO_BITMAP *b, int x, int y) {
        unsigned char r, g, bl;
        al_unmap_rgb(al_get_pixel(b, x, y), &r, &g, &bl);
        return std::array<int, 3>{r, g, bl};
    };
    auto rim = [](const std::array<int, 3> &c) { return c[2] > 200 && c[0] < 110 && c[1] > 80 && c[1] < 160; };
    auto bright = [](const std::array<int, 3> &c) { return std::max({c[0], c[1], c[2]}) > 180; };
    for (int page = 1; page <= 3; page++) {
        const std::string path = "Graphics/Credits/Credits_" + std::to_string(page) + ".png";
        SCOPED_TRACE(path);
        Bitmap b = load(path);
        ASSERT_TRUE(b);
        // the rim's top and bottom where it crosses the middle column, below the heading
        int top = -1, bottom = -1;
        for (int y = 80; y < 590; y++)
            if (rim(rgb(b.get(), 400, y))) {
                if (top < 0)
                    top = y;
                else if (y > top + 20)
                    bottom = y;
            }
        ASSERT_GT(top, 0);
        ASSERT_GT(bottom, top + 100);
        const int mid = (top + bottom) / 2;
        int left = -1, right = -1;
        for (int x = 0; x < 800; x++)
            if (rim(rgb(b.get(), x, mid))) {
                left = left < 0 ? x : left;
                right = x;
            }
        ASSERT_GT(right, left + 200);
        int beside = 0, on_rim = 0;
        for (int y = top + 20; y < bottom - 20; y++) {
            for (int x = 0; x < 800; x++) {
                const auto c = rgb(b.get(), x, y);
                if ((x < left - 3 || x > right + 3) && bright(c))
                    beside++;
                // the rim itself keeps its colour all the way down: no text crosses it
                if ((x >= left && x <= left + 1) || (x >= right - 1 && x <= right))
                    on_rim += !rim(c);
            }
        }
        EXPECT_LT(beside, 40) << "bright pixels beside the panel " << left << ".." << right;
        EXPECT_EQ(on_rim, 0) << "the rim is broken at " << left << " or " << right;
    }
}

TEST_F(Pack, BitmapFontsLoadWithEveryPrintableCharacter)
{
    const char *fonts[] = {"Fonts/FatFont_GRN.png", "Fonts/FatFont_RED.png", "Fonts/Verdana_Bold_12_A4.png"};
    for (const char *path : fonts) {
        SCOPED_TRACE(path);
        Font f(al_load_bitmap_font(path));
        ASSERT_TRUE(f);
        int ranges[4] = {0, 0, 0, 0};
        ASSERT_EQ(al_get_font_ranges(f.get(), 2, ranges), 1);
        EXPECT_EQ(ranges[0], 32);
        EXPECT_EQ(ranges[1], 126);
        for (int ch = 33; ch <= 126; ch++) {
            char s[2] = {static_cast<char>(ch), 0};
            EXPECT_GT(al_get_text_width(f.get(), s), 0) << "character " << s;
        }
        EXPECT_GT(al_get_text_width(f.get(), " "), 0);
        // Labels of the top line are drawn at y 6 above the maze at y 32.
        EXPECT_LE(al_get_font_line_height(f.get()), 26);
        EXPECT_GE(al_get_font_line_height(f.get()), 12);
    }
}

// Letters of one word must stand clearly closer together than words: the blank columns a letter
// leaves on its right, plus those the next leaves on its left, stay under half a space.
TEST_F(Pack, BitmapFontLettersStandCloserThanWords)
{
    const char *fonts[] = {"Fonts/FatFont_GRN.png", "Fonts/FatFont_RED.png", "Fonts/Verdana_Bold_12_A4.png"};
    for (const char *path : fonts) {
        SCOPED_TRACE(path);
        Font f(al_load_bitmap_font(path));
        ASSERT_TRUE(f);
        const int h = al_get_font_line_height(f.get());
        int widest_left = 0, widest_right = 0;
        char left_letter = 0, right_letter = 0;
        for (int ch = 33; ch <= 126; ch++) {
            if (!std::isalnum(ch))
                continue;
            const char s[2] = {static_cast<char>(ch), 0};
            const int w = al_get_text_width(f.get(), s);
            Bitmap b(al_create_bitmap(w, h));
            ASSERT_TRUE(b);
            al_set_target_bitmap(b.get());
            al_clear_to_color(al_map_rgba(0, 0, 0, 0));
            al_draw_text(f.get(), al_map_rgb(255, 255, 255), 0, 0, 0, s);
            int first = -1, last = -1;
            for (int x = 0; x < w; x++)
                for (int y = 0; y < h; y++) {
                    unsigned char r, g, bl, a;
                    al_unmap_rgba(al_get_pixel(b.get(), x, y), &r, &g, &bl, &a);
                    if (a > 60) {
                        first = first < 0 ? x : first;
                        last = x;
                    }
                }
            ASSERT_GE(first, 0) << "character " << s << " has no ink";
            if (first > widest_left) {
                widest_left = first;
                left_letter = s[0];
            }
            if (w - 1 - last > widest_right) {
                widest_right = w - 1 - last;
                right_letter = s[0];
            }
        }
        const int space = al_get_text_width(f.get(), " ");
        EXPECT_LT(2 * (widest_left + widest_right), space)
            << widest_right << " blank columns after '" << right_letter << "', " << widest_left << " before '"
            << left_letter << "', a space is " << space;
    }
}

TEST_F(Pack, DigitalFontHoldsTheBlankAndTenDigits)
{
    Bitmap b = load("Fonts/Digital.png");
    ASSERT_TRUE(b);
    const int ranges[] = {32, 32, 48, 57};
    Font f(al_grab_font_from_bitmap(b.get(), 2, ranges));
    ASSERT_TRUE(f);
    int got[4];
    ASSERT_EQ(al_get_font_ranges(f.get(), 2, got), 2);
    EXPECT_EQ(got[0], 32);
    EXPECT_EQ(got[1], 32);
    EXPECT_EQ(got[2], 48);
    EXPECT_EQ(got[3], 57);
    // The score "%9ld" starts at x 124 and must end before "HI" at 544; the top line is 32 high.
    int nine = al_get_text_width(f.get(), "         ");
    EXPECT_EQ(nine, al_get_text_width(f.get(), "888888888")) << "the blank is as wide as a digit";
    EXPECT_LE(124 + nine, 544);
    EXPECT_LE(6 + al_get_font_line_height(f.get()), 32);
}

TEST_F(Pack, TrueTypeFontsLoadWithTheirLicences)
{
    struct Ttf {
        const char *path;
        int size;
    };
    const Ttf fonts[] = {{"Fonts/verdanab.ttf", 18}, {"Fonts/Amaze_Bold.ttf", 60}, {"Fonts/Radio_Space_Bold.ttf", 12}};
    for (const Ttf &t : fonts) {
        SCOPED_TRACE(t.path);
        Font f(al_load_ttf_font(t.path, t.size, 0));
        ASSERT_TRUE(f);
        EXPECT_GT(al_get_text_width(f.get(), "Level 12"), 0);
    }
    char **list = PHYSFS_enumerateFiles("Fonts/Licences");
    int licences = 0;
    for (char **p = list; *p; p++)
        licences++;
    PHYSFS_freeList(list);
    EXPECT_EQ(licences, 3);
    for (const char *pkg : {"fonts-dejavu-core", "fonts-comfortaa", "fonts-eurofurence"})
        EXPECT_TRUE(al_filename_exists((std::string("Fonts/Licences/") + pkg + ".txt").c_str())) << pkg;
}

} // namespace
