// A game played from a script instead of a player's hands, and recorded as a replay: the test
// replays and the replay benchmark are made this way. The same flow and steps as the game run; the
// path search steers Chompa as in the attract demo, and the script gives the rest at its instants.
//
// A script is lines of words ('#' starts a comment):
//   seed N | players N | difficulty N | fast 0/1 | custom 0/1    the start (before any "at")
//   steer bot | steer items | steer none    the path search steers Chompa to the nearest safe pill
//                              (items: to an item on the pickup cell first), or nothing steers
//   at SECONDS WHAT            from that instant of the game clock on (seconds of play, rising):
//        way up|down|left|right|none    run on|off    fire on|off
//        god on|off   frighten   energy   lives   fast on|off   end_level   leave
//        force TOOL             the tools put out are TOOL (SHIELDS, GUN, BONUS, ...) until Chompa
//                               takes one
//   end SECONDS                the recording stops there, unless the game is over before
// The banner of every level start is left at once with no key.
#pragma once

#include <string>

#include "vnt_replay_file.h"

// Plays `script` and records it into `out` (the level catalogue and loader hooks as they are set);
// false with the line and the reason in `why` when the script cannot be read or a level cannot be
// loaded.
bool record_script(const std::string &script, REPLAY &out, std::string &why);
