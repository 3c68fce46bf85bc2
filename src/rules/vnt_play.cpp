// Play state shared by the frame loop, the play rules and the game flow; the walkable cell and
// Chompa's pace, which every rule asks for.
#include "vnt_play.h"

#include "vnt_main.h"

bool redraw;
double start_time;
bool just_teleported;
float pitch = 1.0f;
int backplay;
bool skip_level;

bool open_cell(const LEVEL *lp, int x, int y)
{
    if (x < 0 || x >= MAPX || y < 0 || y >= MAPY)
        return true;
    const TILE &t = lp->map[y][x];
    return t.tile == 0 || t.is_pill;
}

double chompa_rate()
{
    // running and the SPEED tool each give one and a half times the normal pace; together they
    // give no more, so Ctrl adds nothing while SPEED is in force
    const double run = 1.5 * TIMER_SPEED * (setting.suicide + 1);
    if (chompa.fast && run > chompa.ts)
        return run;
    return chompa.ts;
}

void cue_chompa_rate()
{
    cues.chompa_pace = chompa_rate();
}

void steer_run(const PLAY_INPUT &input, int cplayer)
{
    const bool fast = input.run && player[cplayer].energy > 0;
    if (fast != chompa.fast) {
        chompa.fast = fast;
        cue_chompa_rate();
    }
}
