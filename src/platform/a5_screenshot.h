// Screenshots: the current picture saved as a time-stamped PNG file on disk.
#pragma once

// Saves the current target bitmap as "<gamename>_YYYYMMDD_HHMMSS.png" ("..._2.png" and on for more
// within the same second); true if it was written. A picture that cannot be written is said on
// standard output and to the player (tell_player).
bool a5_screenshot(const char *gamename);
