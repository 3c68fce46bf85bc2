// The course of a game as the rules decide it: the clock stepping play, input and commands at
// clock instants, and the flow from level start to game over.
#include "vnt_course.h"

#include <cstdio>
#include <cstring>

#include "vnt_callout.h"
#include "vnt_collision.h"
#include "vnt_main.h"
#include "vnt_pills.h"
#include "vnt_play.h"
#include "vnt_random.h"
#include "vnt_tools.h"

#define NEW_GAME_LIVES 3         // lives of every player at the start of a game
#define LEVEL_BONUS 10000u       // points for every level cleared
#define BONUS_LEVEL_BONUS 50000u // points for clearing a bonus level
#define PVALUE_STEP 1000u        // a pickup is worth this much more after every level...
#define PVALUE_MAX 20000u        // ...until it is worth this much

bool done;
PLAY_INPUT play_input = NO_INPUT;
int course_stage = STAGE_OVER;

void (*death_sequence)(int cplayer) = lose_life;

static bool no_level(int) { return false; }
bool (*load_level)(int cplayer) = no_level;
void (*play_step_cues)() = nullptr;
const PLAY_RECORDER *recorder = nullptr;
void (*step_watch)() = nullptr;

namespace {

bool bar_shown;  // a tool's time bar was shown at the last redraw tick

// Fast mode doubles both paces and halves the fright and the tool time.
void set_fast_mode(int suicide)
{
    setting.suicide = suicide;
    const int pace = TIMER_SPEED * (suicide + 1);
    chompa.ts = pace;
    set_chompa_pace(chompa_rate());
    ghost[0].ts = pace;
    set_ghost_pace(pace);
    tool.use_time = TOOL_USE_TIME >> suicide;
    for (GHOST &g : ghost)
        g.stime = 375 >> suicide;
}

// The heading the banner key gives: no wall test, the level-start heading for right or none.
void first_heading(int way)
{
    switch (way) {
    case 2:  // left
        chompa.dx = -1;
        chompa.dy = 0;
        chompa.flip = 1;
        break;
    case 1:  // down
        chompa.dy = 1;
        chompa.dx = 0;
        chompa.rot = 1.57f;
        break;
    case 0:  // up
        chompa.dy = -1;
        chompa.dx = 0;
        chompa.rot = -1.57f;
        break;
    default:
        break;
    }
}

}  // namespace

// ---------------------------------------------------------------- input and commands

void give_input(int cplayer, const PLAY_INPUT &input)
{
    const PLAY_INPUT was = play_input;
    if (was.direction == input.direction && was.run == input.run && was.fire == input.fire)
        return;
    if (recorder)
        recorder->input(game_time.now, input);
    play_input = input;
    if (was.run != input.run) {
        steer_run(play_input, cplayer);
        if (cues.chompa_pace > 0) {
            set_chompa_pace(cues.chompa_pace);
            cues.chompa_pace = 0;
        }
    }
}

void give_command(int cplayer, int command, int arg)
{
    if (command < COMMAND_HEADING || command > COMMAND_LAST)
        return;
    if (recorder)
        recorder->command(game_time.now, command, arg);
    PLAYER &p = player[cplayer];
    switch (command) {
    case COMMAND_HEADING:
        first_heading(arg);
        return;
    case COMMAND_LEAVE:
        leave_game();
        if (course_stage == STAGE_PLAY)
            course_stage = STAGE_SETTLING;
        return;
    case COMMAND_FRIGHTEN:
        for (GHOST &g : ghost)
            if (!g.dead) {
                g.scared = true;
                g.stimer = 0;
            }
        ghostscore = 500;
        return;
    case COMMAND_FAST_ON:
        if (setting.suicide == 0)
            set_fast_mode(1);
        return;
    case COMMAND_FAST_OFF:
        if (setting.suicide != 0)
            set_fast_mode(0);
        return;
    case COMMAND_ENERGY:
        p.energy = MAX_ENERGY;
        return;
    case COMMAND_GOD_ON:
        p.god_mode = true;
        return;
    case COMMAND_GOD_OFF:
        p.god_mode = false;
        return;
    case COMMAND_LIVES:
        p.lives = MAX_LIVES;
        return;
    case COMMAND_END_LEVEL:
        level->pills = 0;
        skip_level = true;
        done = true;
        if (course_stage == STAGE_PLAY)
            course_stage = STAGE_SETTLING;
        return;
    case COMMAND_FORCE_TOOL:
        if (arg >= RANDOM && arg <= SKULL)
            tool.force = static_cast<TOOLS>(arg);
        return;
    default:
        return;
    }
}

