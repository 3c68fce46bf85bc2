// The main menu: eight image buttons over the menu background, chosen by mouse or keyboard, and
// the player-count screen after Play.
#include "vnt_menu.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "a5_error.h"
#include "a5_screenshot.h"
#include "vnt_banner.h"
#include "vnt_captions.h"
#include "vnt_config.h"
#include "vnt_display.h"
#include "vnt_game_menu.h"
#include "vnt_gui.h"
#include "vnt_help.h"
#include "vnt_hiscore.h"
#include "vnt_idle.h"
#include "vnt_end.h"
#include "vnt_main.h"
#include "vnt_media.h"
#include "vnt_options.h"
#include "vnt_pad_input.h"
#include "vnt_sound.h"

extern char **environ;

namespace {

const int MENU_BUTTONS = 8;
const int PLAYER_BUTTONS = 4;
const int MENU_X = 272;        // every button's left edge
const int START_Y = 49;        // first row of the main screen
const int ROW = 64;            // rows apart
const double CHOICE_PAUSE = 0.75;  // seconds the final look of a choice stays on screen
const int OPEN_CHECKS = 20;        // looks at a starting xdg-open for an early failure...
const double OPEN_CHECK_PAUSE = 0.05;  // ...this many seconds apart (one second in all)

const char *const MENU_PICTURES[MENU_BUTTONS] = {
    "Graphics/Buttons/Play.png",    "Graphics/Buttons/Load.png",    "Graphics/Buttons/Hall_Of_Fame.png",
    "Graphics/Buttons/Options.png", "Graphics/Buttons/Help.png",    "Graphics/Buttons/Credits.png",
    "Graphics/Buttons/Website.png", "Graphics/Buttons/Quit.png",
};
const char *const PLAYER_PICTURES[PLAYER_BUTTONS] = {
    "Graphics/Buttons/1_Player.png", "Graphics/Buttons/2_Player.png",
    "Graphics/Buttons/3_Player.png", "Graphics/Buttons/4_Player.png",
};

// Everything one call of the menu creates, released on every way out.
struct MENU {
    BUTTON menu_buttons[MENU_BUTTONS];
    BUTTON player_buttons[PLAYER_BUTTONS];
    ALLEGRO_BITMAP *menuback = nullptr;
    ALLEGRO_SAMPLE *menu_select = nullptr;
    ALLEGRO_SAMPLE *menu_enter = nullptr;
    int cplayer = 0;
    int players = 0;
    bool done = false;
    bool menu_done = false;
    bool menu_shutdown = false;
    bool rebuild_display = false;  // options asked for a new display: leave at once with -1
};

// Browsers started by the Website button that have not yet been reaped.
std::vector<pid_t> browsers;

void reap_browsers()
{
    for (size_t i = 0; i < browsers.size();) {
        if (waitpid(browsers[i], nullptr, WNOHANG) != 0)
            browsers.erase(browsers.begin() + (long)i);
        else
            i++;
    }
}

bool on_path(const char *program)
{
    const char *path = std::getenv("PATH");
    if (!path)
        return false;
    std::string dirs(path);
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        // an empty entry of PATH means the current folder
        const std::string candidate =
            (end > start ? dirs.substr(start, end - start) : std::string(1, '.')) + '/' + program;
        if (access(candidate.c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

void release(MENU &m)
{
    if (m.menu_select)
        al_destroy_sample(m.menu_select);
    if (m.menu_enter)
        al_destroy_sample(m.menu_enter);
    if (m.menuback)
        al_destroy_bitmap(m.menuback);
    m.menu_select = m.menu_enter = nullptr;
    m.menuback = nullptr;
    for (BUTTON &b : m.menu_buttons)
        destroy_button(&b);
    for (BUTTON &b : m.player_buttons)
        destroy_button(&b);
}

// Quitting ends the program with status 0; a menu that cannot be set up ends it with status 1, so
// that whoever started the game learns that it failed.
[[noreturn]] void leave_program(MENU &m, int status = 0)
{
    release(m);
    reap_browsers();
    end_program(status);
}

const char *base_name(const char *path)
{
    const char *slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

void screenshot()
{
    play_sound(sfx_camera);
    a5_screenshot("Screenshots/Vantor");
}

void redraw(MENU &m, BUTTON *buttons, int count, bool &menu_done)
{
    setting.redraw = false;
    al_set_target_backbuffer(game_display);
    al_draw_bitmap(m.menuback, 0, 0, 0);
    for (int i = 0; i < count; i++)
        draw_button(&buttons[i]);
    draw_menu_hint();
    al_flip_display();
    menu_done = m.done;
}

void display_events()
{
    switch (event.type) {
    case ALLEGRO_EVENT_DISPLAY_SWITCH_IN:
        std::printf("Display Switched In\n");
        setting.redraw = true;
        break;
    case ALLEGRO_EVENT_DISPLAY_SWITCH_OUT:
        std::printf("Display Switched Out\n");
        break;
    case ALLEGRO_EVENT_DISPLAY_FOUND:
        std::printf("Display Switched Found\n");
        setting.redraw = true;
        break;
    case ALLEGRO_EVENT_DISPLAY_LOST:
        std::printf("Display Switched Lost\n");
        break;
    default:
        break;
    }
}

// The action of a main-screen button, the same for a mouse release and an Enter release.
void main_action(MENU &m, int selection)
{
    switch (selection) {
    case PLAY:
        m.done = true;
        break;
    case LOAD:
        if (load_game(m.cplayer)) {
            game_loaded = true;
            m.players = 1;
            m.done = true;
        }
        break;
    case FAME:
        if (score_table(player[m.cplayer].score, m.cplayer, player[m.cplayer].clevel))
            leave_program(m);
        break;
    case OPTIONS:
        switch (options_menu()) {
        case 0:
            setting.redraw = true;
            break;
        case 1:
            m.rebuild_display = true;
            m.menu_done = true;
            break;
        case 2:
            leave_program(m);
        case OPTIONS_BROKEN:
            leave_program(m, 1);
        default:
            break;
        }
        break;
    case HELP:
        help();
        break;
    case CREDITS:
        credits();
        break;
    case WEBSITE:
        open_readme();
        setting.redraw = true;
        break;
    case QUIT:
        m.done = true;
        m.menu_shutdown = true;
        break;
    default:
        break;
    }
}

// One screen of the menu: the main screen (`main_screen`) or the player count.
void run_screen(MENU &m, bool main_screen)
{
    BUTTON *buttons = main_screen ? m.menu_buttons : m.player_buttons;
    const int count = main_screen ? MENU_BUTTONS : PLAYER_BUTTONS;
    int selection = 0;
    bool menu_done = false;
    m.done = false;
    setting.redraw = true;
    buttons[0].state = 1;
    // input left from the screens before is dropped, but not the window's close button
    if (main_screen && drop_input())
        leave_program(m);
    idle_watch_reset();

    while (!menu_done) {
        al_wait_for_event(event_queue, &event);
        pad_event_as_key(&event, PAD_AS_MENU_KEYS, 0);  // a pad reads as keys
        if (main_screen && idle_due(event)) {
            // the show took its own events, the key that ended it too: the menu is drawn afresh
            idle_show();
            idle_watch_reset();
            setting.redraw = true;
            continue;
        }
        if (follow_resize(event)) {
            redraw(m, buttons, count, menu_done);
            continue;
        }
        if (main_screen && window_mode_key(event)) {
            // the display is made again in the other mode, as after the options screen
            setting.fullscreen = setting.fullscreen == 0 ? 1 : 0;
            std::printf("Switching the display %s.\n", display_mode_name(setting.fullscreen));
            if (!config_file_left_alone() && !store_settings(&setting, STORE_DISPLAY_MODE | STORE_WINDOW))
                std::printf("The settings could not be written: the next start plays as before.\n");
            m.rebuild_display = true;
            m.menu_done = true;
            return;
        }
        ALLEGRO_MOUSE_STATE mouse;
        switch (event.type) {
        case ALLEGRO_EVENT_DISPLAY_CLOSE:
            std::printf("Close button detected.\n");
            m.menu_shutdown = true;
            leave_program(m);

        case ALLEGRO_EVENT_MOUSE_BUTTON_DOWN:
            al_get_mouse_state(&mouse);
            for (int i = 0; i < count; i++) {
                if (check_button(&buttons[i], &mouse)) {
                    buttons[selection].state = 0;
                    selection = i;
                    buttons[i].state = 2;
                    setting.redraw = true;
                    play_sound(m.menu_enter);
                }
            }
            break;

        case ALLEGRO_EVENT_MOUSE_BUTTON_UP:
            al_get_mouse_state(&mouse);
            setting.redraw = true;
            if (check_button(&buttons[selection], &mouse)) {
                if (main_screen) {
                    main_action(m, selection);
                    if (m.rebuild_display)
                        return;
                } else {
                    m.players = selection + 1;
                    m.done = true;
                }
            }
            for (int i = 0; i < count; i++)
                setting.redraw |= check_button(&buttons[i], &mouse);
            break;

        case ALLEGRO_EVENT_MOUSE_AXES:
            al_get_mouse_state(&mouse);
            for (int i = 0; i < count; i++) {
                const bool over = check_button(&buttons[i], &mouse);
                if (over && i != selection) {
                    buttons[selection].old_state = 1;
                    buttons[selection].state = 0;
                    selection = i;
                    buttons[i].old_state = 0;
                    buttons[i].state = 1;
                    setting.redraw = true;
                    play_sound(m.menu_select);
                } else if (i == selection && buttons[i].state == 1 && buttons[i].old_state == 0) {
                    // the pointer has just come back onto the selection
                    setting.redraw = true;
                    play_sound(m.menu_select);
                }
            }
            break;

        case ALLEGRO_EVENT_KEY_DOWN:
            switch (event.keyboard.keycode) {
            case ALLEGRO_KEY_S:
            case ALLEGRO_KEY_PAD_2:
            case ALLEGRO_KEY_DOWN:
                buttons[selection].state = 0;
                selection = (selection + 1) % count;
                buttons[selection].state = 1;
                setting.redraw = true;
                play_sound(m.menu_select);
                break;
            case ALLEGRO_KEY_W:
            case ALLEGRO_KEY_PAD_8:
            case ALLEGRO_KEY_UP:
                buttons[selection].state = 0;
                selection = (selection + count - 1) % count;
                buttons[selection].state = 1;
                setting.redraw = true;
                play_sound(m.menu_select);
                break;
            case ALLEGRO_KEY_ESCAPE:
                buttons[selection].state = 0;
                if (main_screen) {
                    buttons[QUIT].state = 2;
                    selection = QUIT;
                    m.menu_shutdown = true;
                } else {
                    m.players = 0;
                }
                m.done = true;
                setting.redraw = true;
                play_sound(m.menu_enter);
                break;
            case ALLEGRO_KEY_ENTER:
                buttons[selection].state = 2;
                setting.redraw = true;
                play_sound(m.menu_enter);
                break;
            default:
                break;
            }
            break;

        case ALLEGRO_EVENT_KEY_UP:
            if (event.keyboard.keycode == ALLEGRO_KEY_ENTER) {
                buttons[selection].state = 1;
                setting.redraw = true;
                if (main_screen) {
                    main_action(m, selection);
                    if (m.rebuild_display)
                        return;
                } else {
                    m.players = selection + 1;
                    m.done = true;
                }
            } else if (event.keyboard.keycode == ALLEGRO_KEY_F12) {
                screenshot();
            }
            break;

        default:
            break;
        }

        display_events();
        if (setting.redraw)
            redraw(m, buttons, count, menu_done);
    }
}

}  // namespace

bool open_website(const char *target)
{
    reap_browsers();
    if (!on_path("xdg-open")) {
        std::printf("%s(%d): xdg-open not found: cannot open %s\n", "vnt_menu", __LINE__, target);
        return false;
    }
    // No shell: the target is handed over as one argument, whatever characters it holds.
    char program[] = "xdg-open";
    std::string arg(target);
    char *argv[] = {program, arg.data(), nullptr};
    pid_t pid;
    const int err = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
    if (err != 0) {
        std::printf("%s(%d): cannot start xdg-open: %s\n", "vnt_menu", __LINE__, std::strerror(err));
        return false;
    }
    // xdg-open that finds no program for the target gives up within moments; one still running
    // after that has handed the target on (or is the program itself) and is reaped later.
    for (int i = 0; i < OPEN_CHECKS; i++) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
                return true;
            std::printf("%s(%d): xdg-open could not open %s\n", "vnt_menu", __LINE__, target);
            return false;
        }
        al_rest(OPEN_CHECK_PAUSE);
    }
    browsers.push_back(pid);
    return true;
}

void open_readme()
{
    char folder[TEXT_BUFFER];
    if (!getcwd(folder, sizeof folder)) {
        message("CANNOT FIND THE GAME FOLDER");
        return;
    }
    const std::string path = std::string(folder) + "/" + VNT_README;
    if (access(path.c_str(), R_OK) != 0) {
        std::printf("%s(%d): %s not found\n", "vnt_menu", __LINE__, path.c_str());
        message("README.md IS NOT IN THE GAME FOLDER");
        return;
    }
    if (!open_website(path.c_str()))
        message(on_path("xdg-open") ? "COULD NOT OPEN README.md" : "COULD NOT OPEN README.md: NO XDG-OPEN");
}

int main_menu(int cplayer)
{
    MENU m;
    m.cplayer = cplayer;
    game_loaded = false;

    for (BUTTON &b : m.menu_buttons)
        b.bmp = b.up = b.over = b.down = nullptr;
    for (BUTTON &b : m.player_buttons)
        b.bmp = b.up = b.over = b.down = nullptr;

    for (int i = 0; i < MENU_BUTTONS + PLAYER_BUTTONS; i++) {
        const bool is_menu = i < MENU_BUTTONS;
        BUTTON *b = is_menu ? &m.menu_buttons[i] : &m.player_buttons[i - MENU_BUTTONS];
        const char *file = is_menu ? MENU_PICTURES[i] : PLAYER_PICTURES[i - MENU_BUTTONS];
        const int y = is_menu ? START_Y + i * ROW : START_Y + (i - MENU_BUTTONS + 1) * ROW;
        if (!new_button(b, false, file, MENU_X, y)) {
            std::printf("%s(%d): Error loading %s.\n", "vnt_main", __LINE__, base_name(file));
            leave_program(m, 1);
        }
    }

    m.menuback = al_load_bitmap("Graphics/Menu_Background.png");
    if (!m.menuback) {
        a5_error(AT, game_display, "Failed to load Menu_Background.png");
        leave_program(m, 1);
    }
    m.menu_select = al_load_sample("Sound/Menu_Select.ogg");
    if (!m.menu_select) {
        a5_error(AT, game_display, "Failed to load Menu_Select.ogg");
        leave_program(m, 1);
    }
    m.menu_enter = al_load_sample("Sound/Menu_Enter.ogg");
    if (!m.menu_enter) {
        a5_error(AT, game_display, "Failed to load Menu_Enter.ogg");
        leave_program(m, 1);
    }

    run_screen(m, true);
    if (m.rebuild_display) {
        release(m);
        return -1;
    }
    al_rest(CHOICE_PAUSE);

    if (m.players == 0 && !m.menu_shutdown) {
        run_screen(m, false);
        al_rest(CHOICE_PAUSE);
    }

    if (m.menu_shutdown)
        leave_program(m);
    release(m);
    reap_browsers();
    return m.players;
}
