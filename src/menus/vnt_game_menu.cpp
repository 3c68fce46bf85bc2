// The in-game menu over a frozen copy of the play screen, and the saved game of one player.
#include "vnt_game_menu.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_primitives.h>
#include <cstdio>
#include <cstring>
#include <vector>

#include "a5_error.h"
#include "a5_scale_screen.h"
#include "vnt_banner.h"
#include "vnt_display.h"
#include "vnt_draw.h"
#include "vnt_file.h"
#include "vnt_gui.h"
#include "vnt_level_file.h"
#include "vnt_menu_loop.h"
#include "vnt_sound.h"

namespace {

const char *const SAVE_FILE = "Vantor.sav";
const int NUM_BUTTONS = 3;
const int START_X = 322;
const int START_Y = 236;
const int SEPARATION = 48;
const double CHOICE_PAUSE = 0.75;  // seconds the final look of a choice stays on screen

const char *const BUTTON_FILES[NUM_BUTTONS] = {
    "Graphics/Buttons/Resume.png",
    "Graphics/Buttons/Save_Small.png",
    "Graphics/Buttons/Exit.png",
};

struct GAME_MENU {
    BUTTON buttons[NUM_BUTTONS];
    ALLEGRO_BITMAP *menuback = nullptr;  // the display when the menu opened
    float back_x = 0, back_y = 0, back_w = 0, back_h = 0;  // its logical screen
    int back_serial = 0;  // the display it was taken from (display_serial)
    ALLEGRO_SAMPLE *menu_select = nullptr;
    ALLEGRO_SAMPLE *menu_enter = nullptr;
};

void release(GAME_MENU &m)
{
    if (m.menu_select)
        al_destroy_sample(m.menu_select);
    if (m.menu_enter)
        al_destroy_sample(m.menu_enter);
    if (m.menuback)
        al_destroy_bitmap(m.menuback);
    m.menu_select = m.menu_enter = nullptr;
    m.menuback = nullptr;
    for (BUTTON &b : m.buttons)
        destroy_button(&b);
}

// Takes the display as it is now, with where its logical screen lies, as the menu's background.
// False, with the old one kept, when no copy can be made.
bool take_menuback(GAME_MENU &m)
{
    ALLEGRO_BITMAP *copy = display_copy();
    if (!copy)
        return false;
    if (m.menuback)
        al_destroy_bitmap(m.menuback);
    m.menuback = copy;
    m.back_x = offset_x;
    m.back_y = offset_y;
    m.back_w = WIDTH * scale_x;
    m.back_h = HEIGHT * scale_y;
    m.back_serial = display_serial();
    return true;
}

// The frozen play screen and the panel with its three buttons.
// The play screen under the menu, not flipped. A message box of the menu stands over it alone,
// so that no button shows through the box or round its edges.
void draw_play_behind(GAME_MENU &m)
{
    al_set_target_backbuffer(game_display);
    // only the logical screen is taken from the copy, so the picture fits at any display size
    al_draw_scaled_bitmap(m.menuback, m.back_x, m.back_y, m.back_w, m.back_h, 0, 0, WIDTH, HEIGHT, 0);
}

void draw_menu(GAME_MENU &m)
{
    draw_play_behind(m);
    if (setting.shadows)
        al_draw_filled_rounded_rectangle(314, 226, 510, 400, 15, 15, al_map_rgba_f(0, 0, 0, 0.5f));
    al_draw_filled_rounded_rectangle(301, 213, 497, 387, 15, 15, al_map_rgba_f(0, 0, 0, 0.3f));
    al_draw_rounded_rectangle(301, 213, 497, 387, 15, 15, al_map_rgb_f(0.25f, 0.25f, 1.0f), 4);
    for (BUTTON &b : m.buttons)
        draw_button(&b);
    al_flip_display();
}

}  // namespace

bool save_game(int cplayer)
{
    const std::vector<uint8_t> bytes = encode_savegame(&player[cplayer], level, rules_random);

    ALLEGRO_STATE saved;
    al_store_state(&saved, ALLEGRO_STATE_NEW_FILE_INTERFACE);
    use_disk_files();
    ALLEGRO_FILE *f = begin_replace(SAVE_FILE);
    if (!f) {
        std::printf("%s(%d): Error opening \"%s\" for writing.\n", "vnt_main", __LINE__, SAVE_FILE);
        al_restore_state(&saved);
        return false;
    }
    // The old saved game stays until the new one is complete on disk.
    const bool written = al_fwrite(f, bytes.data(), bytes.size()) == bytes.size();
    const bool ok = written ? finish_replace(f, SAVE_FILE) : (abandon_replace(f, SAVE_FILE), false);
    if (!ok)
        std::printf("%s(%d): Error writing \"%s\".\n", "vnt_main", __LINE__, SAVE_FILE);
    al_restore_state(&saved);
    return ok;
}

