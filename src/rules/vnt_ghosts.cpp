// The ghosts' step: choosing a way, moving, fright time, reviving, contact and the background loops.
#include "vnt_random.h"
#include "vnt_ghosts.h"

#include <cmath>
#include <cstdlib>

#include "vnt_collision.h"
#include "vnt_main.h"
#include "vnt_play.h"

// the way codes of dir as steps on the grid: down, left, right, up, none
static const int way_dx[5] = {0, -1, 1, 0, 0};
static const int way_dy[5] = {1, 0, 0, -1, 0};

// ---------------------------------------------------------------- choosing

// Hard mode: each chasing ghost has its own idea of where Chompa will be. Coordinates are bytes,
// so anything past the top or left edge wraps to a large value that dir clamps to the far edge.
MAP ghost_target(int i)
{
    const MAP c = chompa.map;
    MAP d = c;
    switch (i) {
    case 1:  // four cells ahead of Chompa
        d.x = (uint8_t)(c.x + 4 * chompa.dx);
        d.y = (uint8_t)(c.y + 4 * chompa.dy);
        break;
    case 2:  // two cells ahead of Chompa, mirrored away from ghost 0
        d.x = (uint8_t)(2 * (uint8_t)(c.x + 2 * chompa.dx) - ghost[0].map.x);
        d.y = (uint8_t)(2 * (uint8_t)(c.y + 2 * chompa.dy) - ghost[0].map.y);
        break;
    case 3: {  // shy: close to Chompa it goes home instead
        const GHOST &g = ghost[3];
        if (std::abs(g.map.x - c.x) + std::abs(g.map.y - c.y) <= 7)
            d = g.spawn;
        break;
    }
    default:
        break;
    }
    return d;
}

int ghost_choice(int i)
{
    GHOST &g = ghost[i];
    const int difficulty = setting.difficulty;
    MAP target = chompa.map;

    if (g.dead) {
        bool wander = true;
        if (difficulty == 1)
            wander = rules_rand() % 4 != 0;
        else if (difficulty == 2) {
            if (i == 0)
                wander = false;
            else if (i == 3)
                wander = rules_rand() % 3 != 0;
            else
                wander = (rules_rand() & 1) != 0;
        }
        return dir(level, &g, &g.spawn, wander);
    }
    if (g.scared)
        return dir(level, &g, &target, true);
    if (g.frozen)
        return 4;
    if (difficulty == 2) {
        target = ghost_target(i);
        return dir(level, &g, &target, false);
    }
    bool wander = true;
    if (difficulty == 1)
        wander = rules_rand() % 4 != 0;
    return dir(level, &g, &target, wander);
}

// ---------------------------------------------------------------- background loops

// The scared loop plays faster as the level empties: 1.0 with every pill left, towards 2.0.
static void cue_scared_loop()
{
    float speed = 2.0f - pitch * level->pills;
    if (!std::isfinite(speed))  // play began with no pill left: the fastest pace
        speed = 2.0f;
    cues.background = BACKGROUND_SCARED;
    cues.background_speed = speed;
}

void background_sound(bool scared_ghost)
{
    if (!setting.sound_on)
        return;
    if (!scared_ghost) {
        if (backplay != 1) {
            cues.background = BACKGROUND_CHASE;
            backplay = 1;
        }
        return;
    }
    const int stage = level->pills > 149 ? 2 : 8 - level->pills / 25;
    if (backplay <= 1 || stage != backplay) {
        backplay = stage;
        cue_scared_loop();
    }
}

// ---------------------------------------------------------------- the step

void ghost_step(int cplayer, int64_t now)
{
    bool scared_ghost = false;

    for (int i = 0; i < 4; i++) {
        GHOST &g = ghost[i];
        g.ox = g.x;
        g.oy = g.y;

        // a way is chosen only on a cell corner of the grid, never in the wrap strip
        if (g.x % 32 == 0 && g.y % 32 == 0 && g.map.x <= MAPX - 1 && g.map.y <= MAPY - 1) {
            g.eyes = ghost_choice(i);
            g.dx = way_dx[g.eyes];
            g.dy = way_dy[g.eyes];
        }

        const int tx = g.map.x + g.dx, ty = g.map.y + g.dy;
        if (tx >= 0 && tx < MAPX && ty >= 0 && ty < MAPY && !open_cell(level, tx, ty)) {
            if (g.dx != 0 && g.x % 32 == 0)
                g.dx = 0;
            if (g.dy != 0 && g.y % 32 == 0)
                g.dy = 0;
        }

        if (!g.frozen) {
            g.x += MOVE_PIXELS * g.dx;
            if (g.x > 744)
                g.x = -40;
            else if (g.x < -40)
                g.x = 744;
            g.map.x = (uint8_t)(g.x / TILE_SIZE);
            g.y += MOVE_PIXELS * g.dy;
            if (g.y > 552)
                g.y = -40;
            else if (g.y < -40)
                g.y = 552;
            g.map.y = (uint8_t)(g.y / TILE_SIZE);
            if (g.x == g.ox && g.y == g.oy)
                g.cntr = (int)now;
            if (now - g.cntr >= g.img_delay) {
                g.cur_img += g.inc;
                g.cntr = (int)now;
            }
        }

        // fright is counted in units of more than 15 redraw ticks, at most one per step
        if (g.scared) {
            if (now - g.scntr > 15) {
                g.stimer += 1;
                g.scntr = (int)now;
            }
            if (g.stimer > g.stime) {
                g.scared = false;
                g.inc = 1;
                g.cur_img = 0;
            } else {
                scared_ghost = true;
            }
        }

        // a chasing ghost cycles 0 1 2 3 0, a blue one swings 0 .. 3 .. 0
        if (!g.frozen) {
            if (g.cur_img == 3 && g.scared)
                g.inc = -1;
            else if (g.cur_img == 4)
                g.cur_img = 0;
            if (g.cur_img == 0)
                g.inc = 1;
        }

        // the eyes revive as soon as they enter their spawn cell, aligned or not
        if (g.dead && g.map.x == g.spawn.x && g.map.y == g.spawn.y)
            g.dead = false;

        if (vnt_collision(&chompa, &g) && ghost_contact(i, cplayer, now))
            break;
    }

    background_sound(scared_ghost);
}
