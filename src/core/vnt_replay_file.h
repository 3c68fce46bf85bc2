// Replay files ("Replays/last.vrp"): a game as its start and the input it was given at each
// instant of the game clock. Little-endian throughout; the reader trusts nothing.
//
//   offset  size  field
//   0       4     "VRPL"
//   4       2     format version (REPLAY_VERSION)
//   6       16    game version text, NUL-padded ("1.0.0")
//   22      8     seed of the rules' generator
//   30      1     difficulty 0..2
//   31      1     fast mode 0/1
//   32      1     custom levels on 0/1
//   33      1     players 1..4
//   34      8     stock levels, custom levels, highest level, bonus levels: 4 x u16
//   42      2     S: size of the saved game the game was loaded from (0: a new game)
//   44      S     the saved game's bytes
//   ..      2     L: levels loaded, in the order of play; each 11 bytes:
//                   u8 bonus (0 numbered level, 1 bonus level), u16 number, u64 fingerprint
//   ..      4     E: events; each: the units since the event before (unsigned LEB128, at most
//                   9 bytes), then a kind byte and its data:
//                   1 input: u8 way + 1 in bits 0-2, run bit 3, fire bit 4
//                   2 play of an attempt begins: u8 input, coded as above
//                   3 command: u8 command, u8 argument
//   ..      8     clock instant where the recording ended
//   ..      8     state hash there
//   ..      1     the stage of the game there: 0 over, 1 a level banner, 2 play, 3 play stopped but
//                 not yet settled, 4 between attempts (a recording cut short by a closed window)
//   ..      4     FNV-1a 32 of every byte before it
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#define REPLAY_MAGIC "VRPL"
#define REPLAY_VERSION 1           // the format this game writes and reads
#define REPLAY_FILE "Replays/last.vrp"
#define REPLAY_MAX_BYTES (4u << 20)  // no replay the game writes comes near this: a bigger file is refused
#define REPLAY_MAX_SAVE 65535u     // bytes of a saved game a replay may carry: what its 16-bit size holds
#define REPLAY_MAX_LEVELS 65535u
#define REPLAY_MAX_EVENTS (1u << 22)

enum REPLAY_EVENT_KIND {
    REPLAY_INPUT = 1,    // a new input record
    REPLAY_PLAY = 2,     // play of a level attempt begins (the banner was left)
    REPLAY_COMMAND = 3,  // a command (vnt_course.h)
};

struct REPLAY_EVENT {
    int64_t instant;  // clock units since the game began
    uint8_t kind;     // REPLAY_EVENT_KIND
    uint8_t a, b;     // input: the coded record; command: the command and its argument
};

struct REPLAY_LEVEL {
    uint8_t bonus;         // 1 for a bonus level
    uint16_t number;
    uint64_t fingerprint;  // of the maze as loaded (level_fingerprint)
};

struct REPLAY {
    int version = REPLAY_VERSION;
    char game_version[16] = {};
    uint64_t seed = 0;
    uint8_t difficulty = 0, fast = 0, user_levels = 0, players = 1;
    uint16_t pak_levels = 0, custom_levels = 0, highest_level = 0, bonus_levels = 0;
    std::vector<uint8_t> saved_game;
    std::vector<REPLAY_LEVEL> levels;
    std::vector<REPLAY_EVENT> events;
    int64_t end_instant = 0;
    uint64_t end_hash = 0;
    uint8_t end_stage = 0;  // COURSE_STAGE where the recording stopped: 0 when the game was over
};

// The bytes of `r` as a file.
std::vector<uint8_t> encode_replay(const REPLAY &r);
// Reads a replay file; false with one line for the player in `why` when the file is not one this
// game can play (damaged, cut short, of a newer format, values out of range).
bool decode_replay(const uint8_t *bytes, size_t size, REPLAY &r, std::string &why);
