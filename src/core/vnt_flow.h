// The game flow from the main menu through turns and levels to game over. Never returns.
#pragma once

void game_flow();
