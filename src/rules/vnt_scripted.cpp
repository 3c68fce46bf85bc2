// A game played from a script and recorded as a replay.
#include "vnt_scripted.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

#include "vnt_course.h"
#include "vnt_demo.h"
#include "vnt_main.h"
#include "vnt_play.h"
#include "vnt_replay.h"

namespace {

// The script's words for the tools, in the order of TOOLS from RANDOM.
const char *const tool_words[] = {
    "RANDOM", "SHIELDS", "PRESENT", "BLUE_DIAMOND", "PINK_DIAMOND", "BONUS", "TIMES2", "TIMES5", "TIMES7",
    "FREEZE", "AUTISM", "PRECIOUS", "GOLDLEAF", "DYNAMITE", "JUMP", "EXTRA_E", "EXTRA_X", "EXTRA_T",
    "EXTRA_R", "EXTRA_A", "GUN", "GLUE", "SPEED", "TIME", "SKULL",
};
// Entry k names tool k + 1, so RANDOM is 1 and SKULL, the last, equals the number of words. The
// check catches a missing or extra word but not two that are swapped.
static_assert(sizeof tool_words / sizeof tool_words[0] == SKULL);

enum ACTION_KIND { ACT_WAY, ACT_RUN, ACT_FIRE, ACT_COMMAND };

struct ACTION {
    int64_t instant;  // clock units
    ACTION_KIND kind;
    int value;        // the way, on/off, or the command
    int arg;          // the command's argument
};

// The values a script gets when it does not set them: one player, steered by the bot for 60
// seconds. Times are in clock units, CLOCK_RATE to the second.
struct SCRIPT {
    uint64_t seed = 1;
    int players = 1;
    int difficulty = 1;
    int fast = 0;
    int custom = 0;
    bool bot = true;
    bool items = false;  // the bot goes for an item on the pickup cell first
    int64_t end = 60ll * CLOCK_RATE;
    std::vector<ACTION> actions;
};

// Any other word leaves `v` alone and returns false. In parse() the line then matches no branch
// and ends in the "nothing called" message.
bool on_off(const std::string &w, int &v)
{
    if (w == "on")
        v = 1;
    else if (w == "off")
        v = 0;
    else
        return false;
    return true;
}

// Reads the script line by line into `s` and stops at the first bad line with its number in `why`;
// by then `s` may be partly filled. Settings, steer and end may stand on any line, and the last
// one given wins.
bool parse(const std::string &text, SCRIPT &s, std::string &why)
{
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    double last = 0.0;
    while (std::getline(lines, line)) {
        number++;
        const size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::string w;
        if (!(words >> w))
            continue;
        const std::string where = "line " + std::to_string(number) + ": ";
        long long n = 0;
        if (w == "seed" || w == "players" || w == "difficulty" || w == "fast" || w == "custom") {
            if (!(words >> n))
                return why = where + "a number is missing", false;
            // A negative seed is refused here because the cast to uint64_t below would turn it
            // into a huge number. What remains after difficulty, fast and custom, is a plain 0 or
            // 1.
            const bool ok = w == "seed" ? n >= 0 : w == "players" ? n >= 1 && n <= 4 : w == "difficulty" ? n >= 0 && n <= 2 : n == 0 || n == 1;
            if (!ok)
                return why = where + w + " out of range", false;
            (w == "seed" ? (void)(s.seed = (uint64_t)n) : w == "players" ? (void)(s.players = (int)n)
             : w == "difficulty"                          ? (void)(s.difficulty = (int)n)
             : w == "fast"                                ? (void)(s.fast = (int)n)
                                                          : (void)(s.custom = (int)n));
            continue;
        }
        if (w == "steer") {
            std::string how;
            words >> how;
            if (how != "bot" && how != "none" && how != "items")
                return why = where + "steer bot, steer items or steer none", false;
            // Steering for items is the bot with an addition, so "items" turns both flags on.
            s.bot = how != "none";
            s.items = how == "items";
            continue;
        }
        double seconds;
        if (w == "end") {
            if (!(words >> seconds) || seconds < 0 || seconds > 4 * 3600)
                return why = where + "end needs the seconds of play", false;
            s.end = (int64_t)std::llround(seconds * CLOCK_RATE);
            continue;
        }
        // Equal times are allowed, falling ones are not. This keeps the actions sorted, and
        // record_script() depends on that because it walks them with a single index. The upper
        // limit is four hours, 14400 seconds.
        if (w != "at" || !(words >> seconds) || seconds < last || seconds > 4 * 3600)
            return why = where + "expected \"at SECONDS WHAT\" with the seconds rising", false;
        last = seconds;
        // The kind starts as ACT_COMMAND, so the command branches below set only the value, while
        // way, run and fire replace the kind.
        ACTION a{(int64_t)std::llround(seconds * CLOCK_RATE), ACT_COMMAND, 0, 0};
        std::string what, more;
        words >> what;
        words >> more;
        int v = 0;
        if (what == "way") {
            const char *ways[] = {"up", "down", "left", "right"};
            a.kind = ACT_WAY;
            // The word "none" keeps the -1, which means no way; any other word that keeps it is an
            // error.
            a.value = -1;
            for (int i = 0; i < 4; i++)
                if (more == ways[i])
                    a.value = i;
            if (a.value < 0 && more != "none")
                return why = where + "way up, down, left, right or none", false;
        } else if ((what == "run" || what == "fire") && on_off(more, v)) {
            a.kind = what == "run" ? ACT_RUN : ACT_FIRE;
            a.value = v;
        } else if (what == "god" && on_off(more, v)) {
            a.value = v ? COMMAND_GOD_ON : COMMAND_GOD_OFF;
        } else if (what == "fast" && on_off(more, v)) {
            a.value = v ? COMMAND_FAST_ON : COMMAND_FAST_OFF;
        } else if (what == "frighten") {
            a.value = COMMAND_FRIGHTEN;
        } else if (what == "energy") {
            a.value = COMMAND_ENERGY;
        } else if (what == "lives") {
            a.value = COMMAND_LIVES;
        } else if (what == "end_level") {
            a.value = COMMAND_END_LEVEL;
        } else if (what == "leave") {
            a.value = COMMAND_LEAVE;
        } else if (what == "force") {
            a.value = COMMAND_FORCE_TOOL;
            // The argument is the tool's number, one above its index: BONUS at index 5 gives 6.
            // That leaves 0 to mean that no word matched.
            for (int k = 0; k < SKULL; k++)
                if (more == tool_words[k])
                    a.arg = k + 1;
            if (a.arg == 0)
                return why = where + "no tool called \"" + more + "\"", false;
        } else {
            return why = where + "nothing called \"" + what + (more.empty() ? "" : " " + more) + "\"", false;
        }
        s.actions.push_back(a);
    }
    return true;
}

// The way from cell `at` that leads soonest to the pickup cell, or -1 when it cannot be reached.
int way_to_pickup(MAP at)
{
    // The grid is static, so the function must not be entered twice at once. get_path() fills it
    // from the pickup cell outward, and the neighbour with the smallest number is therefore the
    // next step towards it.
    static int node[MAPY][MAPX];
    get_path(node, level, level->pickup);
    const int step[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};  // up, down, left, right
    int best = -1, best_d = 1 << 20;
    for (int way = 0; way < 4; way++) {
        // The size is added before the remainder because -1 % 23 is -1 in C++. Left from column 0
        // gives (0 - 1 + 23) % 23 = 22, the cell on the other side.
        const int x = (at.x + step[way][0] + MAPX) % MAPX, y = (at.y + step[way][1] + MAPY) % MAPY;
        const int d = node[y][x];
        // Negative numbers and those from 999 up are not taken as distances. On a tie the earlier
        // way stays, in the order up, down, left, right.
        if (d >= 0 && d < 999 && d < best_d) {
            best_d = d;
            best = way;
        }
    }
    return best;
}

TOOLS wanted = OFF;      // the tool the script forces until Chompa takes one
bool wanted_out = false;  // it lies on the pickup cell

// A forced tool that went without being taken is forced again; one taken ends the forcing.
void keep_forcing(int cplayer)
{
    if (wanted == OFF)
        return;
    const bool on_cell = chompa.map.x == level->pickup.x && chompa.map.y == level->pickup.y;
    // The tool was out and is now gone: with Chompa on the pickup cell it was taken, otherwise it
    // ran out and is forced again below.
    if (wanted_out && !tool.active) {
        if (on_cell) {
            wanted = OFF;
            wanted_out = false;
            return;
        }
    }
    // Another tool lying there does not count, so taking that one does not end the forcing.
    wanted_out = tool.active && tool.current == wanted;
    // Asked for only when no tool is out and none is already forced; otherwise the command would
    // be given again on every pass of the loop.
    if (!tool.active && tool.force == OFF)
        give_command(cplayer, COMMAND_FORCE_TOOL, wanted);
}

void act(const ACTION &a, int cplayer)
{
    // Starts from the input in force, so that changing the way keeps run and fire as they are, and
    // the other way round.
    PLAY_INPUT input = play_input;
    switch (a.kind) {
    case ACT_WAY:
        input.direction = a.value;
        give_input(cplayer, input);
        return;
    case ACT_RUN:
        input.run = a.value != 0;
        give_input(cplayer, input);
        return;
    case ACT_FIRE:
        input.fire = a.value != 0;
        give_input(cplayer, input);
        return;
    case ACT_COMMAND:
        give_command(cplayer, a.value, a.arg);
        if (a.value == COMMAND_FORCE_TOOL) {
            wanted = static_cast<TOOLS>(a.arg);
            // A tool seen before belonged to the earlier request, and its going must not end the
            // new one.
            wanted_out = false;
        }
        return;
    }
}

}  // namespace