// For a saved game of the first format, which holds only the cells: the rest of the maze from the
// level file of its number, chosen as the game would choose it, if its walls are the saved ones.
static SAVED_GAME fit_level_file(PLAYER &loaded)
{
    char name[TEXT_BUFFER];
    std::snprintf(name, sizeof name, "level%03d.vnt", loaded.clevel);
    LEVEL file{};
    if (load_numbered_level(&file, name) != LEVEL_FILE_OK) {
        std::printf("%s(%d): \"%s\" cannot be played: its level, %s, cannot be loaded.\n", "vnt_main", __LINE__,
                    SAVE_FILE, name);
        return SAVED_GAME_LEVEL_GONE;
    }
    std::string why;
    if (!saved_cells_fit(loaded.level, file, why)) {
        std::printf("%s(%d): \"%s\" cannot be played: it was saved in another maze than %s: %s.\n", "vnt_main",
                    __LINE__, SAVE_FILE, name, why.c_str());
        return SAVED_GAME_LEVEL_CHANGED;
    }
    return SAVED_GAME_READ;
}

SAVED_GAME read_saved_game(int cplayer)
{
    std::vector<uint8_t> bytes;
    switch (read_player_file(SAVE_FILE, MAX_SAVE_FILE_SIZE, bytes)) {
    case READ_FILE_MISSING:
        std::printf("%s(%d): Error opening \"%s\" for reading.\n", "vnt_main", __LINE__, SAVE_FILE);
        return SAVED_GAME_MISSING;
    case READ_FILE_UNREADABLE:
        std::printf("%s(%d): \"%s\" cannot be read.\n", "vnt_main", __LINE__, SAVE_FILE);
        return SAVED_GAME_UNREADABLE;
    case READ_FILE_REFUSED:
        std::printf("%s(%d): \"%s\" is not a saved game that can be played: not a file of at most %d bytes.\n",
                    "vnt_main", __LINE__, SAVE_FILE, MAX_SAVE_FILE_SIZE);
        break;
    case READ_FILE_OK: {
        std::string why;
        PLAYER loaded = player[cplayer];
        SAVED_MAZE maze;
        RANDOM_SOURCE random;
        if (!decode_savegame(bytes.data(), bytes.size(), &loaded, why, &maze, &random)) {
            std::printf("%s(%d): \"%s\" is not a saved game that can be played: %s.\n", "vnt_main", __LINE__,
                        SAVE_FILE, why.c_str());
            break;
        }
        // After the last level the game starts again at level 1: a later number is no level at all.
        if (loaded.clevel > highest_level) {
            std::printf("%s(%d): \"%s\" cannot be played: its level number %d is past the last level, %d.\n",
                        "vnt_main", __LINE__, SAVE_FILE, loaded.clevel, highest_level);
            return SAVED_GAME_LEVEL_GONE;
        }
        if (maze == SAVED_MAZE_CELLS_ONLY) {
            const SAVED_GAME fits = fit_level_file(loaded);
            if (fits != SAVED_GAME_READ)
                return fits;
        }
        player[cplayer] = loaded;
        saved_random = random;
        return SAVED_GAME_READ;
    }
    }
    // kept for the player under another name: the next save must not write over it
    const std::string kept = keep_aside(SAVE_FILE);
    if (!kept.empty())
        std::printf("The damaged saved game is kept as \"%s\".\n", kept.c_str());
    return SAVED_GAME_DAMAGED;
}

bool load_game(int cplayer, OUTCOME *prompt)
{
    const char *why = nullptr;
    switch (read_saved_game(cplayer)) {
    case SAVED_GAME_READ:
        return true;
    case SAVED_GAME_MISSING:
        why = "NO SAVED GAME FOUND";
        break;
    case SAVED_GAME_UNREADABLE:
        why = "THE SAVED GAME CANNOT BE READ";
        break;
    case SAVED_GAME_DAMAGED:
        why = "THE SAVED GAME IS DAMAGED";
        break;
    case SAVED_GAME_LEVEL_GONE:
        why = "THE SAVED GAME'S LEVEL IS GONE";
        break;
    case SAVED_GAME_LEVEL_CHANGED:
        why = "THE SAVED GAME'S LEVEL HAS CHANGED";
        break;
    }
    if (why) {
        const OUTCOME outcome = message(why);
        if (prompt)
            *prompt = outcome;
    }
    return false;
}

const char *save_refusal(int players, const PLAYER &p)
{
    // the file holds one player and one normal level
    if (players > 1)
        return "SAVING IS FOR ONE-PLAYER GAMES";
    if (p.bonus_level != 0)
        return "A BONUS LEVEL CANNOT BE SAVED";
    return nullptr;
}

