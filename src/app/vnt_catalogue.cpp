#include "vnt_catalogue.h"

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_physfs.h>
#include <cstdio>

#include "a5_error.h"
#include "vnt_banner.h"
#include "vnt_course.h"
#include "vnt_init.h"
#include "vnt_level_file.h"
#include "vnt_file.h"
#include "vnt_main.h"
#include "vnt_media.h"
#include "vnt_play_control.h"

static const int MAX_LEVEL_NUMBER = 999;  // level numbers are three digits in file names

// True if `path` opens through the file interface in use (the pack or the disk).
static bool file_opens(const char *path)
{
    ALLEGRO_FILE *f = al_fopen(path, "rb");
    if (!f)
        return false;
    al_fclose(f);
    return true;
}

// One line of the loading screen below "Loading...": the display is single-buffered, so the
// lines add up.
static void show_count(const char *text, int value, float y)
{
    al_draw_textf(font_verdana, al_map_rgb(255, 255, 255), WIDTH / 2, y, ALLEGRO_ALIGN_CENTRE, text, value);
    al_flip_display();
}

OUTCOME count_levels()
{
    char path[64];

    int n = 1;
    for (; n <= MAX_LEVEL_NUMBER; n++) {
        std::snprintf(path, sizeof path, "Levels/level%03d.vnt", n);
        if (!file_opens(path))
            break;
    }
    pak_level_count = n - 1;
    std::printf("Pak Levels found: %d\n", pak_level_count);
    show_count("Pak Levels found: %d", pak_level_count, 320);

    // Custom levels stand for stock levels of the same number and extend the sequence only by
    // an unbroken run after the last stock level. Gaps among the stock numbers do not end the scan.
    use_disk_files();
    custom_level_count = 0;
    highest_level = pak_level_count;
    for (n = 1; n <= MAX_LEVEL_NUMBER; n++) {
        std::snprintf(path, sizeof path, "Custom/level%03d.vnt", n);
        if (file_opens(path)) {
            custom_level_count++;
            if (n == highest_level + 1)
                highest_level = n;
        } else if (n > pak_level_count + 1) {
            break;
        }
    }
    al_set_physfs_file_interface();
    std::printf("Custom Levels found: %d\n", custom_level_count);
    show_count("Custom Levels found: %d", custom_level_count, 340);

    std::printf("Highest level ### = %d\n", highest_level);
    show_count("Highest level number: %d", highest_level, 360);

    for (n = 1; n <= MAX_LEVEL_NUMBER; n++) {
        std::snprintf(path, sizeof path, "Levels/bonus%03d.vnt", n);
        if (!al_filename_exists(path))
            break;
    }
    bonus_level_count = n - 1;
    std::printf("Bonus levels found: %d\n", bonus_level_count);

    return wait_outcome(wait_for_keypress(5.0));
}

// A level the game needs cannot be played: the error box names its file.
static void level_failure(int line, const char *name, LEVEL_FILE why)
{
    std::printf("%s(%d): Error loading %s.\n", "vnt_main", line, name);
    char text[160];
    std::snprintf(text, sizeof text, "The level file \"Levels/%s\" is %s.", name,
                  why == LEVEL_FILE_MISSING ? "missing from Vantor.pak" : "damaged");
    a5_error("choose_level_file", line, game_display, text);
}

// The game's reader of level files, as the rules' level choice asks for one.
static LEVEL_READ read_level(LEVEL *lp, const char *name, bool custom)
{
    switch (load_level_file(lp, name, custom)) {
    case LEVEL_FILE_OK:
        return LEVEL_READ_OK;
    case LEVEL_FILE_MISSING:
        return LEVEL_READ_MISSING;
    default:
        return LEVEL_READ_DAMAGED;
    }
}

static void announce_loading(const char *name)
{
    std::printf("Loading %s...\n", name);
}

bool choose_level_file(int cplayer)
{
    char failed[LEVEL_NAME_SIZE];
    const LEVEL_READ got = choose_level(cplayer, read_level, announce_loading, failed);
    if (got != LEVEL_READ_OK)
        level_failure(__LINE__, failed, got == LEVEL_READ_MISSING ? LEVEL_FILE_MISSING : LEVEL_FILE_DAMAGED);
    return got == LEVEL_READ_OK;
}

bool load_map_image(LEVEL *, const char *filename, bool disk_load)
{
    ALLEGRO_BITMAP *picture;
    if (disk_load) {
        use_disk_files();
        ALLEGRO_PATH *path = al_get_standard_path(ALLEGRO_RESOURCES_PATH);
        al_append_path_component(path, "Custom");
        al_set_path_filename(path, filename);
        std::printf("path = \"%s\"\n", al_path_cstr(path, '/'));
        // A player's picture is decoded into memory: the decoder leaves a damaged one's bitmap
        // behind, locked, and a display bitmap left so would hang the game when it quits.
        ALLEGRO_STATE state;
        al_store_state(&state, ALLEGRO_STATE_NEW_BITMAP_PARAMETERS);
        al_set_new_bitmap_flags((al_get_new_bitmap_flags() & ~(ALLEGRO_VIDEO_BITMAP | ALLEGRO_CONVERT_BITMAP)) |
                                ALLEGRO_MEMORY_BITMAP);
        picture = al_load_bitmap(al_path_cstr(path, ALLEGRO_NATIVE_PATH_SEP));
        al_restore_state(&state);
        al_destroy_path(path);
        al_set_physfs_file_interface();
    } else {
        char path[TEXT_BUFFER];
        std::snprintf(path, sizeof path, "Levels/%s", filename);
        std::printf("path = \"%s\"\n", path);
        picture = al_load_bitmap(path);
    }
    if (!picture) {
        std::printf("No image found\n");
        return false;
    }

    al_set_target_backbuffer(game_display);
    al_draw_bitmap(picture, WIDTH / 2 - al_get_bitmap_width(picture) / 2,
                   HEIGHT / 2 - al_get_bitmap_height(picture) / 2, 0);
    al_flip_display();
    al_destroy_bitmap(picture);

    // a window closed meanwhile ends play, and the program, at once
    const OUTCOME outcome = wait_outcome(wait_for_keypress(5.0));
    if (outcome != OUTCOME_GO_ON)
        end_play(outcome);
    return true;
}