bool record_script(const std::string &text, REPLAY &out, std::string &why)
{
    SCRIPT s;
    if (!parse(text, s, why))
        return false;
    // start_recording() copies these settings, so they are set first. The resets that follow match
    // those of begin_playback() for a new game; if the two differed, the replay would start from
    // another state.
    setting.difficulty = s.difficulty;
    setting.suicide = s.fast;
    setting.user_levels = s.custom != 0;
    init_player();
    init_variables();
    chompa.dead = false;
    game_loaded = false;
    hiscore = 0;
    start_recording(s.seed, s.players, nullptr, 0, "script");
    begin_game(s.players, s.seed);

    size_t next = 0;
    int cplayer = 0;
    // These outlive a call, so a tool left over from an earlier script is cleared.
    wanted = OFF;
    wanted_out = false;
    bool stopped = false;
    while (!game_over && !stopped) {
        if (begin_attempt(cplayer) == ATTEMPT_FAILED) {
            REPLAY dropped;
            // The recording is ended into a throwaway replay, which detaches the recorder; `out`
            // is left untouched.
            stop_recording(dropped);
            why = "a level file of the script's game cannot be loaded";
            return false;
        }
        level_started(cplayer);
        PLAY_INPUT start = play_input;
        start.direction = -1;
        begin_play(cplayer, start);
        while (!done && !chompa.dead) {
            // steer just before Chompa's next step, or act at the script's next instant
            int64_t t = game_time.chompa_next - 1;
            // The clock stands just before the step already, so the next goal is the step itself.
            // With the clock at 100 and a step at 150, play goes to 149, where the bot steers, and
            // then to 150.
            if (t <= game_time.now)
                t = game_time.chompa_next;
            // An action may be overdue, for instance when the attempt before ended first. It is
            // then done at the present instant, as the clock must not be sent back.
            if (next < s.actions.size() && s.actions[next].instant < t)
                t = std::max(s.actions[next].instant, game_time.now);
            if (t > s.end)
                t = std::max(s.end, game_time.now);
            if (!advance_play(cplayer, t))
                break;
            // Actions left when play ends stay in the list for the next attempt.
            while (next < s.actions.size() && s.actions[next].instant <= game_time.now && !done && !chompa.dead)
                act(s.actions[next++], cplayer);
            if (game_time.now >= s.end) {
                stopped = true;
                break;
            }
            if (!done && !chompa.dead)
                keep_forcing(cplayer);
            // Chompa can turn onto the other axis only on a cell centre, so the bot chooses there.
            // A negative centre in the left or top wrap strip has no positive remainder and never
            // passes, which keeps it out of the uint8_t casts.
            if (s.bot && !done && !chompa.dead && chompa.x % TILE_SIZE == TILE_SIZE / 2 &&
                chompa.y % TILE_SIZE == TILE_SIZE / 2) {
                const MAP at = {(uint8_t)(chompa.x / TILE_SIZE), (uint8_t)(chompa.y / TILE_SIZE)};
                const bool item = s.items && (pickup.active || tool.active) && level->pickup.x < MAPX &&
                                  level->pickup.y < MAPY;
                const int way = item ? way_to_pickup(at) : demo_direction(level, at);
                // With no way found, the input in force goes on.
                if (way >= 0) {
                    PLAY_INPUT input = play_input;
                    input.direction = way;
                    give_input(cplayer, input);
                }
            }
        }
        // The attempt is not settled: the recording ends in the middle of play, and play_back()
        // stops at the same place.
        if (stopped)
            break;
        const int settled = settle_attempt(cplayer, loop_way_out());
        if (settled & SETTLED_LEVEL_CLEAR)
            finish_level(cplayer);
        // Play that ends inside advance_play() leaves the loop before its own end test, so the
        // time is checked again before another attempt begins.
        if (game_time.now >= s.end)
            break;
    }
    stop_recording(out);
    return true;
}
