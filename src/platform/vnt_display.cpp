#include "vnt_display.h"

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_physfs.h>
#include <allegro5/allegro_opengl.h>
#include <allegro5/allegro_ttf.h>
#include <cstdio>
#include <cstring>

#include "a5_error.h"
#include "a5_scale_screen.h"
#include "asset_table.h"
#include "vnt_config.h"
#include "vnt_file.h"
#include "vnt_main.h"
#include "vnt_media.h"
#include "vnt_window.h"

static const int JOINING_PIECES = 16;  // wall pieces every line set has; a set may add the solid piece
static const int MAX_LINESETS = 100;   // rows of the wall-piece table: numbers 00..99

// ---------------------------------------------------------------- failures

// A picture, font or bitmap the display cannot do without is missing. The failure has been told
// (error box or console line); init_display stops there and reports it to its caller.
struct DISPLAY_FAILED {};

// The error box for init_display, then the end of the display's making.
[[noreturn]] static void fail_box(int line, const char *text)
{
    a5_error("init_display", line, game_display, text);
    throw DISPLAY_FAILED{};
}

[[noreturn]] static void fail_console(int line, const char *text)
{
    std::printf("%s(%d): %s\n", "vnt_main", line, text);
    throw DISPLAY_FAILED{};
}

static ALLEGRO_BITMAP *load_or_fail(const char *path, int line, const char *text)
{
    ALLEGRO_BITMAP *b = al_load_bitmap(path);
    if (!b)
        fail_box(line, text);
    return b;
}

static ALLEGRO_FONT *load_bitmap_font_or_fail(const char *path, int line, const char *text)
{
    ALLEGRO_FONT *f = al_load_bitmap_font(path);
    if (!f)
        fail_box(line, text);
    return f;
}

static ALLEGRO_FONT *load_ttf_or_fail(const char *path, int size, int line, const char *text)
{
    ALLEGRO_FONT *f = al_load_ttf_font(path, size, 0);
    if (!f)
        fail_box(line, text);
    return f;
}

// An independent copy of the square of `edge` pixels at (sx, sy) of `source`; null if it cannot be created.
static ALLEGRO_BITMAP *copy_cell(ALLEGRO_BITMAP *source, int sx, int sy, int edge)
{
    ALLEGRO_BITMAP *cell = al_create_bitmap(edge, edge);
    if (!cell)
        return nullptr;
    al_set_target_bitmap(cell);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    al_draw_bitmap_region(source, sx, sy, edge, edge, 0, 0, 0);
    return cell;
}

// An independent 32 x 32 copy of the tile at (sx, sy) of `source`; null if it cannot be created.
static ALLEGRO_BITMAP *copy_tile(ALLEGRO_BITMAP *source, int sx, int sy)
{
    return copy_cell(source, sx, sy, TILE_SIZE);
}

template <typename T> static void release(T *&p, void (*destroy)(T *))
{
    if (p) {
        destroy(p);
        p = nullptr;
    }
}

// ---------------------------------------------------------------- whole pictures