// ---------------------------------------------------------------- play

void begin_play(int cplayer, const PLAY_INPUT &input)
{
    (void)cplayer;
    if (recorder)
        recorder->play(game_time.now, input);
    play_input = input;
    pitch = 1.0f / level->pills;
    done = false;
    just_teleported = false;
    backplay = 0;
    cues = CUES{};
    course_stage = STAGE_PLAY;
}

void settle_cues()
{
    if (cues.caught) {
        cues.caught = false;
        death_sequence(cues.caught_player);
    }
    if (cues.level_over) {
        cues.level_over = false;
        done = true;
    }
    if (cues.chompa_pace > 0)
        set_chompa_pace(cues.chompa_pace);
    if (cues.ghost_pace > 0)
        set_ghost_pace(cues.ghost_pace);
    cues.chompa_pace = cues.ghost_pace = 0;
    if (cues.release_keys) {
        // every key counts as let go: nothing runs or fires until it is pressed again
        play_input.run = play_input.fire = false;
    }
    if (play_step_cues)
        play_step_cues();
    cues.release_keys = false;
    cues.sounds = 0;
    cues.background = BACKGROUND_UNCHANGED;
}

void redraw_rules(int cplayer, int64_t now)
{
    // items appear and expire, and tool effects end when their time is up
    if (!chompa.dead && player[cplayer].bonus_level == 0) {
        const ITEM_SOUND sound = update_items(cplayer, now);
        cue_sound(sound.sound, sound.pan);
    }

    // the freeze is over once the last ghost has thawed
    if (tool_inuse[FREEZE]) {
        bool frozen = false;
        for (const GHOST &g : ghost)
            frozen |= g.frozen;
        if (!frozen)
            tool_inuse[FREEZE] = false;
    }

    // labels rise and fade only while Chompa lives
    if (!chompa.dead)
        for (int i = 0; i < MAX_POINTS; i++)
            advance_label(i, now);

    // normal speeds return the tick after the last tool's time bar went
    if (tool_in_force() != OFF)
        bar_shown = true;
    else if (bar_shown)
        bar_shown = false;
    else
        restore_speed();
}

static bool play_over()
{
    return done || chompa.dead;
}

bool advance_play(int cplayer, int64_t target, void (*mover)(int64_t now))
{
    GAME_CLOCK &c = game_time;
    while (!play_over()) {
        int64_t next = c.redraw_next;
        if (c.chompa_next < next)
            next = c.chompa_next;
        if (c.ghost_next < next)
            next = c.ghost_next;
        if (next > target) {
            if (target > c.now)
                c.now = target;
            return true;
        }
        c.now = next;
        const int64_t now = redraw_count();
        if (c.redraw_next == next) {
            c.redraw_next += REDRAW_UNITS;
            c.redraw_ticks++;
            redraw_rules(cplayer, now);
            redraw = true;
            settle_cues();
            if (play_over())
                break;
        }
        if (c.chompa_next == next) {
            c.chompa_last = next;
            c.chompa_next = next + c.chompa_period;
            c.chompa_steps++;
            if (mover)
                mover(now);
            else
                chompa_step(cplayer, play_input, now);
            settle_cues();
            if (step_watch)
                step_watch();
            if (play_over())
                break;
        }
        if (c.ghost_next == next) {
            c.ghost_last = next;
            c.ghost_next = next + c.ghost_period;
            c.ghost_steps++;
            ghost_step(cplayer, now);
            settle_cues();
        }
    }
    if (course_stage == STAGE_PLAY)
        course_stage = STAGE_SETTLING;
    return false;
}

