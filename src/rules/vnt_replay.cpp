// Recording a game as a replay and playing one back through the rules alone.
#include "vnt_replay.h"

#include <cstdio>
#include <cstring>

#include "vnt_course.h"
#include "vnt_main.h"
#include "vnt_play.h"
#include "vnt_random.h"
#include "vnt_savegame.h"

bool (*read_replay_save)(const uint8_t *bytes, size_t size, std::string &why) = nullptr;

// The low three bits hold the way plus one, so that 0 can mean no way; 8 is run and 16 is fire.
// Left (2) with run becomes 3 + 8 = 11. Any direction outside 0 to 3 is stored as no way.
uint8_t code_input(const PLAY_INPUT &input)
{
    const int way = input.direction >= 0 && input.direction <= 3 ? input.direction + 1 : 0;
    return (uint8_t)(way | (input.run ? 8 : 0) | (input.fire ? 16 : 0));
}

// Undoes code_input(): 11 gives way 2 with run on. The unused way codes 5 to 7 read as no way,
// like 0.
PLAY_INPUT input_of_code(uint8_t code)
{
    PLAY_INPUT input;
    input.direction = (code & 7) >= 1 && (code & 7) <= 4 ? (code & 7) - 1 : -1;
    input.run = (code & 8) != 0;
    input.fire = (code & 16) != 0;
    return input;
}

// ---------------------------------------------------------------- recording

namespace {

REPLAY record;
bool record_on;

// Events beyond REPLAY_MAX_EVENTS are dropped, which bounds the memory a long game takes.
void push(int64_t instant, uint8_t kind, uint8_t a, uint8_t b)
{
    if (record.events.size() < REPLAY_MAX_EVENTS)
        record.events.push_back({instant, kind, a, b});
}

void record_input(int64_t instant, const PLAY_INPUT &input)
{
    push(instant, REPLAY_INPUT, code_input(input), 0);
}

void record_command(int64_t instant, int command, int arg)
{
    // Command and argument are kept as one byte each, so only values from 0 to 255 come back
    // unchanged.
    push(instant, REPLAY_COMMAND, (uint8_t)command, (uint8_t)arg);
}

void record_play(int64_t instant, const PLAY_INPUT &input)
{
    push(instant, REPLAY_PLAY, code_input(input), 0);
}

void record_level(int cplayer)
{
    const PLAYER &p = player[cplayer];
    REPLAY_LEVEL l;
    // A non-zero bonus_level takes precedence over clevel. playback_begin_attempt() forms the same
    // pair to compare with, so the two must change together.
    l.bonus = p.bonus_level != 0;
    l.number = (uint16_t)(p.bonus_level != 0 ? p.bonus_level : p.clevel);
    l.fingerprint = level_fingerprint(*level);
    if (record.levels.size() < REPLAY_MAX_LEVELS)
        record.levels.push_back(l);
}

// The entries are matched to the members of PLAY_RECORDER by position. The table lives as long as
// the program because `recorder` points at it during a recording.
const PLAY_RECORDER replay_recorder = {record_input, record_command, record_play, record_level};

// Brings a level count into 0 to 999: -1 becomes 0 and 1200 becomes 999.
uint16_t count16(int n)
{
    return (uint16_t)(n < 0 ? 0 : n > 999 ? 999 : n);
}

}  // namespace

void start_recording(uint64_t seed, int players, const uint8_t *saved_game, size_t saved_size,
                     const char *game_version)
{
    record = REPLAY{};
    std::snprintf(record.game_version, sizeof record.game_version, "%s", game_version);
    record.seed = seed;
    // The settings are copied as they stand now, so a caller must have put them in place before
    // this call.
    record.difficulty = (uint8_t)setting.difficulty;
    record.fast = setting.suicide != 0;
    record.user_levels = setting.user_levels;
    record.players = (uint8_t)players;
    record.pak_levels = count16(pak_level_count);
    record.custom_levels = count16(custom_level_count);
    record.highest_level = count16(highest_level);
    record.bonus_levels = count16(bonus_level_count);
    if (saved_game && saved_size <= REPLAY_MAX_SAVE)
        record.saved_game.assign(saved_game, saved_game + saved_size);
    record.events.reserve(4096);
    record_on = true;
    // The hook is set last, when the record is filled in and ready to take events.
    recorder = &replay_recorder;
}

void begin_recorded_game(int players, uint64_t seed, const char *game_version)
{
    std::vector<uint8_t> saved;
    // The state is encoded before begin_game() runs, since the replay needs it as it was loaded.
    // For a new game the vector stays empty and a null pointer goes to start_recording().
    if (game_loaded)
        saved = encode_savegame(&player[0], &player[0].level, saved_random);
    begin_game(players, seed);
    start_recording(seed, players, game_loaded ? saved.data() : nullptr, saved.size(), game_version);
}