// The PNG decoder gives up on damaged pixel data without releasing the bitmap it was filling, and
// leaves it locked; a display bitmap left so stalls the display's destruction for good, so a pack
// or a folder holding one picture cut short would keep the game from ever quitting. Every PNG is
// therefore decoded into memory first and becomes a display bitmap only once it is whole.
static ALLEGRO_BITMAP *load_whole_png(const char *filename, int flags)
{
    ALLEGRO_FILE *file = al_fopen(filename, "rb");
    if (!file)
        return nullptr;
    const int wanted = al_get_new_bitmap_flags();
    ALLEGRO_STATE state;
    al_store_state(&state, ALLEGRO_STATE_NEW_BITMAP_PARAMETERS);
    al_set_new_bitmap_flags((wanted & ~(ALLEGRO_VIDEO_BITMAP | ALLEGRO_CONVERT_BITMAP)) | ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP *picture = al_load_bitmap_flags_f(file, ".png", flags);
    al_restore_state(&state);
    al_fclose(file);
    if (picture && !(wanted & ALLEGRO_MEMORY_BITMAP))
        al_convert_bitmap(picture);
    return picture;
}

bool use_whole_png_loader()
{
    // Only the loader by file name is replaced; the one reading an open file stays the decoder.
    return al_register_bitmap_loader(".png", load_whole_png);
}

// ---------------------------------------------------------------- the pictures of the asset table

// What the game keeps of each picture of the asset table (src/core/asset_table.h), in its order. A
// kept sheet hands out its cells as views into it; a sheet that is not kept (`sheet` null) is cut
// into copies of its cells and let go; a lone picture is kept whole. `failure` is what the player
// is told when the picture cannot be loaded: in an error box, or with `console` a line on standard
// output alone.
struct ASSET_PLACE {
    ASSET_ID id;
    ALLEGRO_BITMAP **sheet;
    bool console;
    const char *failure;
};
static constexpr ASSET_PLACE ASSET_PLACES[] = {
    {ASSET_ICON, &icon, false, "Error loading Vantor_Icon.png."},
    {ASSET_BACKGROUNDS, nullptr, true, "Error loading backgrounds."},
    {ASSET_PILLS, nullptr, true, "Error loading Pill_Sheet.png."},
    {ASSET_PICKUPS, &pickup_sheet, false, "Failed to load Pickups.png."},
    {ASSET_TOOLS, &tool_sheet, false, "Failed to load Tools.png."},
    {ASSET_SHIELD, &shield, false, "Failed to load Shield.png."},
    {ASSET_BULLET, &bullet_bitmap, false, "Failed to load Bullet.png."},
    {ASSET_HEART_BLUE, &heart[0], false, "Error loading Heart_Blue.png."},
    {ASSET_HEART_RED, &heart[1], false, "Error loading Heart_Red.png."},
    {ASSET_GHOST_SPAWN, &ghost_spawn, false, "Error loading Ghost_Spawn.png."},
    {ASSET_TELEPORT, &teleport, false, "Error loading Teleport.png."},
    {ASSET_PICKUP_SPAWN, &pickup_spawn, false, "Error loading Pickup_Spawn.png."},
    {ASSET_CHOMPA, &chompa_sheet, false, "Failed to load Chompa bitmaps."},
    {ASSET_GHOSTS, &ghost_sheet, false, "Failed to load Ghosts.png"},
    {ASSET_BLUE_EYES, &blue_eyes_sheet, false, "Failed to load Blue_Eyes.png"},
    {ASSET_ICE_CUBE, &ice_cube, false, "Failed to load Ice_Cube.png"},
};
static_assert(sizeof ASSET_PLACES / sizeof ASSET_PLACES[0] == ASSET_COUNT, "a place for every picture");

// The cell of the tool sheet for tool kind k + 1.
static constexpr int tool_cell(int k)
{
    return TOOL_TABLE[k].cell;
}

// Where the cells of a picture go: `count` of them to `to`, in order, from cell `first` on (or
// cell `cell_of(i)` for the i-th); `name` names them when one cannot be made.
struct ASSET_CELLS {
    ASSET_ID id;
    int first, count;
    ALLEGRO_BITMAP **to;
    int (*cell_of)(int i);
    const char *name;
};
static constexpr ASSET_CELLS ASSET_CELL_PLACES[] = {
    {ASSET_BACKGROUNDS, 0, ASSETS[ASSET_BACKGROUNDS].count, background, nullptr, "background"},
    {ASSET_PILLS, 0, ASSETS[ASSET_PILLS].count, &pills[0][0], nullptr, "pills"},
    {ASSET_PICKUPS, 0, MAX_PICKUPS, pickup_bitmap, nullptr, "pickup sub_bitmap"},
    {ASSET_TOOLS, 0, MAX_TOOLS, tool_bitmap, tool_cell, "tool sub_bitmap"},
    {ASSET_CHOMPA, 0, ASSETS[ASSET_CHOMPA].count, chompa_bitmap, nullptr, "chompa sub_bitmap"},
    {ASSET_GHOSTS, 0, ASSETS[ASSET_GHOSTS].count, &ghost_bitmap[0][0], nullptr, "ghost sub_bitmap"},
    {ASSET_BLUE_EYES, 0, 4, ghost_eyes, nullptr, "eyes sub_bitmap"},
    {ASSET_BLUE_EYES, 4, 4, blue_ghost, nullptr, "blue ghost sub_bitmap"},
};
// Each place stands at its picture's row, and the cells asked for lie on their picture.
static constexpr bool asset_places_sound()
{
    for (int i = 0; i < ASSET_COUNT; i++)
        if (ASSET_PLACES[i].id != i)
            return false;
    for (const ASSET_CELLS &c : ASSET_CELL_PLACES)
        for (int i = 0; i < c.count; i++) {
            const int cell = c.cell_of ? c.cell_of(i) : c.first + i;
            if (cell < 0 || cell >= ASSETS[c.id].count)
                return false;
        }
    return true;
}
static_assert(asset_places_sound(), "places in the order of the asset table, cells on their pictures");
// Every array holds exactly the cells its picture has.
static_assert(ASSETS[ASSET_BACKGROUNDS].count == sizeof background / sizeof background[0]);
static_assert(ASSETS[ASSET_PILLS].count == sizeof pills / sizeof pills[0][0]);
static_assert(ASSETS[ASSET_PICKUPS].count == MAX_PICKUPS);
static_assert(ASSETS[ASSET_TOOLS].count == MAX_TOOLS);
static_assert(ASSETS[ASSET_CHOMPA].count == sizeof chompa_bitmap / sizeof chompa_bitmap[0]);
static_assert(ASSETS[ASSET_GHOSTS].count == sizeof ghost_bitmap / sizeof ghost_bitmap[0][0]);
static_assert(ASSETS[ASSET_BLUE_EYES].count == sizeof ghost_eyes / sizeof ghost_eyes[0] + sizeof blue_ghost / sizeof blue_ghost[0]);
static_assert(ASSETS[ASSET_BACKGROUNDS].cell == TILE_SIZE && ASSETS[ASSET_PILLS].cell == TILE_SIZE);
static_assert(ASSETS[ASSET_CHOMPA].cell == SPRITE_SIZE && ASSETS[ASSET_GHOSTS].cell == SPRITE_SIZE);

[[noreturn]] static void fail_asset(const ASSET_PLACE &place, int line, const char *text)
{
    if (place.console)
        fail_console(line, text);
    fail_box(line, text);
}

// Loads the pictures `first` to `last` of the asset table and cuts them into their cells.
static void load_assets(ASSET_ID first, ASSET_ID last)
{
    for (int id = first; id <= last; id++) {
        const ASSET &a = ASSETS[id];
        const ASSET_PLACE &place = ASSET_PLACES[id];
        ALLEGRO_BITMAP *picture = al_load_bitmap(a.path);
        if (!picture)
            fail_asset(place, __LINE__, place.failure);
        if (place.sheet)
            *place.sheet = picture;
        for (const ASSET_CELLS &cells : ASSET_CELL_PLACES) {
            if (cells.id != id)
                continue;
            for (int i = 0; i < cells.count; i++) {
                const int cell = cells.cell_of ? cells.cell_of(i) : cells.first + i;
                const int x = asset_cell_x(a, cell), y = asset_cell_y(a, cell);
                cells.to[i] = place.sheet ? al_create_sub_bitmap(picture, x, y, a.cell, a.cell)
                                          : copy_cell(picture, x, y, a.cell);
                if (!cells.to[i]) {
                    if (!place.sheet)
                        al_destroy_bitmap(picture);
                    char text[96];
                    std::snprintf(text, sizeof text, "Error creating %s %d.", cells.name, i);
                    fail_asset(place, __LINE__, text);
                }
            }
        }
        if (!place.sheet)
            al_destroy_bitmap(picture);
    }
}

// Releases what load_assets made; every cell before the sheet it is a view into.
static void release_assets()
{
    for (const ASSET_CELLS &cells : ASSET_CELL_PLACES)
        for (int i = 0; i < cells.count; i++)
            release(cells.to[i], al_destroy_bitmap);
    for (const ASSET_PLACE &place : ASSET_PLACES)
        if (place.sheet)
            release(*place.sheet, al_destroy_bitmap);
}

// ---------------------------------------------------------------- line sets

static void release_line_set(int n)
{
    for (ALLEGRO_BITMAP *&piece : lines[n])
        release(piece, al_destroy_bitmap);
}

// Cuts the wall pieces of `image` into row n of the table: the 16 joining pieces, and the solid
// piece when the picture is wide enough to hold it (older sets end after piece 15 and leave it
// null). False if a piece cannot be made.
static bool cut_line_set(int n, ALLEGRO_BITMAP *image)
{
    const int pieces = al_get_bitmap_width(image) >= TILE_SIZE * LINE_PIECES ? LINE_PIECES : JOINING_PIECES;
    for (int k = 0; k < pieces; k++) {
        lines[n][k] = copy_tile(image, TILE_SIZE * k, 0);
        if (!lines[n][k])
            return false;
    }
    return true;
}

static const int MAX_CUSTOM_EDGE = 2048;  // larger custom pictures are refused unread

ALLEGRO_BITMAP *read_custom_line_set(ALLEGRO_FILE *file)
{
    // A player's file: its size is judged from the PNG header, so that a picture claiming huge
    // dimensions is never decoded into memory.
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    unsigned char header[24];
    if (al_fread(file, header, sizeof header) != sizeof header)
        return nullptr;
    if (std::memcmp(header, signature, sizeof signature) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0)
        return nullptr;
    auto big_endian = [](const unsigned char *p) {
        return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | (uint32_t)p[3];
    };
    uint32_t w = big_endian(header + 16), h = big_endian(header + 20);
    if (w < TILE_SIZE * JOINING_PIECES || h < TILE_SIZE || w > MAX_CUSTOM_EDGE || h > MAX_CUSTOM_EDGE)
        return nullptr;
    if (!al_fseek(file, 0, ALLEGRO_SEEK_SET))
        return nullptr;
    // The decoder gives up on damaged pixel data without releasing the bitmap it was filling, and
    // leaves it locked: a display bitmap left so stalls the display's destruction for good (the
    // game could never quit). Decoded into memory, a lost picture costs only its bytes.
    ALLEGRO_STATE state;
    al_store_state(&state, ALLEGRO_STATE_NEW_BITMAP_PARAMETERS);
    al_set_new_bitmap_flags((al_get_new_bitmap_flags() & ~(ALLEGRO_VIDEO_BITMAP | ALLEGRO_CONVERT_BITMAP)) |
                            ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP *image = al_load_bitmap_f(file, ".png");
    al_restore_state(&state);
    // The decoder has the last word on the size.
    if (image && (al_get_bitmap_width(image) != (int)w || al_get_bitmap_height(image) != (int)h)) {
        al_destroy_bitmap(image);
        return nullptr;
    }
    return image;
}

CUSTOM_LINE_SET load_custom_line_set(int n)
{
    if (n < 0 || n >= MAX_LINESETS)
        return CUSTOM_LINE_SET_NONE;
    char path[64];
    std::snprintf(path, sizeof path, "Custom/Line%02d.png", n);
    ALLEGRO_FILE *file = al_fopen(path, "rb");
    if (!file)
        return CUSTOM_LINE_SET_NONE;
    ALLEGRO_BITMAP *image = read_custom_line_set(file);
    al_fclose(file);
    if (!image) {
        std::printf("%s(%d): \"%s\" is not a line set of 512 x 32, skipped.\n", "vnt_main", __LINE__, path);
        return CUSTOM_LINE_SET_NONE;
    }
    release_line_set(n);
    const bool ok = cut_line_set(n, image);
    al_destroy_bitmap(image);
    return ok ? CUSTOM_LINE_SET_LOADED : CUSTOM_LINE_SET_BROKEN;
}

static void load_line_sets()
{
    char path[64];
    std::printf("Loading line graphics.\n");

    int pack_count = 0;
    while (pack_count < MAX_LINESETS) {
        std::snprintf(path, sizeof path, "Graphics/Lines/Line%02d.png", pack_count);
        if (!al_filename_exists(path))
            break;
        pack_count++;
    }
    if (pack_count == 0) {
        std::printf("%s(%d): No lines found in pakfile.\n", "vnt_main", __LINE__);
        throw DISPLAY_FAILED{};
    }
    std::printf("Lines found in pak: %d\n", pack_count);

    for (int n = 0; n < pack_count; n++) {
        std::snprintf(path, sizeof path, "Graphics/Lines/Line%02d.png", n);
        ALLEGRO_BITMAP *image = al_load_bitmap(path);
        bool ok = image && cut_line_set(n, image);
        if (image)
            al_destroy_bitmap(image);
        if (!ok) {
            std::printf("%s(%d): Error loading \"%s\".\n", "vnt_main", __LINE__, path);
            throw DISPLAY_FAILED{};
        }
    }

    // Custom sets on disk replace stock sets of the same number, and extend the table only
    // directly after the last stock set, without gaps.
    use_disk_files();
    int highest = pack_count;
    int custom = 0;
    bool reported = false;
    for (int n = 0; n < MAX_LINESETS; n++) {
        const CUSTOM_LINE_SET result = load_custom_line_set(n);
        if (result == CUSTOM_LINE_SET_BROKEN) {
            al_set_physfs_file_interface();
            std::printf("%s(%d): Error creating lines[%d] bitmap.\n", "vnt_main", __LINE__, n);
            throw DISPLAY_FAILED{};
        }
        if (result == CUSTOM_LINE_SET_LOADED) {
            if (n >= pack_count)
                highest++;
            custom++;
        } else if (n >= pack_count) {
            std::printf("Custom line sets found: %d\n", custom);
            reported = true;
            break;
        }
    }
    if (!reported)
        std::printf("Custom line sets found: %d\n", custom);
    al_set_physfs_file_interface();

    max_linesets = highest;
    std::printf("Maximum lineset# = %d (some custom sets may replace existing sets)\n", highest - 1);
}

// ---------------------------------------------------------------- init_display

static void clear_pointers()
{
    for (ALLEGRO_BITMAP *&b : background)
        b = nullptr;
    for (auto &row : pills)
        for (ALLEGRO_BITMAP *&b : row)
            b = nullptr;
    for (auto &row : lines)
        for (ALLEGRO_BITMAP *&b : row)
            b = nullptr;
    game_display = nullptr;
    pickup_sheet = nullptr;
    tool_sheet = nullptr;
    shield = nullptr;
    bullet_bitmap = nullptr;
    chompa_sheet = nullptr;
}

int display_mode_flags(int mode)
{
    switch (mode) {
    case 1:
        return ALLEGRO_FULLSCREEN_WINDOW;
    case 2:
        return ALLEGRO_FULLSCREEN;
    default:
        return ALLEGRO_WINDOWED | ALLEGRO_RESIZABLE;
    }
}

// The stored window size, cut down to what the screen can hold (said once per start).
static void window_size(int &w, int &h)
{
    // a record that never had a window size opens the window one to one
    if (setting.window_w < MIN_WINDOW_W || setting.window_h < MIN_WINDOW_H) {
        setting.window_w = DEFAULT_WINDOW_W;
        setting.window_h = DEFAULT_WINDOW_H;
    }
    w = setting.window_w;
    h = setting.window_h;
    ALLEGRO_MONITOR_INFO screen{};
    int max_w = 0, max_h = 0;
    if (al_get_num_video_adapters() > 0 && al_get_monitor_info(0, &screen)) {
        max_w = screen.x2 - screen.x1;
        max_h = screen.y2 - screen.y1;
    }
    if (fit_window(w, h, max_w, max_h)) {
        static bool said = false;
        if (!said)
            std::printf("A window of %d x %d does not fit the screen: it opens at %d x %d.\n", setting.window_w,
                        setting.window_h, w, h);
        said = true;
        setting.window_w = w;
        setting.window_h = h;
        // the size that fits is kept, so that the next start opens at it without a word
        window_size_changed = true;
    }
}

const char *display_mode_name(int mode)
{
    switch (mode) {
    case 1:
        return "in a full-screen window";
    case 2:
        return "in full screen";
    default:
        return "in a window";
    }
}

static int displays_made;

int display_serial()
{
    return displays_made;
}

static void make_display(bool reset_display)
{
    if (!reset_display)
        clear_pointers();

    // Options and the refresh rate stick from one display to the next: a rebuilt display asks
    // only for what the settings say now.
    al_reset_new_display_options();
    al_set_new_display_refresh_rate(0);
    if (setting.vsync != 0)
        al_set_new_display_option(ALLEGRO_VSYNC, setting.vsync, ALLEGRO_SUGGEST);

    // Smooth upscaling, premultiplied alpha, and a single buffer: what is drawn stays drawn,
    // which the loading screen, the banners and the black bars rely on.
    al_set_new_bitmap_flags(ALLEGRO_MAG_LINEAR);
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_INVERSE_ALPHA);
    al_set_new_display_option(ALLEGRO_SINGLE_BUFFER, 1, ALLEGRO_REQUIRE);

    if (setting.fullscreen < 0 || setting.fullscreen > 2)
        setting.fullscreen = 0;
    // A mode the screen cannot give (exclusive full screen at 800 x 600 on many monitors and
    // virtual displays) must not shut the player out: the full-screen window is tried next, then
    // a window, and the mode that worked is kept for the next start.
    const int wanted = setting.fullscreen;
    for (int mode = wanted; mode >= 0 && !game_display; mode--) {
        al_set_new_display_refresh_rate(mode != 0 && setting.frequency != 0 ? setting.frequency : 0);
        al_set_new_display_flags(display_mode_flags(mode) | (setting.opengl ? ALLEGRO_OPENGL : 0));
        int w = WIDTH, h = HEIGHT;
        if (mode == 0)
            window_size(w, h);
        game_display = al_create_display(w, h);
        if (game_display && mode != wanted) {
            setting.fullscreen = mode;
            std::printf("The display cannot be made %s; the game plays %s instead.\n", display_mode_name(wanted),
                        display_mode_name(mode));
            if (config_file_left_alone() || !write_settings(&setting)) {
                std::printf("The settings could not be written: the next start tries %s again.\n",
                            display_mode_name(wanted));
                tell_player("THE DISPLAY MODE COULD NOT BE SAVED");
            }
        }
    }
    if (!game_display) {
        a5_error("init_display", __LINE__, nullptr, "Create display failed.");
        throw DISPLAY_FAILED{};
    }
    displays_made++;
    // From the moment the window shows, its close button is heard: a close pressed while the
    // pictures load waits in the queue and ends the game as soon as start-up is over.
    if (event_queue)
        al_register_event_source(event_queue, al_get_display_event_source(game_display));
    setting.w = al_get_display_width(game_display);
    setting.h = al_get_display_height(game_display);
    if (setting.opengl)
        std::printf("OpenGL version: 0x%08X\n", al_get_opengl_version());

    a5_scale_screen(WIDTH, HEIGHT, setting.w, setting.h);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    al_flip_display();

    load_assets(ASSET_ICON, ASSET_ICON);
    al_set_display_icon(game_display, icon);
    al_set_window_title(game_display, "Vantor");

    font_fatfont_grn = load_bitmap_font_or_fail("Fonts/FatFont_GRN.png", __LINE__, "Error loading FatFont_GRN.png");
    if (!reset_display) {
        al_clear_to_color(al_map_rgb(0, 0, 0));
        al_draw_text(font_fatfont_grn, al_map_rgb(255, 255, 255), WIDTH / 2, HEIGHT / 2, ALLEGRO_ALIGN_CENTRE,
                     "Loading...");
        al_flip_display();
    }

    font_fatfont_red = load_bitmap_font_or_fail("Fonts/FatFont_RED.png", __LINE__, "Error loading FatFont_RED.png");
    font_verdana_bmp = load_bitmap_font_or_fail("Fonts/Verdana_Bold_12_A4.png", __LINE__,
                                                "Error loading Verdana_Bold_12_A4.png");
    font_verdana = load_ttf_or_fail("Fonts/verdanab.ttf", 18, __LINE__, "Error loading Verdana_Bold.ttf.");
    font_amaze = load_ttf_or_fail("Fonts/Amaze_Bold.ttf", 60, __LINE__, "Error loading Amaze_Bold.ttf.");
    font_radio_space_bold =
        load_ttf_or_fail("Fonts/Radio_Space_Bold.ttf", 12, __LINE__, "Error loading Radio_Space_Bold.ttf.");
    {
        // The digits font is grabbed from its picture: space, then 0 to 9.
        ALLEGRO_BITMAP *digits = load_or_fail("Fonts/Digital.png", __LINE__, "Error loading Digital.png");
        int ranges[] = {32, 32, 48, 57};
        font_digital = al_grab_font_from_bitmap(digits, 2, ranges);
        al_destroy_bitmap(digits);
        if (!font_digital)
            fail_box(__LINE__, "Error loading Digital.png");
    }

    load_assets(ASSET_BACKGROUNDS, ASSET_PILLS);
    al_set_target_backbuffer(game_display);

    load_line_sets();
    al_set_target_backbuffer(game_display);

    load_assets(ASSET_PICKUPS, ASSET_ICE_CUBE);
    levelmap = al_create_bitmap(MAPX * TILE_SIZE, MAPY * TILE_SIZE);
    if (!levelmap)
        fail_box(__LINE__, "Error creating levelmap.");

    al_set_target_backbuffer(game_display);
}

bool init_display(bool reset_display)
{
    try {
        make_display(reset_display);
        return true;
    } catch (const DISPLAY_FAILED &) {
        return false;  // told already; what was made is released with the rest at the end
    }
}

// ---------------------------------------------------------------- shutdown_display

void close_window()
{
    if (!game_display)
        return;
    if (event_queue)
        al_unregister_event_source(event_queue, al_get_display_event_source(game_display));
    al_destroy_display(game_display);
    game_display = nullptr;
}

void shutdown_display()
{
    release(font_amaze, al_destroy_font);
    release(font_verdana, al_destroy_font);
    release(font_verdana_bmp, al_destroy_font);
    release(font_radio_space_bold, al_destroy_font);
    release(font_fatfont_grn, al_destroy_font);
    release(font_fatfont_red, al_destroy_font);
    release(font_digital, al_destroy_font);
    release(levelmap, al_destroy_bitmap);
    release_assets();
    // Every row is released, not only those below max_linesets: a failed start may have left
    // pieces in any row it reached.
    for (int n = 0; n < MAX_LINESETS; n++)
        release_line_set(n);

    if (game_display) {
        if (event_queue)
            al_unregister_event_source(event_queue, al_get_display_event_source(game_display));
        al_destroy_display(game_display);
        game_display = nullptr;
    }
}

// ---------------------------------------------------------------- window size and mode

ALLEGRO_BITMAP *display_copy()
{
    if (!game_display)
        return nullptr;
    ALLEGRO_STATE state;
    al_store_state(&state, ALLEGRO_STATE_TARGET_BITMAP);
    ALLEGRO_BITMAP *back = al_get_backbuffer(game_display);
    ALLEGRO_BITMAP *copy = al_create_bitmap(al_get_bitmap_width(back), al_get_bitmap_height(back));
    if (copy) {
        al_set_target_bitmap(copy);
        ALLEGRO_TRANSFORM identity;
        al_identity_transform(&identity);
        al_use_transform(&identity);
        al_draw_bitmap(back, 0, 0, 0);  // the back buffer can be read only one to one
    }
    al_restore_state(&state);
    return copy;
}

ALLEGRO_BITMAP *logical_screen_copy()
{
    ALLEGRO_BITMAP *whole = display_copy();
    if (!whole)
        return nullptr;
    ALLEGRO_STATE state;
    al_store_state(&state, ALLEGRO_STATE_TARGET_BITMAP);
    ALLEGRO_BITMAP *shown = al_create_bitmap(WIDTH, HEIGHT);
    if (shown) {
        al_set_target_bitmap(shown);
        ALLEGRO_TRANSFORM identity;
        al_identity_transform(&identity);
        al_use_transform(&identity);
        al_draw_scaled_bitmap(whole, offset_x, offset_y, WIDTH * scale_x, HEIGHT * scale_y, 0, 0, WIDTH, HEIGHT, 0);
    }
    al_destroy_bitmap(whole);
    al_restore_state(&state);
    return shown;
}

bool follow_resize(const ALLEGRO_EVENT &ev)
{
    if (ev.type != ALLEGRO_EVENT_DISPLAY_RESIZE || !game_display || ev.display.source != game_display)
        return false;
    // What the screen shows is kept through the change: the logical screen is read back, and
    // drawn again into the new letterbox, until the screen's owner draws it afresh.
    ALLEGRO_BITMAP *shown = logical_screen_copy();
    al_acknowledge_resize(game_display);
    setting.w = al_get_display_width(game_display);
    setting.h = al_get_display_height(game_display);
    al_set_target_backbuffer(game_display);
    a5_scale_screen(WIDTH, HEIGHT, setting.w, setting.h);
    if (shown) {
        al_draw_bitmap(shown, 0, 0, 0);
        al_flip_display();
        al_destroy_bitmap(shown);
    }
    if (!(al_get_display_flags(game_display) & (ALLEGRO_FULLSCREEN | ALLEGRO_FULLSCREEN_WINDOW)) &&
        (setting.window_w != setting.w || setting.window_h != setting.h)) {
        setting.window_w = setting.w;
        setting.window_h = setting.h;
        window_size_changed = true;
    }
    return true;
}

bool window_size_changed;

bool window_mode_key(const ALLEGRO_EVENT &ev)
{
    return ev.type == ALLEGRO_EVENT_KEY_DOWN &&
           (ev.keyboard.keycode == ALLEGRO_KEY_ENTER || ev.keyboard.keycode == ALLEGRO_KEY_PAD_ENTER) &&
           (ev.keyboard.modifiers & ALLEGRO_KEYMOD_ALT);
}

bool switch_window_mode()
{
    // from the mode the display is in (the options screen may hold another one, not yet saved)
    const bool windowed =
        !game_display || !(al_get_display_flags(game_display) & (ALLEGRO_FULLSCREEN | ALLEGRO_FULLSCREEN_WINDOW));
    const int wanted = windowed ? 1 : 0;
    std::printf("Switching the display %s.\n", display_mode_name(wanted));
    setting.fullscreen = wanted;
    shutdown_display();
    if (!init_display(true))
        return false;
    // What the screens keep (their backgrounds and buttons, a copy of the screen below) moved into
    // memory when the old display went; it goes onto the new one, to be drawn as fast as before.
    al_convert_memory_bitmaps();
    // the mode that was made, which a screen may have refused, is the one kept
    if (!store_settings(&setting, STORE_DISPLAY_MODE | STORE_WINDOW)) {
        std::printf("The settings could not be written: the next start plays %s as before.\n",
                    display_mode_name(setting.fullscreen == 0 ? 1 : 0));
        tell_player("THE DISPLAY MODE COULD NOT BE SAVED");
    } else
        window_size_changed = false;
    return true;
}
