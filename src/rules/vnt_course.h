// The course of a game, as the rules alone decide it: the game clock stepping play, the input
// record the rules see, the commands of the test mode, and the flow from level start to game over.
// The game and the headless replay player run the same functions; the game adds the pictures,
// the sounds and the waits in between.
#pragma once

#include <cstdint>

#include "vnt_clock.h"
#include "vnt_map.h"
#include "vnt_play_input.h"

// Ways out of the play of a level attempt.
#define LOOP_DONE 1       // the level has ended (`done`)
#define LOOP_DEAD 2       // Chompa was lost
#define LOOP_ABANDON 3    // the game was left with Exit in the in-game menu, on the banner or in play

extern bool done;              // play of the level has stopped: it ended (the rules cued it), a
                               // test-mode key ended it, or the game was left
extern PLAY_INPUT play_input;  // what the player asks of Chompa, as the rules see it

// ---------------------------------------------------------------- what the app hooks in
// What a caught Chompa goes through once its step is over: lose_life (nothing shown) unless the
// game sets the death sequence, whose rules are the same.
extern void (*death_sequence)(int cplayer);
// Loads the level file that player `cplayer`'s level start needs into `level` (choose_level);
// false when no playable file was found. The game reports the failure; a replay stops.
extern bool (*load_level)(int cplayer);
// Plays the sounds and the background loop that one step cued (nothing by default: the cues are
// dropped).
extern void (*play_step_cues)();

// What a replay records, as it happens: every input record and command at its clock instant. Set
// by the recorder; null when nothing records.
struct PLAY_RECORDER {
    void (*input)(int64_t instant, const PLAY_INPUT &input);
    void (*command)(int64_t instant, int command, int arg);
    void (*play)(int64_t instant, const PLAY_INPUT &input);  // play of an attempt begins
    void (*level)(int cplayer);                               // a level file was loaded
};
extern const PLAY_RECORDER *recorder;
// Runs after every Chompa step once its cues are settled (a replay's trace); null for none.
extern void (*step_watch)();

// Where the course of the game stands: a replay cut short (the window closed) ends at the stage
// where the game stood.
enum COURSE_STAGE {
    STAGE_OVER = 0,      // no game under way: it is over
    STAGE_BANNER = 1,    // a level attempt has begun: its banner is shown
    STAGE_PLAY = 2,      // play of the attempt runs
    STAGE_SETTLING = 3,  // play has stopped: the death or the level's end is shown, not yet settled
    STAGE_BETWEEN = 4,   // the attempt is settled; the next one has not begun
};
extern int course_stage;

// ---------------------------------------------------------------- commands
// What the player can do to the game besides steering. The test-mode commands come only from the
// test-mode keys, which do nothing while "testbed" is off.
enum PLAY_COMMAND {
    COMMAND_HEADING = 1,  // the key that dismissed the level banner gives Chompa its first heading (arg: way)
    COMMAND_LEAVE,        // Exit in the in-game menu: every player's game ends at once
    COMMAND_FRIGHTEN,     // test mode: every ghost that is not eyes turns blue
    COMMAND_FAST_ON,      // test mode: fast mode on
    COMMAND_FAST_OFF,     // test mode: fast mode off
    COMMAND_ENERGY,       // test mode: full run energy
    COMMAND_GOD_ON,       // test mode: no ghost catches Chompa
    COMMAND_GOD_OFF,
    COMMAND_LIVES,        // test mode: five lives
    COMMAND_END_LEVEL,    // test mode: the level ends at once
    COMMAND_FORCE_TOOL,   // test mode: the next tool put out is of kind arg
    COMMAND_LAST = COMMAND_FORCE_TOOL
};

// Gives the rules a new input record at the clock's present instant; a change of the run key
// starts or ends run mode at once.
void give_input(int cplayer, const PLAY_INPUT &input);
// Carries out `command` (with `arg`) for player `cplayer` at the clock's present instant.
void give_command(int cplayer, int command, int arg = 0);

// ---------------------------------------------------------------- play of one attempt
// Play of `cplayer`'s level attempt begins, with the input record `input`.
void begin_play(int cplayer, const PLAY_INPUT &input);
// Runs every step due up to clock instant `target`: at each instant the redraw tick first, then
// Chompa, then the ghosts. Play stops at the step that ends it (the level over, Chompa lost), and
// the clock stands there. `mover` steps Chompa in place of chompa_step (the attract demo). True
// while play goes on.
bool advance_play(int cplayer, int64_t target, void (*mover)(int64_t now) = nullptr);
// The rules of one redraw tick at redraw count `now`: items appear and expire, tool effects end,
// the freeze ends once no ghost is frozen, labels rise and fade, and normal speeds return the
// tick after the last tool's time bar went.
void redraw_rules(int cplayer, int64_t now);
// Applies what the rules asked for in the last step: a caught Chompa's death first, then the end
// of the level stops play (`done`), the new paces go to the clock, the keys are let go, and the
// sounds to play_step_cues; then the cues are empty again.
void settle_cues();
// The way out of play that the game's state gives once play has stopped.
int loop_way_out();

