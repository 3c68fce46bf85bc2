// Pickups and tools: when items appear and vanish, what collecting them does, how tool effects end,
// and the gun's bullet.
#include "vnt_random.h"
#include "vnt_tools.h"

#include <cstdlib>

#include "vnt_callout.h"
#include "vnt_collision.h"
#include "vnt_main.h"
#include "vnt_pills.h"
#include "vnt_play.h"

#define BULLET_SPEED 16        // pixels per Chompa step, in Chompa's heading
#define BULLET_DURATION 30     // the bullet is spent after its 31st step
#define BULLET_HALF 7          // half the bullet picture's 15 pixels (whole pixels): its reach
#define MAX_PVALUE 20000u      // a pickup is never worth more
#define PICKUP_ENERGY 100      // energy a pickup gives

// ---------------------------------------------------------------- helpers

static float item_pan()
{
    return pickup.x / PAN_RATIO - PAN_CENTRE;
}

static int normal_pace()
{
    return TIMER_SPEED * (setting.suicide + 1);
}

static void cue_ghost_rate()
{
    cues.ghost_pace = ghost[0].ts;
}

bool tool_unavailable(int kind)
{
    // a pack without bonus levels has nowhere to send the player, and a one-level game nowhere to jump
    return (kind == BONUS && bonus_level_count < 1) || (kind == JUMP && highest_level < 2);
}

int draw_random_tool()
{
    int kind;
    do {
        kind = rules_rand() % MAX_TOOLS + 1;
    } while (kind == RANDOM || tool_unavailable(kind));
    return kind;
}

// ---------------------------------------------------------------- appearance and expiry

ITEM_SOUND update_items(int cplayer, int64_t now)
{
    PLAYER &p = player[cplayer];
    ITEM_SOUND sound{SOUND_NONE, 0.0f};

    if (!pickup.active && !tool.active && now - pickup.cntr >= pickup.wait && now - tool.cntr >= tool.wait) {
        int r = rules_rand() % 2;
        if (tool.force != OFF)
            r = 0;
        reset_active_tools();
        tool.active = pickup.active = INACTIVE;
        bool put_pickup = r == 1;
        if (r == 0) {
            tool.active = ACTIVE;
            tool.current = static_cast<TOOLS>(rules_rand() % MAX_TOOLS + 1);
            tool.cntr = pickup.cntr = now;
            if (tool.force != OFF) {
                tool.current = tool.force;
                tool.force = OFF;
            }
            const bool letter_held =
                tool.current >= EXTRA_E && tool.current <= EXTRA_A && (p.extra & (1 << (tool.current - EXTRA_E)));
            const bool time_held = tool.current == TIME && p.extra_time;
            if (letter_held || time_held || tool_unavailable(tool.current)) {
                // a tool that would do nothing gives way to a pickup
                tool.active = INACTIVE;
                put_pickup = true;
            } else {
                sound = {SOUND_TOOL_PICKUP, item_pan()};
            }
        }
        if (put_pickup) {
            pickup.active = ACTIVE;
            pickup.current = rules_rand() % MAX_PICKUPS;
            pickup.cntr = tool.cntr = now;
            sound = {SOUND_PICKUP, item_pan()};
        }
    }

    if (pickup.active && now - pickup.cntr >= pickup.screen_time)
        pickup.active = INACTIVE;
    if (tool.active && now - tool.cntr >= tool.screen_time)
        tool.active = INACTIVE;
    // also takes away a tool still lying there when its use time is shorter than its screen time
    if (now - tool.cntr >= tool.use_time)
        reset_active_tools();
    return sound;
}

// ---------------------------------------------------------------- collecting

// What each kind of tool does when taken, named in the tool table's effect column. Each applies
// tool `kind` for player `cplayer` at time `now`; the sound it makes is the table's.

static void tool_random(TOOLS, int, int64_t)
{
    tool_inuse[RANDOM] = true;
    tool.current = static_cast<TOOLS>(draw_random_tool());
}

static void tool_shields(TOOLS, int, int64_t)
{
    tool_inuse[SHIELDS] = true;
}

