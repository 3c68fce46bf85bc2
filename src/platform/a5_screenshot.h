// Screenshots: the current picture saved as a time-stamped PNG file on disk.
#pragma once

// Saves the current target bitmap as "<gamename>_YYYYMMDD_HHMMSS.png"; true if it was written.
bool a5_screenshot(const char *gamename);
