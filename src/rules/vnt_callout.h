// Callouts: a short line naming what the player has just been given (a tool, a life), rising for
// two seconds from where it happened, and the news the next level banner carries (a bonus level
// cleared). Rules only: the play frame and the banner draw what is kept here.
#pragma once

#include <cstddef>
#include <cstdint>

#define CALLOUT_TIME 1000  // redraw ticks a callout is shown: 2 s
#define CALLOUT_RISE 40    // maze pixels it rises over that time

struct CALLOUT {
    char text[48];    // empty: nothing to show
    int x, y;         // maze pixels: centre of the text, top of the text when it appears
    int64_t start;    // redraw count at which it appeared
    int serial;       // counts callouts, so that the same text twice in a row still shows anew
};
extern CALLOUT callout;
extern char banner_news[64];  // one line for the next level banner; empty for none

// The callout text of tool `kind` (1..25): its help-page name in capitals ("x5" keeps its small
// x), with what to do where the tool needs the player, naming the key (`fire_key`, as the
// Controls page names it: "GUN: SPACE TO FIRE").
void tool_callout_text(int kind, const char *fire_key, char *text, size_t size);
// Shows `text` rising from maze pixel (x, y) from redraw count `now` on.
void call_out(const char *text, int x, int y, int64_t now);
// Names tool `kind`, just taken by player `cplayer`, above the pickup cell, with that player's keys.
void call_out_tool(int kind, int cplayer, int64_t now);
// No callout and no banner news (a new game).
void clear_callouts();
// Pixels the callout has risen at `now`, or -1 when there is none to show.
int callout_rise(int64_t now);
// Says on the next banner that a bonus level was cleared for `points`, with a life when `life`.
void announce_bonus_cleared(unsigned points, bool life);
