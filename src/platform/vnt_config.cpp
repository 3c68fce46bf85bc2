// The settings file "Vantor.ini": read once at start-up, written by the options screen.
#include <allegro5/allegro.h>
#include <allegro5/allegro_memfile.h>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "a5_error.h"
#include "macros.h"
#include "vnt_comfort.h"
#include "vnt_config.h"
#include "vnt_controls_file.h"
#include "vnt_file.h"
#include "vnt_media.h"
#include "vnt_window.h"

namespace {

const char *const CONFIG_FILE = "Vantor.ini";
const char *const SECTION = "settings";

// The defaults a first run writes, in the order the file lists its keys.
const int DEFAULT_VSYNC = 2;
const int DEFAULT_FULLSCREEN = 1;
const int DEFAULT_SHADOWS = 1;
const int DEFAULT_FREQUENCY = 0;
const int DEFAULT_SOUND_ON = 1;
const int DEFAULT_MUSIC_ON = 1;
const int DEFAULT_SOUND_VOLUME = 7;  // tenths
const int DEFAULT_MUSIC_VOLUME = 5;  // tenths
const int DEFAULT_OPENGL = 0;
const int DEFAULT_TESTBED = 0;
const int DEFAULT_DIFFICULTY = 1;
const int DEFAULT_USER_LEVELS = 1;
const int DEFAULT_SUICIDE = 0;
// The file holds thirteen short lines; anything far larger is not a settings file.
const size_t MAX_CONFIG_SIZE = 64 * 1024;

// Volumes live in the file as whole tenths; the product is rounded to single precision before it
// is cut, so 0.7 stepped down once by 0.1 (0.59999996) is stored as 5.
int volume_to_tenths(float volume)
{
    return (int)(float)(volume * 10.0);
}

float tenths_to_volume(int tenths)
{
    return (float)(tenths / 10.0);
}

// Fills every key of the settings section from `s`, in file order.
void put_settings(ALLEGRO_CONFIG *config, const SETTING *s)
{
    option(config, "vsync", s->vsync);
    option(config, "fullscreen", s->fullscreen);
    option(config, "shadows", s->shadows ? 1 : 0);
    option(config, "frequency", s->frequency);
    option(config, "sound_on", s->sound_on ? 1 : 0);
    option(config, "music_on", s->music_on ? 1 : 0);
    option(config, "sound_volume", volume_to_tenths(s->sound_volume));
    option(config, "music_volume", volume_to_tenths(s->music_volume));
    option(config, "opengl", s->opengl ? 1 : 0);
    option(config, "testbed", s->cheat_mode ? 1 : 0);
    option(config, "difficulty", s->difficulty);
    option(config, "user_levels", s->user_levels ? 1 : 0);
    option(config, "suicide", s->suicide);
}

// Writes `config` as the settings file without ever leaving a half-written one behind.
bool write_config(const ALLEGRO_CONFIG *config)
{
    ALLEGRO_FILE *f = begin_replace(CONFIG_FILE);
    if (!f)
        return false;
    if (!al_save_config_file_f(f, config)) {
        abandon_replace(f, CONFIG_FILE);
        return false;
    }
    return finish_replace(f, CONFIG_FILE);
}

// How the file was found at start-up.
CONFIG_FILE_STATE found_state = CONFIG_FILE_MISSING;

}  // namespace

bool config_file_left_alone()
{
    return found_state == CONFIG_FILE_UNREADABLE;
}

int option(ALLEGRO_CONFIG *config, const char *name, int v)
{
    const char *text = al_get_config_value(config, SECTION, name);
    // A hand-written file may have left out the section line; its keys are then global.
    if (!text)
        text = al_get_config_value(config, nullptr, name);
    if (text) {
        long n = std::strtol(text, nullptr, 0);
        v = (int)CLAMP(n, (long)INT_MIN, (long)INT_MAX);
    }
    char canonical[16];
    std::snprintf(canonical, sizeof canonical, "%d", v);
    al_set_config_value(config, SECTION, name, canonical);
    return v;
}

