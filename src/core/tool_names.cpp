/*
 * Holds the text table for the tools; kinds count from 1, so kind 10 reads entry 9, "Freeze".
 */
#include "tool_names.h"

const char *const TOOL_NAMES[25] = {
    "Random",  "Shields",  "Present", "Blue diamond", "Pink diamond", "Bonus level", "Points x2",
    "Points x5", "Points x7", "Freeze", "Puzzle", "Precious ring", "Gold leaf", "Dynamite", "Jump",
    "Letter E", "Letter X", "Letter T", "Letter R", "Letter A", "Gun", "Glue", "Speed", "Time",
    "Skull",
};
