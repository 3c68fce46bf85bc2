// Recording a game as a replay, and playing a replay back through the rules alone: the same
// flow and the same steps as the game, with nothing drawn, heard or waited for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "vnt_play_input.h"
#include "vnt_replay_file.h"

// The input record as one byte of a replay, and back.
uint8_t code_input(const PLAY_INPUT &input);
PLAY_INPUT input_of_code(uint8_t code);

// ---------------------------------------------------------------- recording
// Starts recording the game that begins with begin_game(players, seed): the settings and the level
// catalogue as they stand, and the saved game it was loaded from (null for a new game).
void start_recording(uint64_t seed, int players, const uint8_t *saved_game, size_t saved_size,
                     const char *game_version);
// A game of `players` players begins from `seed` (begin_game) and is recorded from its start: a
// loaded game from player 1's state as loaded, with the rules' generator as its file brought it,
// so that its replay starts where the game did.
void begin_recorded_game(int players, uint64_t seed, const char *game_version);
// True between start_recording and stop_recording.
bool recording();
// Ends the recording at the clock's present instant with the state hash there, and hands it over.
void stop_recording(REPLAY &out);

// ---------------------------------------------------------------- playing back
// Reads the saved game a replay starts from into player 0 (the game's own reader); false with the
// reason when it cannot. Without it, a replay of a loaded game cannot be played.
extern bool (*read_replay_save)(const uint8_t *bytes, size_t size, std::string &why);

enum PLAYBACK_END {
    PLAYBACK_GAME_OVER,     // the game ended, as it did when it was recorded
    PLAYBACK_REPLAY_ENDED,  // the recording stopped with the game still going (the window was closed)
    PLAYBACK_FAILED,        // the replay cannot be played here: `why` says why
};

// Where a replay being played back stands.
struct PLAYBACK {
    const REPLAY *replay = nullptr;
    size_t next_event = 0;   // the first event not yet given
    size_t next_level = 0;   // the first level of the replay's list not yet loaded
    int cplayer = 0;         // whose turn it is
    bool in_play = false;    // the banner was left: play of the attempt runs
    std::string why;         // what made the playback fail
};

// Sets the game up as the replay's start: its settings, level counts, players and saved game, the
// generator from its seed. False, with `pb.why`, when the saved game cannot be read. The settings
// it changes are the game's own: a caller that goes on with the game keeps a copy.
bool begin_playback(PLAYBACK &pb, const REPLAY &r);
// The level start of the next attempt, and the replay's input up to the start of play (the banner
// key, or Exit on the banner). ATTEMPT_LOADED, ATTEMPT_RESUMED, or ATTEMPT_FAILED with `pb.why`
// (the level file is missing or differs from the one recorded).
int playback_begin_attempt(PLAYBACK &pb);
// Plays on up to clock instant `target`, giving the replay's input at its instants; true while
// play of the attempt goes on. False also when the replay does not follow the game (`pb.why`).
bool playback_advance(PLAYBACK &pb, int64_t target);
// Settles the attempt that play has left: bonus results, level completion, game over.
void playback_end_attempt(PLAYBACK &pb);
// True when the replay has no input left and the clock stands at its end.
bool playback_at_end(const PLAYBACK &pb);
// Plays the whole replay, as fast as it goes. `watch`, when given, runs after every Chompa step.
PLAYBACK_END play_back(PLAYBACK &pb, void (*watch)() = nullptr);