bool recording()
{
    return record_on;
}

void stop_recording(REPLAY &out)
{
    // The instant, hash and stage are what playback measures itself against, so they are read
    // before anything is handed over. A finished game is stored as STAGE_OVER whatever
    // course_stage says; cut_here() relies on that.
    record.end_instant = game_time.now;
    record.end_hash = state_hash();
    record.end_stage = (uint8_t)(game_over ? STAGE_OVER : course_stage);
    recorder = nullptr;
    record_on = false;
    out = std::move(record);
    // A moved-from record has unspecified contents, so it is replaced by an empty one.
    record = REPLAY{};
}

// ---------------------------------------------------------------- playing back

namespace {

// Returns false so that a caller can fail and return in one statement. A non-empty `why` is what
// play_back() takes as the sign of failure.
bool fail(PLAYBACK &pb, const char *text)
{
    pb.why = text;
    pb.in_play = false;
    return false;
}

// REPLAY_PLAY is not handled here: it separates the banner from play, and both callers test for it
// themselves.
void give_event(PLAYBACK &pb, const REPLAY_EVENT &e)
{
    if (e.kind == REPLAY_INPUT)
        give_input(pb.cplayer, input_of_code(e.a));
    else if (e.kind == REPLAY_COMMAND)
        give_command(pb.cplayer, e.a, e.b);
}

}  // namespace

bool begin_playback(PLAYBACK &pb, const REPLAY &r)
{
    pb = PLAYBACK{};
    // Only the address is kept, so the replay must outlive the playback.
    pb.replay = &r;
    recorder = nullptr;  // a replay is never recorded again
    setting.difficulty = r.difficulty;
    setting.suicide = r.fast;
    setting.user_levels = r.user_levels != 0;
    // The recorded counts replace the local ones so that the flow works with the catalogue the
    // recording had. Level files that differ are found later by their fingerprint.
    pak_level_count = r.pak_levels;
    custom_level_count = r.custom_levels;
    highest_level = r.highest_level;
    bonus_level_count = r.bonus_levels;
    init_player();
    init_variables();
    chompa.dead = false;
    game_loaded = false;
    hiscore = 0;
    // The saved game is read after init_player(), which would otherwise undo it, and before
    // begin_game(), which starts from it.
    if (!r.saved_game.empty()) {
        std::string why;
        if (!read_replay_save || !read_replay_save(r.saved_game.data(), r.saved_game.size(), why)) {
            pb.why = "The saved game this replay starts from cannot be read" + (why.empty() ? std::string() : ": " + why) + ".";
            return false;
        }
        game_loaded = true;
    }
    begin_game(r.players, r.seed);
    return true;
}

int playback_begin_attempt(PLAYBACK &pb)
{
    const REPLAY &r = *pb.replay;
    const int got = begin_attempt(pb.cplayer);
    const PLAYER &p = player[pb.cplayer];
    const bool bonus = p.bonus_level != 0;
    const int number = bonus ? p.bonus_level : p.clevel;
    char text[160];
    if (got == ATTEMPT_FAILED) {
        std::snprintf(text, sizeof text, "This replay needs a %slevel file that is not here (%slevel %d).",
                      bonus ? "bonus " : "", bonus ? "bonus " : "", number);
        fail(pb, text);
        return ATTEMPT_FAILED;
    }
    // Only a level that was loaded uses up an entry of the list. A resumed attempt leaves
    // next_level alone, as its level was compared when it was loaded.
    if (got == ATTEMPT_LOADED) {
        if (pb.next_level >= r.levels.size()) {
            fail(pb, "This replay does not follow the game: the game loads a level the recording never reached.");
            return ATTEMPT_FAILED;
        }
        const REPLAY_LEVEL &l = r.levels[pb.next_level++];
        if (l.bonus != bonus || l.number != number) {
            std::snprintf(text, sizeof text,
                          "This replay does not follow the game: %slevel %d was recorded here, %slevel %d is played.",
                          l.bonus ? "bonus " : "", l.number, bonus ? "bonus " : "", number);
            fail(pb, text);
            return ATTEMPT_FAILED;
        }
        if (l.fingerprint != level_fingerprint(*level)) {
            std::snprintf(text, sizeof text, "This replay was recorded with other level files (%slevel %d differs).",
                          bonus ? "bonus " : "", number);
            fail(pb, text);
            return ATTEMPT_FAILED;
        }
    }
    level_started(pb.cplayer);

    // the banner: its key, or Exit from the in-game menu opened on it
    while (pb.next_event < r.events.size() && !game_over) {
        const REPLAY_EVENT &e = r.events[pb.next_event++];
        if (e.kind == REPLAY_PLAY) {
            begin_play(pb.cplayer, input_of_code(e.a));
            pb.in_play = true;
            break;
        }
        give_event(pb, e);
    }
    return got;
}