int loop_way_out()
{
    if (game_over)
        return LOOP_ABANDON;
    return chompa.dead ? LOOP_DEAD : LOOP_DONE;
}

// ---------------------------------------------------------------- the flow

void new_game(int players)
{
    for (int i = 0; i < players && i < 4; i++)
        player[i].lives = player[i].oldlives = NEW_GAME_LIVES;
}

void start_paces()
{
    init_chompa();
    init_ghosts();
    set_chompa_pace(chompa.ts);
    set_ghost_pace(ghost[0].ts);
}

void begin_game(int players, uint64_t seed)
{
    // a loaded game draws on where it was saved, so that it goes as the saved one would have
    if (game_loaded && saved_random.state != 0)
        rules_random = saved_random;
    else
        seed_random(rules_random, seed);
    if (!game_loaded)
        new_game(players);
    clear_callouts();
    players_in_game = players;
    init_chompa();
    init_ghosts();
    // the last game's spent bullet stays where it was spent: a new game starts without one
    bullet = BULLET{};
    reset_clock(chompa.ts, ghost[0].ts);
    course_stage = STAGE_BETWEEN;
    play_input = NO_INPUT;
    bar_shown = false;
    done = false;
    skip_level = false;
    chompa.dead = false;
    game_over = false;
}

int next_player(int cplayer)
{
    for (int i = cplayer + 1; i < 4; i++)
        if (player[i].lives > 0)
            return i;
    for (int i = 0; i < cplayer; i++)
        if (player[i].lives > 0)
            return i;
    return cplayer;
}

bool level_needs_load(int cplayer)
{
    const PLAYER &p = player[cplayer];
    // a loaded game brings the whole maze it was saved in: its level file may have changed since
    return (p.clevel != p.oldlevel || p.bonus_level != 0) && !game_loaded;
}

void place_actors(int cplayer, int64_t now)
{
    const PLAYER &p = player[cplayer];
    if (p.bonus_level == 0) {
        // a bonus level keeps the pickup and tool records as the interrupted level left them
        init_pickups(level);
        init_tools(level);
        tool.use_time = (p.extra_time ? tool.wait : TOOL_USE_TIME) >> setting.suicide;
    }
    tool.cntr = pickup.cntr = now;

    chompa.cur_img = 1;
    chompa.map = level->player;
    chompa.x = chompa.ox = TILE_SIZE * chompa.map.x + TILE_SIZE / 2;
    chompa.y = chompa.oy = TILE_SIZE * chompa.map.y + TILE_SIZE / 2;
    chompa.dx = 1;
    chompa.dy = 0;
    chompa.rot = 0.0f;
    chompa.flip = 0;

    for (int i = 0; i < 4; i++) {
        GHOST &g = ghost[i];
        g.scared = g.dead = g.frozen = false;
        g.spawn = g.map = level->ghost[i];
        g.x = g.ox = TILE_SIZE * g.spawn.x;
        g.y = g.oy = TILE_SIZE * g.spawn.y;
        g.eyes = dir(level, &g, &chompa.map, true);
        g.dx = g.dy = 0;
        switch (g.eyes) {
        case 0: g.dy = 1; break;
        case 1: g.dx = -1; break;
        case 2: g.dx = 1; break;
        case 3: g.dy = -1; break;
        default: break;  // no way out: the ghost stands
        }
    }
}

void level_started(int cplayer)
{
    PLAYER &p = player[cplayer];
    if (p.bonus_level == 0 || game_loaded)
        p.oldlevel = p.clevel;
    chompa.dead = false;
    game_loaded = false;
}

static LEVEL_READ read_numbered(LEVEL_READER read, const char *name)
{
    if (setting.user_levels && read(level, name, true) == LEVEL_READ_OK && level->validated)
        return LEVEL_READ_OK;
    return read(level, name, false);
}

