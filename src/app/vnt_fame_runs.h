// The runs of the Hall of Fame's entries: kept, checked and watched by the game.
#pragma once

// From now on every entry a game makes keeps its run, and the table plays the ones it has.
void keep_fame_runs();
