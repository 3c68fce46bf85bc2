// The names of the 25 tools, as the help pages print them and the play screen calls them out.
#pragma once

// Names in the order of the tool kinds RANDOM (1) to SKULL (25): tool k is TOOL_NAMES[k - 1].
extern const char *const TOOL_NAMES[25];
