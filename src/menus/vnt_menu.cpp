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
#include "vnt_banner.h"
#include "vnt_captions.h"
#include "vnt_config.h"
#include "vnt_display.h"
#include "vnt_editor.h"
#include "vnt_fame.h"
#include "vnt_game_menu.h"
#include "vnt_gui.h"
#include "vnt_help.h"
#include "vnt_hiscore.h"
#include "vnt_idle.h"
#include "vnt_main.h"
#include "vnt_media.h"
#include "vnt_menu_loop.h"
#include "vnt_options.h"
#include "vnt_sound.h"

extern char **environ;

namespace {

const int MENU_BUTTONS = 9;
const int PLAYER_BUTTONS = 4;
const int MENU_X = 272;        // every button's left edge
const int START_Y = 36;        // first row of the main screen...
const int ROW = 60;            // ...and rows apart: nine buttons inside the lit frame
const int PLAYER_START_Y = 113;  // the player count's first row...
const int PLAYER_ROW = 64;       // ...and its rows apart
const double CHOICE_PAUSE = 0.75;  // seconds the final look of a choice stays on screen
const int OPEN_CHECKS = 20;        // looks at a starting xdg-open for an early failure...
const double OPEN_CHECK_PAUSE = 0.05;  // ...this many seconds apart (one second in all)
const int README_BOX_WIDTH = 740;      // widest line of the box that says where the guide is

const char *const MENU_PICTURES[MENU_BUTTONS] = {
    "Graphics/Buttons/Play.png",    "Graphics/Buttons/Load.png",    "Graphics/Buttons/Hall_Of_Fame.png",
    "Graphics/Buttons/Options.png", "Graphics/Buttons/Help.png",    "Graphics/Buttons/Credits.png",
    "Graphics/Buttons/Website.png", "Graphics/Buttons/Level_Editor.png", "Graphics/Buttons/Quit.png",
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

// Everything the menu made is let go, and `result` goes up to the caller.
int leave_menu(MENU &m, int result)
{
    release(m);
    reap_browsers();
    return result;
}

const char *base_name(const char *path)
{
    const char *slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// What the main menu's screens ask of the program: nothing (go on), or its end.
enum MENU_LEAVES { STAY, QUIT_GAME, LEAVE_BROKEN };

// The main screen or the player count, in the shared menu loop.
class MAIN_SCREEN : public MENU_SCREEN {
public:
    MAIN_SCREEN(MENU &m, bool main_screen)
        : MENU_SCREEN(main_screen ? m.menu_buttons : m.player_buttons, main_screen ? MENU_BUTTONS : PLAYER_BUTTONS),
          m(m), main_screen(main_screen)
    {
        select_sound = m.menu_select;
        enter_sound = m.menu_enter;
    }

    MENU &m;
    const bool main_screen;
    MENU_LEAVES leaves = STAY;

    void escape_down() override
    {
        buttons[selection].state = 0;
        if (main_screen) {
            buttons[QUIT].state = 2;
            selection = QUIT;
            m.menu_shutdown = true;
        } else {
            m.players = 0;
        }
        m.done = done = true;
        setting.redraw = true;
        play(enter_sound);
    }

    void choose(int index) override
    {
        if (!main_screen) {
            m.players = index + 1;
            m.done = done = true;
            return;
        }
        main_action(index);
    }

    bool takes_first(const ALLEGRO_EVENT &ev) override
    {
        if (!main_screen || !idle_due(ev))
            return false;
        // the show took its own events, the key that ended it too: the menu is drawn afresh
        goes_on(idle_show());  // a window closed during the show ends the menu
        idle_watch_reset();
        return true;
    }

    void draw() override
    {
        draw_backdrop();
        for (int i = 0; i < count; i++)
            draw_button(&buttons[i]);
        draw_menu_hint(!main_screen);  // Escape on the player count goes back to the main screen
        al_flip_display();
    }

    // The menu without its buttons, not flipped: what a message box stands over, so that no button
    // shows through it or round its edges.
    void draw_backdrop()
    {
        al_set_target_backbuffer(game_display);
        al_draw_bitmap(m.menuback, 0, 0, 0);
    }

private:
    void quit(MENU_LEAVES how)
    {
        leaves = how;
        leave = true;
    }

    // The action of a main-screen button, the same for a mouse release and an Enter release.
    void main_action(int index)
    {
        switch (index) {
        case PLAY:
            m.done = done = true;
            break;
        case LOAD: {
            OUTCOME prompt = OUTCOME_GO_ON;
            draw_backdrop();  // for the box that says why there is no game to load
            if (load_game(m.cplayer, &prompt)) {
                game_loaded = true;
                m.players = 1;
                m.done = done = true;
            }
            goes_on(prompt);
            break;
        }
        case FAME:
            goes_on(hall_of_fame());
            break;
        case OPTIONS:
            switch (const SCREEN_RESULT shown = options_menu(); shown.end) {
            case SCREEN_DONE:
                if (shown.value == 1) {
                    m.rebuild_display = true;
                    leave = true;
                } else {
                    setting.redraw = true;
                }
                break;
            case SCREEN_CLOSED:
                quit(QUIT_GAME);
                break;
            case SCREEN_BROKEN:
            case SCREEN_GO_ON:
                quit(LEAVE_BROKEN);
                break;
            }
            break;
        case HELP:
            goes_on(help());
            break;
        case CREDITS:
            goes_on(credits());
            break;
        case WEBSITE:
            draw_backdrop();  // for the box that says where the guide is, if it cannot be shown
            goes_on(open_readme());
            setting.redraw = true;
            break;
        case LEVEL_EDITOR:
            goes_on(level_editor(nullptr));
            setting.redraw = true;
            break;
        case QUIT:
            m.done = done = true;
            m.menu_shutdown = true;
            break;
        default:
            break;
        }
    }
};

// One screen of the menu: the main screen (`main_screen`) or the player count. STAY when the
// menu goes on (a choice was made, or the display is to be made again).
MENU_LEAVES run_screen(MENU &m, bool main_screen)
{
    MAIN_SCREEN screen(m, main_screen);
    m.done = false;
    screen.buttons[0].state = 1;
    // input left from the screens before is dropped, but not the window's close button
    if (main_screen && drop_input())
        return QUIT_GAME;
    idle_watch_reset();
    switch (run_menu(screen)) {
    case MENU_CLOSED:
        m.menu_shutdown = true;
        return QUIT_GAME;
    case MENU_BROKEN:
        return LEAVE_BROKEN;
    case MENU_DONE:
        break;
    }
    return screen.leaves;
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

std::string readme_box_text(const char *first_line, const std::string &place, const ALLEGRO_FONT *font, int width)
{
    // a path too long for the box keeps its end, where the game's own folders are named
    std::string shown = place;
    while (font && shown.size() > 4 && al_get_text_width(font, shown.c_str()) > width)
        shown = "..." + shown.substr(4);
    return std::string(first_line) + "\n" + shown;
}

OUTCOME open_readme()
{
    char folder[TEXT_BUFFER];
    if (!getcwd(folder, sizeof folder))
        return message("CANNOT FIND THE GAME FOLDER");
    const std::string path = std::string(folder) + "/" + VNT_README;
    if (access(path.c_str(), R_OK) != 0) {
        std::printf("%s(%d): %s not found\n", "vnt_menu", __LINE__, path.c_str());
        return message(readme_box_text("THE GUIDE, README.md, IS MISSING FROM THE GAME'S FOLDER:", folder,
                                       font_verdana_bmp, README_BOX_WIDTH)
                           .c_str());
    }
    if (!open_website(path.c_str()))
        return message(readme_box_text("THE GUIDE COULD NOT BE OPENED. OPEN THIS FILE IN ANY TEXT EDITOR:", path,
                                       font_verdana_bmp, README_BOX_WIDTH)
                           .c_str());
    return OUTCOME_GO_ON;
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
        const int y = is_menu ? START_Y + i * ROW : PLAYER_START_Y + (i - MENU_BUTTONS) * PLAYER_ROW;
        if (!new_button(b, false, file, MENU_X, y)) {
            std::printf("%s(%d): Error loading %s.\n", "vnt_main", __LINE__, base_name(file));
            return leave_menu(m, MAIN_MENU_BROKEN);
        }
    }

    m.menuback = al_load_bitmap("Graphics/Menu_Background.png");
    if (!m.menuback) {
        a5_error(AT, game_display, "Failed to load Menu_Background.png");
        return leave_menu(m, MAIN_MENU_BROKEN);
    }
    m.menu_select = al_load_sample("Sound/Menu_Select.ogg");
    if (!m.menu_select) {
        a5_error(AT, game_display, "Failed to load Menu_Select.ogg");
        return leave_menu(m, MAIN_MENU_BROKEN);
    }
    m.menu_enter = al_load_sample("Sound/Menu_Enter.ogg");
    if (!m.menu_enter) {
        a5_error(AT, game_display, "Failed to load Menu_Enter.ogg");
        return leave_menu(m, MAIN_MENU_BROKEN);
    }

    const MENU_LEAVES main_leaves = run_screen(m, true);
    if (main_leaves != STAY)
        return leave_menu(m, main_leaves == QUIT_GAME ? MAIN_MENU_QUIT : MAIN_MENU_BROKEN);
    if (m.rebuild_display)
        return leave_menu(m, -1);
    al_rest(CHOICE_PAUSE);

    if (m.players == 0 && !m.menu_shutdown) {
        if (run_screen(m, false) != STAY)
            return leave_menu(m, MAIN_MENU_QUIT);
        al_rest(CHOICE_PAUSE);
    }

    if (m.menu_shutdown)
        return leave_menu(m, MAIN_MENU_QUIT);
    return leave_menu(m, m.players);
}