namespace {

// The in-game menu in the shared menu loop. Save keeps the menu open; Resume and Exit end it.
class GAME_MENU_SCREEN : public MENU_SCREEN {
public:
    GAME_MENU_SCREEN(GAME_MENU &m, int cplayer) : MENU_SCREEN(m.buttons, NUM_BUTTONS), m(m), cplayer(cplayer)
    {
        select_sound = m.menu_select;
        enter_sound = m.menu_enter;
        log_prefix = "Game Menu: ";
    }

    GAME_MENU &m;
    const int cplayer;
    bool exit_game = false;

    void mouse_down(ALLEGRO_MOUSE_STATE &mouse) override
    {
        // a press only marks the button: the menu sounds when it is chosen
        for (int i = 0; i < count; i++) {
            if (check_button(&buttons[i], &mouse)) {
                if (i != selection)
                    buttons[selection].state = 0;
                selection = i;
                setting.redraw = true;
            }
        }
    }

    void escape_down() override
    {
        buttons[selection].state = 0;
        buttons[2].state = 2;
        selection = 2;
        done = exit_game = true;
        setting.redraw = true;
        play(enter_sound);
    }

    void choose(int index) override
    {
        switch (index) {
        case 0:
            done = true;
            break;
        case 1:
            draw_play_behind(m);  // for the box that tells how the save went
            if (const char *refusal = save_refusal(players_in_game, player[cplayer])) {
                std::printf("Save game refused: %s.\n", refusal);
                goes_on(message(refusal));
            } else if (save_game(cplayer)) {
                // the console line follows the player's nod; a window closed on the prompt ends the
                // game without it
                if (goes_on(message("SAVE GAME SUCCESSFUL")))
                    std::printf("Save game successful.\n");
            } else {
                std::printf("Save game failed.\n");
                goes_on(message("SAVE GAME FAILED"));
            }
            setting.redraw = true;
            break;
        case 2:
            done = true;
            exit_game = true;
            break;
        }
    }

    void draw() override
    {
        // After Alt+Enter the play screen under the menu is drawn again on the new display, at its
        // size, rather than the old display's copy stretched over it.
        if (m.back_serial != display_serial()) {
            if (update_screen(cplayer))
                take_menuback(m);
            m.back_serial = display_serial();
        }
        draw_menu(m);
    }
};

}  // namespace

GAME_MENU_RESULT game_menu(int cplayer)
{
    GAME_MENU m;
    for (BUTTON &b : m.buttons)
        b.bmp = b.up = b.over = b.down = nullptr;

    for (int i = 0; i < NUM_BUTTONS; i++) {
        if (!new_button(&m.buttons[i], false, BUTTON_FILES[i], START_X, START_Y + i * SEPARATION)) {
            // Without its buttons the menu cannot be shown, and without the menu the player could
            // neither save nor leave the game: the same end as any other missing picture.
            char text[80];
            std::snprintf(text, sizeof text, "Error loading %s.", std::strrchr(BUTTON_FILES[i], '/') + 1);
            release(m);
            a5_error(AT, game_display, text);
            return GAME_MENU_BROKEN;
        }
    }
    bool ready = true;
    // The display as it is, with where its logical screen lies: the picture fits again when the
    // window changes size or mode while the menu is open.
    if (take_menuback(m)) {
        al_set_target_backbuffer(game_display);
    } else {
        a5_error(AT, game_display, "Failed to create menuback");
        ready = false;
    }
    if (ready && !(m.menu_select = al_load_sample("Sound/Menu_Select.ogg"))) {
        a5_error(AT, game_display, "Failed to load Menu_Select.ogg");
        ready = false;
    }
    if (ready && !(m.menu_enter = al_load_sample("Sound/Menu_Enter.ogg"))) {
        a5_error(AT, game_display, "Failed to load Menu_Enter.ogg");
        ready = false;
    }
    if (!ready) {
        release(m);
        return GAME_MENU_RESUME;
    }

    GAME_MENU_SCREEN screen(m, cplayer);
    screen.buttons[0].state = 1;
    al_show_mouse_cursor(game_display);
    const MENU_END end = run_menu(screen);
    al_hide_mouse_cursor(game_display);
    if (end == MENU_CLOSED || end == MENU_BROKEN) {
        release(m);
        return end == MENU_CLOSED ? GAME_MENU_CLOSED : GAME_MENU_BROKEN;
    }
    al_rest(CHOICE_PAUSE);
    release(m);
    return screen.exit_game ? GAME_MENU_EXIT : GAME_MENU_RESUME;
}
