// The Chompa step: turning, moving, wrapping through the edges, teleports and the mouth.
#include <cstdint>

#include "vnt_main.h"
#include "vnt_pills.h"
#include "vnt_play.h"
#include "vnt_tools.h"

// ---------------------------------------------------------------- stages

// A reversal is allowed anywhere; a turn onto the other axis only with the centre exactly on a
// cell centre, and never in the edge columns (up, down) or edge rows (left, right), so Chompa
// cannot turn inside the wrap strip.
static void turn(int direction)
{
    const int mx = chompa.map.x, my = chompa.map.y;
    switch (direction) {
    case 0:
        if ((chompa.dy == 1 || (chompa.x % 32 == 16 && mx >= 1 && mx <= MAPX - 2)) &&
            open_cell(level, mx, my - 1)) {
            chompa.dy = -1;
            chompa.dx = 0;
            chompa.rot = -1.57f;
            chompa.flip = 0;
        }
        break;
    case 1:
        if ((chompa.dy == -1 || (chompa.x % 32 == 16 && mx >= 1 && mx <= MAPX - 2)) &&
            open_cell(level, mx, my + 1)) {
            chompa.dy = 1;
            chompa.dx = 0;
            chompa.rot = 1.57f;
            chompa.flip = 0;
        }
        break;
    case 2:
        if ((chompa.dx == 1 || (chompa.y % 32 == 16 && my >= 1 && my <= MAPY - 2)) &&
            open_cell(level, mx - 1, my)) {
            chompa.dx = -1;
            chompa.dy = 0;
            chompa.rot = 0.0f;
            chompa.flip = 1;
        }
        break;
    case 3:
        if ((chompa.dx == -1 || (chompa.y % 32 == 16 && my >= 1 && my <= MAPY - 2)) &&
            open_cell(level, mx + 1, my)) {
            chompa.dx = 1;
            chompa.dy = 0;
            chompa.rot = 0.0f;
            chompa.flip = 0;
        }
        break;
    default:
        break;
    }
}

// Chompa runs on to the middle of its cell and stops there facing a wall.
static void move_and_wrap()
{
    const int tx = chompa.map.x + chompa.dx;
    const int ty = chompa.map.y + chompa.dy;
    bool movex = true, movey = true;
    if (tx >= 0 && tx < MAPX && ty >= 0 && ty < MAPY && !open_cell(level, tx, ty)) {
        if (chompa.dx != 0 && chompa.x % 32 == 16)
            movex = false;
        if (chompa.dy != 0 && chompa.y % 32 == 16)
            movey = false;
    }
    chompa.ox = chompa.x;
    chompa.oy = chompa.y;
    if (movex)
        chompa.x += chompa.dx * MOVE_PIXELS;
    if (movey)
        chompa.y += chompa.dy * MOVE_PIXELS;
    // the cell is taken before the wrap: in the strip it reads 23 (right, bottom) or 0 (left, top)
    chompa.map.x = (uint8_t)(chompa.x / TILE_SIZE);
    chompa.map.y = (uint8_t)(chompa.y / TILE_SIZE);

    wrap_centre(chompa.x, chompa.y);
    setting.pan = chompa.x / PAN_RATIO - PAN_CENTRE;
}

void wrap_centre(int &x, int &y)
{
    if (x > WRAP_FAR_X)
        x = WRAP_NEAR;
    else if (x < WRAP_NEAR)
        x = WRAP_FAR_X;
    if (y > WRAP_FAR_Y)
        y = WRAP_NEAR;
    else if (y < WRAP_NEAR)
        y = WRAP_FAR_Y;
}

static bool usable_teleport(MAP t)
{
    return t.x < MAPX && t.y < MAPY;
}

// Chompa must step off both teleport cells before it can be sent again. A level with one usable
// teleport cell has nowhere to send it: the lone cell is plain floor.
static void teleport_rule(int tx, int ty)
{
    bool telecheck[2] = {false, false};
    for (int i = 0; i < 2; i++) {
        const MAP here = level->teleport[i];
        const MAP there = level->teleport[1 - i];
        if (tx != here.x || ty != here.y)
            continue;
        if (!usable_teleport(there))
            continue;
        if (!just_teleported) {
            chompa.map = there;
            chompa.x = chompa.ox = TILE_SIZE * there.x + 16;
            chompa.y = chompa.oy = TILE_SIZE * there.y + 16;
            cue_sound(SOUND_TELEPORT, setting.pan);
            setting.pan = chompa.x / PAN_RATIO - PAN_CENTRE;
            just_teleported = true;
        }
        telecheck[i] = true;
    }
    if (!telecheck[0] && !telecheck[1])
        just_teleported = false;
}

// The mouth changes at most once per img_delay redraw ticks, and only while Chompa moves.
static void animate(int64_t now)
{
    // a lost Chompa shows the death animation's frames, which the mouth cycle must not move on
    if (chompa.dead)
        return;
    if (chompa.x == chompa.ox && chompa.y == chompa.oy)
        chompa.cntr = (int)now;
    if (now - chompa.cntr >= chompa.img_delay) {
        chompa.cur_img += chompa.inc;
        chompa.cntr = (int)now;
    }
    if (chompa.cur_img == 3)
        chompa.inc = -1;
    else if (chompa.cur_img == 0)
        chompa.inc = 1;
}

// ---------------------------------------------------------------- the step

void chompa_step(int cplayer, const PLAY_INPUT &input, int64_t now)
{
    PLAYER &p = player[cplayer];

    // run mode costs energy for every step actually run faster than without it; from 2 it goes
    // to -2 and ends
    const bool running = chompa.fast && chompa_rate() > chompa.ts;
    if (running && p.energy > 0 && (chompa.x != chompa.ox || chompa.y != chompa.oy))
        add_energy(-4, cplayer);
    if (chompa.fast && p.energy <= 0) {
        chompa.fast = false;
        cue_chompa_rate();
    }

    turn(input.direction);
    move_and_wrap();

    if (input.fire)
        activate_bullet();
    if (bullet.state == ACTIVE)
        move_bullet(cplayer, now);

    const int tx = chompa.map.x, ty = chompa.map.y;
    if (tx < MAPX && ty < MAPY) {
        const TILE &cell = level->map[ty][tx];
        if (cell.is_pill && cell.tile != 0)
            eat_pill(tx, ty, cplayer, now);
        else if (tx == level->pickup.x && ty == level->pickup.y)
            collect_item(cplayer, now);
        else
            teleport_rule(tx, ty);
    }

    check_extra_life(cplayer, now);
    animate(now);
}