LEVEL_READ choose_level(int cplayer, LEVEL_READER read, void (*announce)(const char *name), char (&failed)[LEVEL_NAME_SIZE])
{
    PLAYER &p = player[cplayer];
    char name[LEVEL_NAME_SIZE];
    if (p.bonus_level >= 1) {
        std::snprintf(name, sizeof name, "bonus%03d.vnt", p.bonus_level % 1000);
        if (announce)
            announce(name);
        const LEVEL_READ got = read(level, name, false);
        if (got != LEVEL_READ_OK)
            std::snprintf(failed, sizeof failed, "%s", name);
        return got;
    }
    std::snprintf(name, sizeof name, "level%03d.vnt", p.clevel % 1000);
    if (announce)
        announce(name);
    const LEVEL_READ got = read_numbered(read, name);
    if (got == LEVEL_READ_OK)
        return got;
    // A level that is there but cannot be played is a broken pack, not the end of the sequence.
    if (got == LEVEL_READ_DAMAGED) {
        std::snprintf(failed, sizeof failed, "%s", name);
        return got;
    }
    // The end of the sequence is found only here: the player has played past the last level.
    p.wrap = true;
    p.clevel = 1;
    const LEVEL_READ first = read_numbered(read, "level001.vnt");
    if (first != LEVEL_READ_OK)
        std::snprintf(failed, sizeof failed, "%s", "level001.vnt");
    return first;
}

int begin_attempt(int &cplayer)
{
    init_variables();
    if (chompa.dead)
        cplayer = next_player(cplayer);
    PLAYER &p = player[cplayer];
    p.oldlives = p.lives;
    level = &p.level;

    const bool load = level_needs_load(cplayer);
    if (load) {
        if (!load_level(cplayer))
            return ATTEMPT_FAILED;
        if (recorder)
            recorder->level(cplayer);
    }
    place_actors(cplayer, redraw_count());
    course_stage = STAGE_BANNER;
    return load ? ATTEMPT_LOADED : ATTEMPT_RESUMED;
}

bool no_lives_left()
{
    for (const PLAYER &p : player)
        if (p.lives > 0)
            return false;
    return true;
}

// Points added outside a Chompa step raise the best score at once, so that no banner or frame
// shows a best score below the player's own.
static void keep_hiscore(const PLAYER &p)
{
    if (p.score > hiscore)
        hiscore = p.score;
}

bool bonus_results(int cplayer)
{
    PLAYER &p = player[cplayer];
    if (p.bonus_level == 0)
        return false;
    if (p.dead) {
        // caught in a bonus level: no life lost, the bonus level simply ends
        p.dead = false;
        level->pills = 0;
        return false;
    }
    if (level->pills != 0)
        return false;
    p.score += BONUS_LEVEL_BONUS;
    keep_hiscore(p);
    // the level bonus that every cleared level brings follows with the level's completion
    const bool life = p.lives < MAX_LIVES;
    announce_bonus_cleared(BONUS_LEVEL_BONUS + LEVEL_BONUS, life);
    if (life) {
        p.lives += 1;
        return true;
    }
    return false;
}

int settle_attempt(int cplayer, int way)
{
    course_stage = STAGE_BETWEEN;
    if (way == LOOP_ABANDON) {
        // left with Exit: the game ends here, with no reward for the level or bonus level
        game_over = true;
        return SETTLED_NOTHING;
    }
    game_over = no_lives_left();
    int settled = bonus_results(cplayer) ? SETTLED_NEW_LIFE : SETTLED_NOTHING;
    if (level->pills == 0)
        settled |= SETTLED_LEVEL_CLEAR;
    return settled;
}

void finish_level(int cplayer)
{
    PLAYER &p = player[cplayer];
    // after a bonus level this is the level after the one the bonus interrupted
    p.clevel += 1;
    pickup.active = tool.active = INACTIVE;
    play_input.run = play_input.fire = false;
    // normal speeds
    chompa.ts = ghost[0].ts = TIMER_SPEED * (setting.suicide + 1);
    chompa.fast = false;
    set_chompa_pace(chompa.ts);
    set_ghost_pace(ghost[0].ts);
    p.score += LEVEL_BONUS;
    keep_hiscore(p);
    if (p.pvalue < PVALUE_MAX)
        p.pvalue += PVALUE_STEP;
    p.bonus_level = 0;
    skip_level = false;
}