void default_settings(SETTING *s)
{
    s->vsync = DEFAULT_VSYNC;
    s->fullscreen = DEFAULT_FULLSCREEN;
    s->shadows = DEFAULT_SHADOWS != 0;
    s->frequency = DEFAULT_FREQUENCY;
    s->sound_on = DEFAULT_SOUND_ON != 0;
    s->music_on = DEFAULT_MUSIC_ON != 0;
    s->sound_volume = tenths_to_volume(DEFAULT_SOUND_VOLUME);
    s->music_volume = tenths_to_volume(DEFAULT_MUSIC_VOLUME);
    s->opengl = DEFAULT_OPENGL != 0;
    s->cheat_mode = DEFAULT_TESTBED != 0;
    s->difficulty = DEFAULT_DIFFICULTY;
    s->user_levels = DEFAULT_USER_LEVELS != 0;
    s->suicide = DEFAULT_SUICIDE;
    s->calm_flashing = s->ghost_marks = false;
    s->window_w = DEFAULT_WINDOW_W;
    s->window_h = DEFAULT_WINDOW_H;
}

// The settings file as Allegro's reader may see it: a small regular file of well-formed UTF-8.
// (Allegro's reader never finishes on some malformed text, so nothing else is handed to it.)
// Null with `state` telling why when there is no such file.
ALLEGRO_CONFIG *read_config_file(CONFIG_FILE_STATE *state, std::vector<std::string> *complaints)
{
    std::vector<uint8_t> bytes;
    switch (read_player_file(CONFIG_FILE, MAX_CONFIG_SIZE, bytes)) {
    case READ_FILE_MISSING:
        *state = CONFIG_FILE_MISSING;
        return nullptr;
    case READ_FILE_UNREADABLE:
        *state = CONFIG_FILE_UNREADABLE;
        return nullptr;
    case READ_FILE_REFUSED:
        *state = CONFIG_FILE_DAMAGED;
        return nullptr;
    case READ_FILE_OK:
        break;
    }
    *state = CONFIG_FILE_DAMAGED;
    if (!valid_utf8(bytes.data(), bytes.size()))
        return nullptr;
    ALLEGRO_CONFIG *config = nullptr;
    if (bytes.empty()) {
        config = al_create_config();  // an empty file is an empty configuration (a memfile cannot be empty)
    } else {
        ALLEGRO_FILE *memory = al_open_memfile(bytes.data(), (int64_t)bytes.size(), "rb");
        if (!memory)
            return nullptr;
        config = al_load_config_file_f(memory);
        al_fclose(memory);
        if (config)
            keep_first_controls(config, bytes.data(), bytes.size(), complaints);
    }
    if (config)
        *state = CONFIG_FILE_READ;
    return config;
}