bool playback_advance(PLAYBACK &pb, int64_t target)
{
    const REPLAY &r = *pb.replay;
    if (!pb.in_play)
        return false;
    // The rules run up to each event's instant before the event is given. With events at 100 and
    // 400 and a target of 500, play advances to 100, then 400, then 500.
    while (pb.next_event < r.events.size() && r.events[pb.next_event].instant <= target) {
        const REPLAY_EVENT &e = r.events[pb.next_event];
        // When play ends on the way, the event is not used up and remains for the next banner.
        if (!advance_play(pb.cplayer, e.instant)) {
            pb.in_play = false;
            return false;
        }
        if (e.kind == REPLAY_PLAY)
            return fail(pb, "This replay does not follow the game: play of a level goes on where the recording "
                            "had started the next one.");
        // The event counts as given before it takes effect, so an event that ends play is not
        // given a second time.
        pb.next_event++;
        give_event(pb, e);
        if (done || chompa.dead) {
            pb.in_play = false;
            return false;
        }
    }
    if (!advance_play(pb.cplayer, target)) {
        pb.in_play = false;
        return false;
    }
    return true;
}

void playback_end_attempt(PLAYBACK &pb)
{
    pb.in_play = false;
    // The result is a set of bits, so level completion is tested with a mask. record_script()
    // settles its attempts by the same calls in the same order.
    const int settled = settle_attempt(pb.cplayer, loop_way_out());
    if (settled & SETTLED_LEVEL_CLEAR)
        finish_level(pb.cplayer);
}

bool playback_at_end(const PLAYBACK &pb)
{
    return pb.next_event >= pb.replay->events.size() && game_time.now >= pb.replay->end_instant;
}

// True when the recording was cut short here: no input left, the clock at its end, and the game
// at the stage where it stood when the window was closed.
static bool cut_here(const PLAYBACK &pb)
{
    // A recording that ran to game over never counts as cut short. The stage must agree too,
    // because the clock alone cannot tell play from a banner at the same instant.
    return pb.replay->end_stage != STAGE_OVER && playback_at_end(pb) && course_stage == pb.replay->end_stage;
}

PLAYBACK_END play_back(PLAYBACK &pb, void (*watch)())
{
    const REPLAY &r = *pb.replay;
    // The caller's watch is put back at the end; every way out of the loop below is a break, so
    // that line is reached.
    void (*const watch_before)() = step_watch;
    step_watch = watch;
    PLAYBACK_END end = PLAYBACK_GAME_OVER;
    while (!game_over) {
        // Tested before the next attempt starts, since the recording may have stopped between two
        // attempts.
        if (cut_here(pb)) {
            end = PLAYBACK_REPLAY_ENDED;
            break;
        }
        if (playback_begin_attempt(pb) == ATTEMPT_FAILED) {
            end = PLAYBACK_FAILED;
            break;
        }
        if (!pb.in_play && !game_over) {
            // the recording stopped on a level banner
            end = cut_here(pb) ? PLAYBACK_REPLAY_ENDED : PLAYBACK_FAILED;
            if (end == PLAYBACK_FAILED)
                pb.why = "This replay is cut short: it stops on a level banner where the game did not.";
            break;
        }
        bool cut = false;
        while (pb.in_play) {
            // Play goes from event to event, and after the last one to the end of the recording.
            const int64_t target = pb.next_event < r.events.size() ? r.events[pb.next_event].instant : r.end_instant;
            const bool going = playback_advance(pb, target);
            // A playback that has failed is not taken for a recording that was cut, even if clock
            // and stage happen to agree.
            if ((going || pb.why.empty()) && cut_here(pb)) {
                cut = true;
                break;
            }
            // Without this the loop would not end: no event is left, and the target would stay at
            // an instant the clock has already reached.
            if (going && playback_at_end(pb)) {
                pb.why = "This replay is cut short: it stops in play where the game did not.";
                break;
            }
        }
        if (cut) {
            end = PLAYBACK_REPLAY_ENDED;
            break;
        }
        if (!pb.why.empty()) {
            end = PLAYBACK_FAILED;
            break;
        }
        playback_end_attempt(pb);
    }
    // The loop also ends through game_over, so a recording closed at this very stage is recognised
    // once more here.
    if (end == PLAYBACK_GAME_OVER && cut_here(pb))
        end = PLAYBACK_REPLAY_ENDED;
    step_watch = watch_before;
    return end;
}
