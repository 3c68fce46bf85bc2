// Scoring: pills, points, floating labels, run energy and extra lives.
#include "vnt_random.h"
#include "vnt_pills.h"

#include <cstdlib>

#include "vnt_callout.h"
#include "vnt_main.h"
#include "vnt_play.h"

// ---------------------------------------------------------------- points

void add_points(uint32_t points, bool isapill, bool isappill, bool isfloat, int cplayer, int64_t now)
{
    bool label = isfloat;
    if (isapill) {
        // the treasure tools change what a plain pill is worth; power pills keep their 1000
        SOUND sound = SOUND_PILL;
        if (tool_inuse[PRESENT]) {
            // The draw gives 1000 to 4999 for a non-negative rules_rand(). It is made only while
            // PRESENT is in force; drawing at other times would shift the numbers every later rule
            // gets and break replays.
            points = rules_rand() % 4000 + 1000;
            label = true;
        } else if (tool_inuse[BLUE_DIAMOND]) {
            points = 1000;
            sound = SOUND_DIAMOND;
            label = true;
        } else if (tool_inuse[PINK_DIAMOND]) {
            points = 2000;
            sound = SOUND_DIAMOND;
            label = true;
        }
        cue_sound(sound, setting.pan);
    }
    // This count is what eat_pill() tests for the end of the level, and it never steps below 0.
    if ((isapill || isappill) && level->pills > 0)
        level->pills -= 1;
    // Only one multiplier applies, the first in force in this order, and it works on the value the
    // tools above have set: a pill worth 1000 under BLUE_DIAMOND gives 5000 with TIMES5.
    if (tool_inuse[TIMES2]) {
        points *= 2;
        label = true;
    } else if (tool_inuse[TIMES5]) {
        points *= 5;
        label = true;
    } else if (tool_inuse[TIMES7]) {
        points *= 7;
        label = true;
    }
    player[cplayer].score += points;
    // the label shows the multiplied value and always rises from Chompa, whatever was eaten
    if (label)
        float_points(points, chompa.x, chompa.y, now);
}

void float_points(uint32_t value, int x, int y, int64_t now)
{
    // A value of 0 marks a free slot. `moved` is not set here: advance_label() puts it back to 0
    // when it frees the slot.
    for (FPOINT &p : point) {
        if (p.value == 0) {
            p.value = value;
            p.x = x;
            p.y = y;
            p.counter = now;
            p.colour = 1.0f;
            return;
        }
    }
}

bool advance_label(int i, int64_t now)
{
    FPOINT &p = point[i];
    if (p.value == 0)
        return false;
    // One call moves the label by one step at most, however late it comes. With move at 40, step
    // 10 leaves colour at 0.75, and step 40 frees the slot.
    if (now - p.counter >= p.delay) {
        p.moved += 1;
        p.y -= 2;
        p.colour = 1.0f - (float)p.moved / (float)p.move;
        if (p.moved >= p.move) {
            p.value = 0;
            p.moved = 0;
        }
        p.counter = now;
    }
    return p.value != 0;
}

void add_energy(int energy, int cplayer)
{
    player[cplayer].energy += energy;
}

// ---------------------------------------------------------------- pills

void eat_pill(int x, int y, int cplayer, int64_t now)
{
    TILE &cell = level->map[y][x];
    // With is_pill cleared, chompa_step() does not eat this cell again and open_cell() sees plain
    // floor.
    cell.tile = 0;
    cell.is_pill = false;
    if (cell.is_powerpill) {
        cue_sound(SOUND_POWER_PILL, setting.pan);
        add_points(1000, false, true, false, cplayer, now);
        add_energy(50, cplayer);
        ghostscore = 500;
        cell.is_powerpill = false;
        for (GHOST &g : ghost) {
            if (!g.dead) {
                g.scared = true;
                // A ghost that is already scared starts its time over.
                g.stimer = 0;
            }
        }
    } else {
        add_points(100, true, false, false, cplayer, now);
        add_energy(10, cplayer);
    }
    // The limit is applied here because add_energy() has none.
    if (player[cplayer].energy > MAX_ENERGY)
        player[cplayer].energy = MAX_ENERGY;
    if (level->pills == 0)
        cue_level_over();
}

// ---------------------------------------------------------------- extra lives

void check_extra_life(int cplayer, int64_t now)
{
    PLAYER &p = player[cplayer];
    // every 200000 mark passed since the last step counts; with 5 lives it passes unrewarded
    if (p.oldscore != 0 && p.score != 0 && p.oldscore / NEW_LIFE_SCORE != p.score / NEW_LIFE_SCORE) {
        if (p.lives <= MAX_LIVES - 1) {
            p.lives += 1;
            cue_sound(SOUND_NEW_LIFE, 0.0f);
            call_out("EXTRA LIFE!", chompa.x, chompa.y - TILE_SIZE, now);
        }
    }
    if (p.score > hiscore)
        hiscore = p.score;
    // This must follow the comparison above: 199900 and 200900 give the quotients 0 and 1, but an
    // oldscore taken too early would equal the score and no mark would ever show.
    p.oldscore = p.score;
    // the full word waits in `extra` until there is room for the life
    if (p.extra == 0x1F && p.lives <= MAX_LIVES - 1) {
        // The lives are tested after the score's life was added, so with 4 lives and both rewards
        // due the score takes the last place and the word waits.
        p.lives += 1;
        p.extra = 0;
        cue_sound(SOUND_NEW_LIFE, 0.0f);
        call_out("EXTRA LIFE!", chompa.x, chompa.y - TILE_SIZE, now);
    }
}
