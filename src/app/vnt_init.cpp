#include "vnt_random.h"
#include "vnt_keep_replay.h"
#include "vnt_init.h"

#include <allegro5/allegro_acodec.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_native_dialog.h>
#include <allegro5/allegro_physfs.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>
#include <physfs.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cerrno>
#include <string>
#include <unistd.h>
#include <vector>

#include "a5_error.h"
#include "vnt_config.h"
#include "vnt_display.h"
#include "vnt_file.h"
#include "vnt_hiscore.h"
#include "vnt_main.h"
#include "vnt_media.h"
#include "vnt_pad_input.h"
#include "vnt_signals.h"

// Every sound of the game, loaded at start in this order; each one is required.
struct SAMPLE_FILE {
    const char *path;
    ALLEGRO_SAMPLE **sample;
    const char *failure;  // text of the error box
};

static const SAMPLE_FILE sample_files[] = {
    {"Sound/Pill.ogg", &sfx_pill, "Failed to load Pill.ogg"},
    {"Sound/Power_Pill.ogg", &sfx_ppill, "Failed to load Power_Pill.ogg"},
    {"Sound/Eat_Ghost1.ogg", &sfx_ghost1, "Failed to load Eat_Ghost1.ogg"},
    {"Sound/Eat_Ghost2.ogg", &sfx_ghost2, "Failed to load Eat_Ghost2.ogg"},
    {"Sound/Eat_Ghost3.ogg", &sfx_ghost3, "Failed to load Eat_Ghost3.ogg"},
    {"Sound/New_Life.ogg", &sfx_new_life, "Failed to load New_Life.ogg"},
    {"Sound/Player_Death.ogg", &sfx_death, "Failed to load Player_Death.ogg"},
    {"Sound/Laugh.ogg", &sfx_laugh, "Failed to load Laugh.ogg"},
    {"Sound/End_Level_1.ogg", &sfx_end_of_level1, "Failed to load End_Level_1.ogg"},
    {"Sound/End_Level_2.ogg", &sfx_end_of_level2, "Failed to load End_Level_2.ogg"},
    {"Sound/Pickup.ogg", &sfx_pickup, "Failed to load Pickup.ogg"},
    {"Sound/Tool.ogg", &sfx_tool_pickup, "Failed to load Tool.ogg"},
    {"Sound/Eat_Pickup.ogg", &sfx_eat_pickup, "Failed to load Eat_Pickup.ogg"},
    {"Sound/Type.ogg", &sfx_type, "Failed to load Type.ogg"},
    {"Sound/Background1.ogg", &sfx_background1, "Failed to load Background1.ogg"},
    {"Sound/Background2.ogg", &sfx_background2, "Failed to load sfx_background2"},
    {"Sound/Heaven.ogg", &sfx_heaven, "Failed to load sfx_heaven"},
    {"Sound/Anthem.ogg", &sfx_anthem, "Failed to load sfx_anthem"},
    {"Sound/Diamond.ogg", &sfx_diamond, "Failed to load sfx_diamond"},
    {"Sound/Boom.ogg", &sfx_boom, "Failed to load sfx_boom"},
    {"Sound/Freeze.ogg", &sfx_freeze, "Failed to load sfx_freeze"},
    {"Sound/Precious.ogg", &sfx_precious, "Failed to load sfx_precious"},
    {"Sound/Camera.ogg", &sfx_camera, "Failed to load sfx_camera"},
    {"Sound/Teleport.ogg", &sfx_teleport, "Failed to load sfx_teleport"},
    {"Sound/Title.ogg", &music_main, "Failed to load Title.ogg"},
    {"Sound/Bullet.ogg", &sfx_bullet, "Failed to load bullet.sound"},  // the text players and scripts know
};
static_assert(sizeof sample_files / sizeof sample_files[0] == 26, "the game has 26 sounds");

// The error box for initialize, whose caller then ends the program with status 1.
static bool fatal(int line, const char *text)
{
    a5_error("initialize", line, game_display, text);
    return false;
}

std::string pack_problem(const char *path)
{
    int fd;
    switch (open_regular(path, &fd)) {
    case READ_FILE_MISSING:
        return std::string("The game's data file \"") + path +
               "\" is missing: it must lie in the folder the game is started from.";
    case READ_FILE_UNREADABLE:
        return std::string("The game's data file \"") + path + "\" cannot be read: " + std::strerror(errno) + ".";
    case READ_FILE_REFUSED:
        return std::string("The game's data file \"") + path + "\" is not a regular file.";
    default:
        close(fd);
        return std::string("The game's data file \"") + path + "\" is damaged: it is not a data pack the game can open.";
    }
}

// Creates the disk folder `name` in the working folder unless it is there.
static void ensure_folder(const char *name)
{
    if (al_filename_exists(name))
        return;
    std::printf("\"%s\" not detected, creating... ", name);
    if (al_make_directory(name))
        std::printf("done.\n");
    else
        std::printf(al_get_errno() ? "failed: %s.\n" : "failed.\n", std::strerror(al_get_errno()));
}

static ALLEGRO_TIMER *start_timer(double period, int line, const char *failure)
{
    ALLEGRO_TIMER *timer = al_create_timer(period);
    if (!timer) {
        fatal(line, failure);
        return nullptr;
    }
    al_register_event_source(event_queue, al_get_timer_event_source(timer));
    al_start_timer(timer);
    return timer;
}