// ---------------------------------------------------------------- the flow over the player records
// A game of `players` players begins from `seed`: a new game gives each of them 3 lives (a loaded
// game keeps the lives it brought, and its generator, saved_random, when its file had one),
// Chompa, the ghosts and the clock start afresh.
void begin_game(int players, uint64_t seed);
// Gives each of the first `players` players of a new game 3 lives; the rest never get a turn.
void new_game(int players);
// Chompa and the ghosts as a game starts, with the step paces at their rates: a game left while
// SPEED or GLUE was in force must not hand its paces to the next one.
void start_paces();
// The player whose turn it is after `cplayer` lost Chompa: the next one after it that has lives,
// going round the four; `cplayer` again when nobody else has any.
int next_player(int cplayer);
// True when the level start of `cplayer` loads a level file; false for a resume after a lost life
// and for a loaded saved game, which brings its whole maze.
bool level_needs_load(int cplayer);
// Readies pickups, tools, Chompa and the ghosts for the start of play of `cplayer`'s maze at
// redraw count `now`.
void place_actors(int cplayer, int64_t now);
// The level start of `cplayer` has been shown: a numbered level becomes the one to resume, while a
// bonus level leaves the number of the level it interrupted.
void level_started(int cplayer);
// How reading a level file went.
enum LEVEL_READ { LEVEL_READ_OK, LEVEL_READ_MISSING, LEVEL_READ_DAMAGED };
// Reads level file `name` into `lp`: from the folder "Custom" when `custom`, else from the pack.
typedef LEVEL_READ (*LEVEL_READER)(LEVEL *lp, const char *name, bool custom);
// Chooses and reads the level file of player `cplayer`'s level start into `level`: the bonus level,
// or the numbered level (a validated custom one when custom levels are on, else the stock one); past
// the last level the player goes round to level 1 (`wrap`). `announce`, when given, hears the file
// name before it is read. On a failure, the file that failed is in `failed`.
#define LEVEL_NAME_SIZE 32  // bytes of a level file name: "level001.vnt", "bonus001.vnt"
LEVEL_READ choose_level(int cplayer, LEVEL_READER read, void (*announce)(const char *name), char (&failed)[LEVEL_NAME_SIZE]);
// What begin_attempt did.
#define ATTEMPT_RESUMED 0   // the maze as play left it
#define ATTEMPT_LOADED 1    // a level file was loaded: the game shows the maze growing
#define ATTEMPT_FAILED 2    // the level file could not be loaded
// The start of a level attempt: the turn passes on when Chompa was lost, the level file is loaded
// when the start needs one, the actors are placed. `cplayer` becomes the player whose turn it is.
int begin_attempt(int &cplayer);
// True when no player of the game has a life left.
bool no_lives_left();
// Settles a bonus level that has just ended for `cplayer`; true when it gave a life.
bool bonus_results(int cplayer);
// What an attempt at a level left, for the flow to act on.
#define SETTLED_NOTHING 0
#define SETTLED_NEW_LIFE 1     // a cleared bonus level gave a life
#define SETTLED_LEVEL_CLEAR 2  // the level (or bonus level) is over: the level completion follows
// Settles the attempt of `cplayer` that play left by `way` (LOOP_DONE, LOOP_DEAD or LOOP_ABANDON):
// whether the game is over, the bonus level's results, and whether the level is complete. A game
// left with Exit is over and is paid nothing.
int settle_attempt(int cplayer, int way);
// What a completed level leaves behind, after its flash: the next level number, items off,
// normal speeds, 10000 points and a dearer pickup.
void finish_level(int cplayer);
// Exit in the in-game menu: every player's game ends at once, without a level's reward.
void leave_game();

// A fingerprint of a maze as loaded: its cells, pills and start cells.
uint64_t level_fingerprint(const LEVEL &lv);
// A hash of everything that decides the rest of the game: the players with their mazes, Chompa,
// the ghosts, the items, the tools, the generator and the clock. Two runs of the same replay give
// the same hash at the same step on every machine.
uint64_t state_hash();