// The tools whose whole effect is to be in use while they last: the pill values, the multipliers, the gun.
static void tool_lasting(TOOLS kind, int, int64_t)
{
    tool_inuse[kind] = true;
}

static void tool_bonus(TOOLS, int cplayer, int64_t now)
{
    player[cplayer].bonus_level = rules_rand() % bonus_level_count + 1;
    add_points(100u * level->pills, false, false, false, cplayer, now);
    cue_level_over();
}

static void tool_freeze(TOOLS, int, int64_t)
{
    tool_inuse[FREEZE] = true;
    bool any = false;
    for (GHOST &g : ghost) {
        if (!g.dead) {
            g.frozen = true;
            g.eyes = 4;
            any = true;
        }
    }
    if (!any)
        tool_inuse[FREEZE] = false;
}

static void tool_puzzle(TOOLS, int cplayer, int64_t now)
{
    add_points(30000, false, false, true, cplayer, now);
}

static void tool_precious(TOOLS, int cplayer, int64_t now)
{
    add_points(50000, false, false, true, cplayer, now);
}

static void tool_gold_leaf(TOOLS, int cplayer, int64_t now)
{
    add_points(40000, false, false, true, cplayer, now);
}

static void tool_dynamite(TOOLS, int cplayer, int64_t now)
{
    for (GHOST &g : ghost) {
        if (!g.dead) {
            g.dead = true;
            g.scared = false;
            add_points(5000, false, false, false, cplayer, now);
            float_points(5000, g.x, g.y, now);
        }
    }
}

static void tool_jump(TOOLS, int cplayer, int64_t now)
{
    PLAYER &p = player[cplayer];
    tool_inuse[JUMP] = true;
    // the level completion that follows plays n + 1, and past the highest level the game
    // starts again at level 1: the number before the current level would bring it back
    const int before = p.clevel > 1 ? p.clevel - 1 : highest_level;
    int n;
    do {
        n = rules_rand() % highest_level + 1;
    } while (n == before);
    p.clevel = n;
    p.pvalue = p.wrap ? MAX_PVALUE : MIN(static_cast<uint32_t>(p.clevel) * 1000u, MAX_PVALUE);
    add_points(100u * level->pills, false, false, false, cplayer, now);
    level->pills = 0;
    skip_level = true;
    cue_level_over();
}

static void tool_letter(TOOLS kind, int cplayer, int64_t)
{
    player[cplayer].extra |= 1 << (kind - EXTRA_E);
}

static void tool_glue(TOOLS, int, int64_t)
{
    tool_inuse[GLUE] = true;
    // never down to a standstill, however often glue is taken before the speeds come back
    ghost[0].ts = MAX(1, static_cast<int>(0.5 * ghost[0].ts));
    cue_ghost_rate();
}

static void tool_speed(TOOLS, int, int64_t)
{
    tool_inuse[SPEED] = true;
    chompa.ts = static_cast<int>(1.5 * chompa.ts);
    cue_chompa_rate();
}

static void tool_time(TOOLS, int cplayer, int64_t)
{
    player[cplayer].extra_time = true;
    tool.use_time = tool.wait >> setting.suicide;
}

static void tool_skull(TOOLS, int cplayer, int64_t)
{
    init_chompa();
    cues.release_keys = true;
    cues.chompa_pace = chompa.ts;
    chompa.dead = true;
    cue_caught(cplayer);
    cue_level_over();
    redraw = false;
}

#define VANTOR_TOOL_EFFECT(kind, name, cell, sound, cheat, effect, help) effect,
// Tool kind k does TOOL_EFFECTS[k - 1].
static void (*const TOOL_EFFECTS[])(TOOLS kind, int cplayer, int64_t now) = {VANTOR_TOOLS(VANTOR_TOOL_EFFECT)};
#undef VANTOR_TOOL_EFFECT
static_assert(sizeof TOOL_EFFECTS / sizeof TOOL_EFFECTS[0] == MAX_TOOLS, "an effect for every tool kind");