bool initialize()
{
    catch_quit_signals();
    catch_continue_signal();
    if (!al_init())
        return fatal(__LINE__, "al_init() failed.");
    uint32_t version = al_get_allegro_version();
    std::printf("Allegro version: %i.%i.%i\n", (int)(version >> 24), (int)((version >> 16) & 255),
                (int)((version >> 8) & 255));

    // These addons cannot fail in a way the game could work around; they are not tested.
    al_init_image_addon();
    use_whole_png_loader();
    std::printf("Image addon installed\n");
    al_init_primitives_addon();
    std::printf("Primitives addon installed\n");
    al_init_font_addon();
    std::printf("font addon installed\n");
    al_init_ttf_addon();
    std::printf("TTF addon installed\n");
    al_install_keyboard();
    std::printf("Keyboard installed\n");
    al_install_mouse();
    std::printf("Mouse installed\n");
    al_init_acodec_addon();
    std::printf("acodec addon installed\n");
    al_init_native_dialog_addon();

    seed_random(look_random, (uint64_t)std::time(nullptr));

    // Two copies of the game in one folder would write over each other's settings, scores and
    // saved game: the second one does not start.
    const FOLDER_LOCK lock = lock_folder(".");
    if (lock == FOLDER_LOCK_HELD) {
        // what a write cut short left behind is nobody's now
        for (const char *name : {"Vantor.ini", "Vantor.sav", "Vantor.hi0", "Vantor.hi1", "Vantor.hi2"})
            remove_stale_replacements(name);
    }
    if (lock == FOLDER_LOCK_TAKEN) {
        std::printf("Vantor is already running in this folder; this copy ends without writing anything.\n");
        al_show_native_message_box(nullptr, "Error", "Vantor is already running in this folder.",
                                   "Close the other copy first, or start this one in another folder.", nullptr,
                                   ALLEGRO_MESSAGEBOX_ERROR);
        return false;  // nothing is loaded yet, so the shut-down after it writes nothing
    }

    ensure_folder("Screenshots");
    ensure_folder("Custom");

    load_config(&setting);

    if (!PHYSFS_init(nullptr) || mount_pack("Vantor.pak") != READ_FILE_OK) {
        // the console keeps its line; the box tells the player what to look for
        std::printf("%s(%d): %s\n", "initialize", __LINE__, "PHSYFS_init() failed.");
        std::fflush(stdout);
        const std::string text = pack_problem("Vantor.pak");
        al_show_native_message_box(game_display, "Error", "Error", text.c_str(), nullptr, ALLEGRO_MESSAGEBOX_ERROR);
        return false;
    }
    al_set_physfs_file_interface();

    event_queue = al_create_event_queue();
    if (!event_queue)
        return fatal(__LINE__, "Failed to create event queue.");
    deliver_quit_signals(event_queue);
    // The installs above are not tested, but a device that failed to install has no event
    // source to register: asking for it would crash the game instead of leaving it without mouse.
    if (al_is_keyboard_installed())
        al_register_event_source(event_queue, al_get_keyboard_event_source());
    if (al_is_mouse_installed())
        al_register_event_source(event_queue, al_get_mouse_event_source());
    pad_install(event_queue);  // without a joystick driver the game is played without a pad

    if (!init_display(false))
        return false;

    // the heartbeat of play: real time read at each beat moves the game clock on
    redraw_timer = start_timer(1.0 / REDRAW_TIMER, __LINE__, "Failed to create redraw timer.");
    if (!redraw_timer)
        return false;
    init_chompa();
    init_ghosts();

    if (!al_install_audio())
        return fatal(__LINE__, "al_install_audio() failed.");
    if (!al_init_acodec_addon())
        return fatal(__LINE__, "al_init_acodec_addon() failed.");
    if (!al_reserve_samples(RESERVED_SAMPLES))
        return fatal(__LINE__, "al_reserve_samples() failed.");

    for (const SAMPLE_FILE &file : sample_files) {
        *file.sample = al_load_sample(file.path);
        if (!*file.sample)
            return fatal(__LINE__, file.failure);
    }
    return true;
}

void shut_down()
{
    // a game cut short by the close button is kept as far as it went
    keep_replay();
    // the window's last size is the one the next start opens with
    if (window_size_changed && !config_file_left_alone()) {
        window_size_changed = false;
        store_settings(&setting, STORE_WINDOW);
    }
    // the window goes first: whatever the rest takes (sound, files), the player sees nothing of it
    close_window();
    shutdown_display();
    if (redraw_timer) {
        al_destroy_timer(redraw_timer);
        redraw_timer = nullptr;
    }
    if (event_queue) {
        al_destroy_event_queue(event_queue);
        event_queue = nullptr;
    }
    if (al_is_audio_installed()) {
        if (setting.sound_on || setting.music_on)
            al_stop_samples();
        // The bullet's sound goes before the title music, the rest in table order.
        static const int BULLET_ROW = 25, TITLE_ROW = 24;
        for (int i = 0; i < 26; i++) {
            int row = i == TITLE_ROW ? BULLET_ROW : i == BULLET_ROW ? TITLE_ROW : i;
            ALLEGRO_SAMPLE **sample = sample_files[row].sample;
            if (*sample) {
                al_destroy_sample(*sample);
                *sample = nullptr;
            }
        }
        al_uninstall_audio();
    }
    if (highscore_initialized) {
        shutdown_hiscore();
        // A second shut-down must not write the tables again.
        highscore_initialized = false;
    }
    std::fflush(stdout);
}