bool load_config(SETTING *s)
{
    ALLEGRO_STATE saved;
    al_store_state(&saved, ALLEGRO_STATE_NEW_FILE_INTERFACE);
    use_disk_files();

    CONFIG_FILE_STATE state;
    std::vector<std::string> twice;
    ALLEGRO_CONFIG *config = read_config_file(&state, &twice);
    found_state = state;
    for (const std::string &line : twice)
        std::printf("%s: [%s] %s: ignored.\n", CONFIG_FILE, CONTROLS_SECTION, line.c_str());
    if (state == CONFIG_FILE_UNREADABLE)
        std::printf("\"%s\" cannot be read: playing on the default settings and leaving the file as it is.\n",
                    CONFIG_FILE);
    if (state == CONFIG_FILE_DAMAGED) {
        // the player may still want what was in it: it goes aside before the defaults are written
        if (keep_aside(CONFIG_FILE))
            std::printf("\"%s\" is damaged: kept as \"%s.damaged\", playing on the default settings.\n",
                        CONFIG_FILE, CONFIG_FILE);
        else
            std::printf("\"%s\" is damaged: playing on the default settings.\n", CONFIG_FILE);
    }
    if (!config)
        config = al_create_config();
    if (!config) {
        al_restore_state(&saved);
        return false;
    }

    s->vsync = option(config, "vsync", DEFAULT_VSYNC);
    s->fullscreen = option(config, "fullscreen", DEFAULT_FULLSCREEN);
    s->shadows = option(config, "shadows", DEFAULT_SHADOWS) != 0;
    s->frequency = option(config, "frequency", DEFAULT_FREQUENCY);
    s->sound_on = option(config, "sound_on", DEFAULT_SOUND_ON) != 0;
    s->music_on = option(config, "music_on", DEFAULT_MUSIC_ON) != 0;
    s->sound_volume = tenths_to_volume(option(config, "sound_volume", DEFAULT_SOUND_VOLUME));
    s->music_volume = tenths_to_volume(option(config, "music_volume", DEFAULT_MUSIC_VOLUME));
    s->opengl = option(config, "opengl", DEFAULT_OPENGL) != 0;
    s->cheat_mode = option(config, "testbed", DEFAULT_TESTBED) != 0;
    s->difficulty = option(config, "difficulty", DEFAULT_DIFFICULTY);
    s->user_levels = option(config, "user_levels", DEFAULT_USER_LEVELS) != 0;
    s->suicide = option(config, "suicide", DEFAULT_SUICIDE);
    read_comfort(config, s);
    read_window(config, s);
    read_controls_section(config, &controls);

    // A hand-edited file may hold anything; the difficulty picks a high-score table and the ghosts'
    // rules, the fast mode is a shift count and the volumes are gains, so keep them where they work.
    s->difficulty = CLAMP(s->difficulty, 0, 2);
    s->suicide = CLAMP(s->suicide, 0, 1);
    s->sound_volume = CLAMP(s->sound_volume, 0.0f, 1.0f);
    s->music_volume = CLAMP(s->music_volume, 0.0f, 1.0f);

    // Only a missing file (or one just put aside) is written; an existing one stays as the player
    // left it, and so does one that cannot be read.
    if (state == CONFIG_FILE_MISSING || (state == CONFIG_FILE_DAMAGED && !al_filename_exists(CONFIG_FILE)))
        write_config(config);
    al_destroy_config(config);
    al_restore_state(&saved);
    return true;
}

bool write_settings(const SETTING *s)
{
    ALLEGRO_CONFIG *config = al_create_config();
    if (!config)
        return false;
    put_settings(config, s);
    put_comfort(config, s);
    put_window(config, s);
    put_controls(config, &controls);
    ALLEGRO_STATE saved;
    al_store_state(&saved, ALLEGRO_STATE_NEW_FILE_INTERFACE);
    use_disk_files();
    const bool ok = write_config(config);
    al_restore_state(&saved);
    al_destroy_config(config);
    return ok;
}

bool save_config(SETTING *s)
{
    const bool ok = write_settings(s);
    if (!ok)
        a5_error(AT, game_display, "Error saving settings.\n");
    return ok;
}

bool store_settings(const SETTING *s, unsigned parts)
{
    if (config_file_left_alone())
        return false;
    ALLEGRO_STATE saved;
    al_store_state(&saved, ALLEGRO_STATE_NEW_FILE_INTERFACE);
    use_disk_files();
    CONFIG_FILE_STATE state;
    ALLEGRO_CONFIG *config = read_config_file(&state);
    bool ok = false;
    if (state == CONFIG_FILE_MISSING) {
        ok = write_settings(s);
    } else if (config) {
        // only the keys asked for change; everything else stays as the file has it
        char text[16];
        auto put = [&](const char *name, int v) {
            std::snprintf(text, sizeof text, "%d", v);
            al_set_config_value(config, SECTION, name, text);
        };
        if (parts & STORE_DISPLAY_MODE)
            put("fullscreen", s->fullscreen);
        if (parts & STORE_VOLUMES) {
            put("sound_volume", volume_to_tenths(s->sound_volume));
            put("music_volume", volume_to_tenths(s->music_volume));
        }
        if (parts & STORE_WINDOW) {
            al_remove_config_section(config, WINDOW_SECTION);
            put_window(config, s);
        }
        ok = write_config(config);
    }
    if (config)
        al_destroy_config(config);
    al_restore_state(&saved);
    return ok;
}