void leave_game()
{
    // the lives go, and nothing else: the game is over, not the level, so nothing is paid for it
    for (PLAYER &p : player)
        p.lives = 0;
    done = true;
    game_over = true;
    chompa.dead = true;
}

// ---------------------------------------------------------------- the state hash

namespace {

// FNV-1a over the values fed in one by one, each as its own little-endian bytes, so that neither
// padding nor the machine's byte order counts.
struct HASH {
    uint64_t h = 0xcbf29ce484222325ull;
    void add(uint64_t v, int bytes = 8)
    {
        for (int i = 0; i < bytes; i++) {
            h ^= (v >> (8 * i)) & 0xff;
            h *= 0x100000001b3ull;
        }
    }
    void add_int(int64_t v) { add((uint64_t)v); }
};

void hash_level(HASH &h, const LEVEL &lv)
{
    h.add(lv.player.x, 1);
    h.add(lv.player.y, 1);
    for (const MAP &g : lv.ghost) {
        h.add(g.x, 1);
        h.add(g.y, 1);
    }
    h.add(lv.pickup.x, 1);
    h.add(lv.pickup.y, 1);
    for (int y = 0; y < MAPY; y++)
        for (int x = 0; x < MAPX; x++) {
            const TILE &t = lv.map[y][x];
            h.add(t.tile, 1);
            h.add((t.is_pill ? 1 : 0) | (t.is_powerpill ? 2 : 0), 1);
        }
    h.add(lv.pills, 2);
}

}  // namespace

uint64_t level_fingerprint(const LEVEL &lv)
{
    HASH h;
    hash_level(h, lv);
    h.add(lv.teleport[0].x, 1);
    h.add(lv.teleport[0].y, 1);
    h.add(lv.teleport[1].x, 1);
    h.add(lv.teleport[1].y, 1);
    return h.h;  // the floor and the line set are looks: they are left out
}

uint64_t state_hash()
{
    HASH h;
    // the players of the game: the others' records are whatever an earlier game left
    for (int i = 0; i < players_in_game && i < 4; i++) {
        const PLAYER &p = player[i];
        h.add_int(p.lives);
        h.add(p.score, 4);
        h.add_int(p.clevel);
        h.add_int(p.oldlevel);
        h.add(p.pvalue, 4);
        h.add_int(p.extra);
        h.add(p.wrap);
        h.add_int(p.energy);
        h.add(p.god_mode);
        h.add(p.extra_time);
        h.add_int(p.bonus_level);
        hash_level(h, p.level);
    }
    h.add_int(chompa.x);
    h.add_int(chompa.y);
    h.add_int(chompa.dx);
    h.add_int(chompa.dy);
    h.add_int(chompa.ts);
    h.add(chompa.fast);
    h.add(chompa.dead);
    for (const GHOST &g : ghost) {
        h.add_int(g.ts);
        h.add_int(g.x);
        h.add_int(g.y);
        h.add_int(g.dx);
        h.add_int(g.dy);
        h.add(g.dead);
        h.add(g.scared);
        h.add(g.frozen);
        h.add_int(g.stimer);
        h.add_int(g.eyes);
    }
    h.add(ghostscore, 4);
    h.add_int(pickup.current);
    h.add_int(pickup.active);
    h.add_int(pickup.cntr);
    h.add_int(tool.current);
    h.add_int(tool.active);
    h.add_int(tool.cntr);
    h.add_int(tool.use_time);
    h.add_int(tool.force);
    for (bool t : tool_inuse)
        h.add(t, 1);
    h.add_int(bullet.state);
    h.add_int(bullet.x);
    h.add_int(bullet.y);
    h.add(rules_random.state);
    h.add_int(game_time.now);
    h.add_int(game_time.chompa_steps);
    h.add_int(game_time.ghost_steps);
    h.add(game_over);
    return h.h;
}
