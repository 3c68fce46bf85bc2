// Small mazes and a clock moved by hand for the play-rule tests, which run without Allegro.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "vnt_main.h"
#include "vnt_play.h"

// Builds a maze from text rows: '#' wall, '.' pill, 'o' power pill, anything else floor. Rows and
// columns the text leaves out are walls. The pill count is the pills drawn.
inline LEVEL make_level(const std::vector<std::string> &rows)
{
    LEVEL lv{};
    std::memcpy(lv.map_id, "Kelpo", 6);
    lv.map_ver = 3;
    lv.teleport[0] = {99, 99};
    lv.teleport[1] = {99, 99};
    lv.pickup = {99, 99};
    for (int y = 0; y < MAPY; y++) {
        for (int x = 0; x < MAPX; x++) {
            char c = (y < (int)rows.size() && x < (int)rows[y].size()) ? rows[y][x] : '#';
            TILE &t = lv.map[y][x];
            if (c == '#') {
                t.tile = 16;
            } else if (c == '.' || c == 'o') {
                t.tile = c == 'o' ? 9 : 1;
                t.is_pill = true;
                t.is_powerpill = c == 'o';
                lv.pills++;
            }
        }
    }
    return lv;
}

// A maze of walls with the listed rows opened as floor from edge to edge.
inline std::vector<std::string> open_rows(std::initializer_list<int> open)
{
    std::vector<std::string> rows(MAPY, std::string(MAPX, '#'));
    for (int r : open)
        rows[r] = std::string(MAPX, ' ');
    return rows;
}

// Every rule takes the redraw count of its step as its clock; the tests move it by hand, and steer
// Chompa through `input` as the frame loop does with the keys.
class PlayTest : public ::testing::Test {
protected:
    int64_t play_clock = 0;
    PLAY_INPUT input = NO_INPUT;

    void SetUp() override
    {
        setting = SETTING{};
        setting.sound_on = false;
        play_clock = 0;
        input = NO_INPUT;
        cues = CUES{};
        init_chompa();
        init_ghosts();
        init_player();
        init_variables();
        chompa.dead = false;
        player[0].lives = 3;
        hiscore = 0;
        skip_level = false;
        redraw = true;
        just_teleported = false;
        backplay = 0;
        bullet.state = INACTIVE;
        pickup.active = INACTIVE;
        tool.active = INACTIVE;
        // ghosts out of the way, standing in walls, unless a test places them
        for (int i = 0; i < 4; i++)
            park_ghost(i);
        use_level(make_level(open_rows({8})));
    }

    void use_level(const LEVEL &lv)
    {
        player[0].level = lv;
        level = &player[0].level;
        pitch = lv.pills ? 1.0f / lv.pills : 1.0f;
    }

    void set_clock(int64_t ticks) { play_clock = ticks; }
    void advance_clock(int64_t ticks) { play_clock += ticks; }

    // Chompa's centre on the centre of cell (x, y), heading (dx, dy).
    static void place_chompa(int x, int y, int dx, int dy)
    {
        chompa.map = {(uint8_t)x, (uint8_t)y};
        chompa.x = chompa.ox = 32 * x + 16;
        chompa.y = chompa.oy = 32 * y + 16;
        chompa.dx = dx;
        chompa.dy = dy;
    }

    // Ghost i on the corner of cell (x, y), heading (dx, dy).
    static void place_ghost(int i, int x, int y, int dx, int dy)
    {
        GHOST &g = ghost[i];
        g.map = {(uint8_t)x, (uint8_t)y};
        g.spawn = g.map;
        g.x = g.ox = 32 * x;
        g.y = g.oy = 32 * y;
        g.dx = dx;
        g.dy = dy;
        g.dead = g.scared = g.frozen = false;
    }

    // A ghost that takes no part: eyes frozen in the wrap strip's far corner, where no way is
    // chosen (no random number is drawn), nothing moves and nothing touches.
    static void park_ghost(int i)
    {
        GHOST &g = ghost[i];
        g.x = g.ox = 744;
        g.y = g.oy = 552;
        g.map = {23, 17};
        g.spawn = {22, 16};
        g.dx = g.dy = 0;
        g.frozen = true;
        g.dead = true;
    }
};