// Applies the collected tool `tool.current`; returns the tool's own sound, or SOUND_NONE when the
// ordinary collection sound follows.
static SOUND use_tool(int cplayer, int64_t now)
{
    const TOOLS kind = tool.current;
    if (kind < RANDOM || kind > SKULL || tool_unavailable(kind))
        return SOUND_NONE;
    TOOL_EFFECTS[kind - 1](kind, cplayer, now);
    return TOOL_TABLE[kind - 1].sound;
}

ITEM_SOUND take_item(int cplayer, int64_t now)
{
    PLAYER &p = player[cplayer];
    if (pickup.active) {
        add_points(p.pvalue, false, false, true, cplayer, now);
        add_energy(PICKUP_ENERGY, cplayer);
        if (p.energy > MAX_ENERGY)
            p.energy = MAX_ENERGY;
        pickup.active = INACTIVE;
        pickup.cntr = tool.cntr = now;
        return {SOUND_EAT_PICKUP, setting.pan};
    }
    if (!tool.active)
        return {SOUND_NONE, 0.0f};

    for (bool &t : tool_inuse)
        t = false;
    SOUND own;
    do {
        tool.active = INACTIVE;
        tool.cntr = pickup.cntr = now;
        tool_inuse[RANDOM] = false;
        own = use_tool(cplayer, now);
    } while (tool_inuse[RANDOM]);
    call_out_tool(tool.current, cplayer, now);
    if (own != SOUND_NONE)
        return {own, 0.0f};
    return {SOUND_EAT_PICKUP, setting.pan};
}

void collect_item(int cplayer, int64_t now)
{
    const ITEM_SOUND sound = take_item(cplayer, now);
    cue_sound(sound.sound, sound.pan);
}

// ---------------------------------------------------------------- end of effects

void reset_active_tools()
{
    tool.active = INACTIVE;
    for (bool &t : tool_inuse)
        t = false;
    for (GHOST &g : ghost)
        g.frozen = false;
    bullet.state = INACTIVE;
}

int tool_in_force()
{
    for (int k = RANDOM; k <= SPEED; k++)
        if (tool_inuse[k])
            return k;
    return OFF;
}

void restore_speed()
{
    const int pace = normal_pace();
    if (chompa.ts != pace) {
        chompa.ts = pace;
        cue_chompa_rate();
    }
    if (ghost[0].ts != pace) {
        ghost[0].ts = pace;
        cue_ghost_rate();
    }
}

// ---------------------------------------------------------------- the gun

void activate_bullet()
{
    if (!tool_inuse[GUN] || bullet.state == ACTIVE)
        return;
    // the bullet leaves in Chompa's heading even when Chompa stands at a wall
    bullet.x = chompa.x;
    bullet.y = chompa.y;
    bullet.dx = BULLET_SPEED * chompa.dx;
    bullet.dy = BULLET_SPEED * chompa.dy;
    bullet.d = 0;
    bullet.rot = chompa.rot;
    bullet.flip = chompa.flip;
    bullet.state = ACTIVE;
    cue_sound(SOUND_BULLET, bullet.x / PAN_RATIO - PAN_CENTRE);
}

void move_bullet(int cplayer, int64_t now)
{
    bullet.x += bullet.dx;
    bullet.y += bullet.dy;
    bullet.d += 1;
    // the bullet flies through walls and wraps at the maze's edges, as Chompa does
    if (bullet.d > BULLET_DURATION)
        bullet.state = INACTIVE;
    else
        wrap_centre(bullet.x, bullet.y);

    const int reach = SPRITE_SIZE / 2 + BULLET_HALF;
    // one shot may hit several ghosts in the same step, also in the step it is spent
    for (GHOST &g : ghost) {
        if (g.dead)
            continue;
        const int xd = g.x + SPRITE_SIZE / 2 - bullet.x;
        const int yd = g.y + SPRITE_SIZE / 2 - bullet.y;
        if (-reach < xd && xd < reach && -reach < yd && yd < reach) {
            g.dead = true;
            g.scared = false;
            g.frozen = false;
            add_points(rules_rand() % 4000 + 1000, false, false, true, cplayer, now);
            bullet.state = INACTIVE;
        }
    }
}
