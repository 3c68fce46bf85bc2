// Play state shared by the frame loop, the play rules and the game flow.
#include "vnt_play.h"

bool fire_held;
int direction = -1;
bool redraw;
double start_time;
bool just_teleported;
float pitch = 1.0f;
int backplay;
bool skip_level;
int64_t play_clock;
