// The recorded games of tests/replays, played headless through the rules and the flow: each ends
// with the scores, lives, levels and state hash it was recorded with, on every run, and does what
// its script says it covers (a level cleared, a life lost, the game over, a bonus level, turns
// passing, every tool it forces taken, the levels loaded and the attempts played in their order,
// a resumed maze as it was left, a ghost shot). A replay made with other level files is refused.
#include <gtest/gtest.h>

#include <allegro5/allegro.h>
#include <allegro5/allegro_physfs.h>
#include <physfs.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "vnt_course.h"
#include "vnt_level_file.h"
#include "vnt_main.h"
#include "vnt_replay.h"
#include "vnt_replay_file.h"
#include "vnt_random.h"
#include "vnt_savegame.h"
#include "vnt_scripted.h"

namespace fs = std::filesystem;

namespace {

// What a replay did, as seen after every Chompa step.
struct SEEN {
    std::set<int> taken;  // tool kinds taken on the pickup cell
    bool bonus_level = false, level_cleared = false, life_lost = false, turns = false;
    int first_level[4] = {0, 0, 0, 0};
    int lives[4] = {0, 0, 0, 0};
    int last_player = -1;
    bool tool_was_out = false;
    TOOLS tool_out = OFF;
    // a bonus level cleared: 50000 points and the level's 10000, a life, and the level after the
    // one the bonus interrupted
    bool bonus_paid = false;
    int in_bonus = 0, bonus_from = 0, lives_before = 0;
    uint32_t score_before = 0;
    // the course of the game: "load:P.L" (player P's level L loaded; "P.bN" a bonus level) and
    // "play:P" (play of an attempt of player P begins), in their order
    std::vector<std::string> course;
    // a cleared level paid less than the 10000 of its end
    bool clear_unpaid = false;
    int cleared = 0;
    uint32_t score[4] = {0, 0, 0, 0};
    int clevel[4] = {0, 0, 0, 0};
    // the pills each player's maze held at its last step, and whether it was loaded again since
    bool pill_left[4][MAPY][MAPX] = {};
    bool maze_seen[4] = {false, false, false, false};
    bool reloaded[4] = {false, false, false, false};
    int resumes = 0;          // turns that came back to a maze played before, without a load
    bool pill_back = false;   // a pill eaten before came back in a resumed maze
    int attempt_player = -1;  // whose attempt the last "play" began
    // a ghost that was neither blue nor eyes shot down by the gun, for points
    bool ghost_shot = false;
    bool ghost_was_chasing[4] = {false, false, false, false};
} seen;

int current_player()
{
    for (int i = 0; i < 4; i++)
        if (level == &player[i].level)
            return i;
    return -1;
}

void watch()
{
    const int c = current_player();
    if (c < 0)
        return;
    const PLAYER &p = player[c];
    if (seen.last_player >= 0 && seen.last_player != c)
        seen.turns = true;
    seen.last_player = c;
    if (p.bonus_level != 0) {
        seen.bonus_level = true;
        if (!seen.in_bonus) {
            seen.in_bonus = p.bonus_level;
            seen.bonus_from = p.oldlevel;
            seen.lives_before = p.lives;
        }
        seen.score_before = p.score;
    } else if (seen.in_bonus) {
        seen.in_bonus = 0;
        seen.bonus_paid |= p.score >= seen.score_before + 60000 && p.clevel == seen.bonus_from + 1 &&
                           p.lives == std::min(seen.lives_before + 1, (int)MAX_LIVES);
    }
    const uint32_t score_then = seen.score[c];
    // a level cleared (not a bonus level's end) pays its player at least the level's 10000
    if (seen.clevel[c] != 0 && p.clevel == seen.clevel[c] + 1 && p.bonus_level == 0 && !seen.in_bonus) {
        seen.cleared++;
        seen.clear_unpaid |= p.score < seen.score[c] + 10000;
    }
    seen.clevel[c] = p.clevel;
    seen.score[c] = p.score;
    // a maze played before and not loaded again holds no pill that was eaten in it
    if (seen.maze_seen[c] && !seen.reloaded[c]) {
        for (int y = 0; y < MAPY; y++)
            for (int x = 0; x < MAPX; x++)
                seen.pill_back |= p.level.map[y][x].is_pill && !seen.pill_left[c][y][x];
    }
    for (int y = 0; y < MAPY; y++)
        for (int x = 0; x < MAPX; x++)
            seen.pill_left[c][y][x] = p.level.map[y][x].is_pill;
    seen.maze_seen[c] = true;
    seen.reloaded[c] = false;
    // (a power pill eaten in this step may have let Chompa eat a ghost that was chasing)
    bool any_scared = false;
    for (const GHOST &g : ghost)
        any_scared |= g.scared && !g.dead;
    for (int g = 0; g < 4; g++) {
        if (seen.ghost_was_chasing[g] && ghost[g].dead && tool_inuse[GUN] && !any_scared && p.score >= score_then + 1000)
            seen.ghost_shot = true;
    }
    for (int g = 0; g < 4; g++)
        seen.ghost_was_chasing[g] = !ghost[g].dead && !ghost[g].scared;
    if (seen.first_level[c] == 0)
        seen.first_level[c] = p.clevel;
    if (p.clevel != seen.first_level[c])
        seen.level_cleared = true;
    if (p.lives < seen.lives[c])
        seen.life_lost = true;
    seen.lives[c] = p.lives;
    // a tool gone from the cell while Chompa stands on it was taken
    if (seen.tool_was_out && !tool.active && chompa.map.x == level->pickup.x && chompa.map.y == level->pickup.y)
        seen.taken.insert(seen.tool_out);
    seen.tool_was_out = tool.active;
    seen.tool_out = tool.current;
}

LEVEL_READ read_level(LEVEL *lp, const char *name, bool custom)
{
    const LEVEL_FILE got = load_level_file(lp, name, custom);
    return got == LEVEL_FILE_OK ? LEVEL_READ_OK : got == LEVEL_FILE_MISSING ? LEVEL_READ_MISSING : LEVEL_READ_DAMAGED;
}

bool load(int cplayer)
{
    char failed[LEVEL_NAME_SIZE];
    if (choose_level(cplayer, read_level, nullptr, failed) != LEVEL_READ_OK)
        return false;
    const PLAYER &p = player[cplayer];
    seen.course.push_back("load:" + std::to_string(cplayer + 1) + "." +
                          (p.bonus_level ? "b" + std::to_string(p.bonus_level) : std::to_string(p.clevel)));
    seen.reloaded[cplayer] = true;
    return true;
}

// The rules' hooks for a recorder, heard while a replay plays: where each attempt's play begins.
void heard_input(int64_t, const PLAY_INPUT &) {}
void heard_command(int64_t, int, int) {}
void heard_level(int) {}
void heard_play(int64_t, const PLAY_INPUT &)
{
    const int c = current_player();
    seen.course.push_back("play:" + std::to_string(c + 1));
    if (c >= 0 && seen.maze_seen[c] && !seen.reloaded[c])
        seen.resumes++;
}
const PLAY_RECORDER listener = {heard_input, heard_command, heard_play, heard_level};

// The words of a line after its first `skip` words.
std::vector<std::string> words_after(const std::string &line, int skip)
{
    std::istringstream in(line);
    std::vector<std::string> all;
    std::string w;
    while (in >> w)
        if (skip-- <= 0)
            all.push_back(w);
    return all;
}

std::string joined(const std::vector<std::string> &words)
{
    std::string s;
    for (const std::string &w : words)
        s += (s.empty() ? "" : " ") + w;
    return s;
}

// A replay's saved game read as the game and the headless player read one.
bool read_save(const uint8_t *bytes, size_t size, std::string &why)
{
    return decode_savegame(bytes, size, &player[0], why, nullptr, &saved_random);
}

std::string text_of(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// How a played replay ended, in the words of the headless player.
std::string ending(const REPLAY &r, PLAYBACK_END end)
{
    std::ostringstream s;
    for (int i = 0; i < r.players; i++)
        s << "player " << i + 1 << ": score " << player[i].score << ", lives " << player[i].lives << ", level "
          << player[i].clevel << "\n";
    char hash[40];
    std::snprintf(hash, sizeof hash, "state hash %016llx\n", (unsigned long long)state_hash());
    s << hash << (end == PLAYBACK_GAME_OVER ? "the game is over\n" : "the recording stopped with the game going on\n");
    return s.str();
}

class Replays : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const char *run = std::getenv("VANTOR_RUN_DIR");
        ASSERT_NE(run, nullptr) << "VANTOR_RUN_DIR names the folder with the built pack";
        ASSERT_TRUE(al_init());
        ASSERT_TRUE(PHYSFS_init("test_replays"));
        ASSERT_TRUE(PHYSFS_mount((std::string(run) + "/Vantor.pak").c_str(), "/", 1));
        al_set_physfs_file_interface();
        load_level = load;
        read_replay_save = read_save;
    }

    static std::vector<fs::path> replays()
    {
        std::vector<fs::path> found;
        for (const auto &e : fs::directory_iterator(fs::path(std::getenv("VANTOR_SOURCE_DIR")) / "tests/replays"))
            if (e.path().extension() == ".vrp")
                found.push_back(e.path());
        std::sort(found.begin(), found.end());
        return found;
    }

    static bool read(const fs::path &path, REPLAY &r)
    {
        const std::string bytes = text_of(path);
        std::string why;
        const bool ok = decode_replay((const uint8_t *)bytes.data(), bytes.size(), r, why);
        EXPECT_TRUE(ok) << path << ": " << why;
        return ok;
    }

    static PLAYBACK_END play(const REPLAY &r, PLAYBACK &pb)
    {
        seen = SEEN{};
        if (!begin_playback(pb, r))
            return PLAYBACK_FAILED;
        for (int i = 0; i < 4; i++)
            seen.lives[i] = player[i].lives;
        recorder = &listener;
        const PLAYBACK_END end = play_back(pb, watch);
        recorder = nullptr;
        return end;
    }
};

TEST_F(Replays, EachEndsAsRecordedAndCoversWhatItsScriptSays)
{
    const std::vector<fs::path> all = replays();
    ASSERT_GE(all.size(), 7u);
    std::set<int> forced_everywhere;
    bool fast = false;
    std::set<int> difficulties;
    for (const fs::path &path : all) {
        SCOPED_TRACE(path.filename().string());
        REPLAY r;
        if (!read(path, r))
            continue;
        PLAYBACK pb;
        const PLAYBACK_END end = play(r, pb);
        ASSERT_NE(end, PLAYBACK_FAILED) << pb.why;
        fs::path expected = path;
        expected.replace_extension(".expected");
        EXPECT_EQ(ending(r, end), text_of(expected));
        EXPECT_EQ(state_hash(), r.end_hash) << "the end the replay itself recorded";
        const SEEN first = seen;

        // the same again: nothing of the first run, of the look generator or of the sound setting
        // reaches the second
        next_random(look_random);
        setting.sound_on = !setting.sound_on;
        PLAYBACK again;
        EXPECT_EQ(play(r, again), end);
        EXPECT_EQ(ending(r, end), text_of(expected)) << "a second run";

        // what the script says its game covers
        fs::path script = path;
        script.replace_extension(".script");
        std::istringstream lines(text_of(script));
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream words(line);
            std::string w, at, what, tool;
            words >> w;
            if (w == "#") {
                words >> w;
                if (w == "course:" || w == "course-begins:") {
                    // the levels loaded and the attempts played, in their order: all of them, or the first
                    const std::vector<std::string> want = words_after(line, 2);
                    std::vector<std::string> got = first.course;
                    if (w == "course-begins:" && got.size() > want.size())
                        got.resize(want.size());
                    EXPECT_EQ(joined(got), joined(want)) << "the course of the game (" << w << ")";
                }
                if (w != "expect:")
                    continue;
                while (words >> w) {
                    if (w == "level-cleared")
                        EXPECT_TRUE(first.level_cleared) << "no level was cleared";
                    else if (w == "life-lost")
                        EXPECT_TRUE(first.life_lost) << "no life was lost";
                    else if (w == "game-over")
                        EXPECT_EQ(end, PLAYBACK_GAME_OVER) << "the game is not over";
                    else if (w == "bonus-level")
                        EXPECT_TRUE(first.bonus_level) << "no bonus level was played";
                    else if (w == "bonus-paid")
                        EXPECT_TRUE(first.bonus_paid) << "no bonus level cleared for its points, a life and the next level";
                    else if (w == "turns")
                        EXPECT_TRUE(first.turns) << "the turn never passed";
                    else if (w == "no-life-lost")
                        EXPECT_FALSE(first.life_lost) << "a life was lost";
                    else if (w == "clears-pay")
                        EXPECT_TRUE(first.cleared > 0 && !first.clear_unpaid)
                            << first.cleared << " levels cleared, one of them without its 10000 points";
                    else if (w == "resume-keeps-maze")
                        EXPECT_TRUE(first.resumes > 0 && !first.pill_back)
                            << first.resumes << " mazes resumed, a pill eaten before back in one of them";
                    else if (w == "ghost-shot")
                        EXPECT_TRUE(first.ghost_shot) << "the gun shot no ghost down for points";
                    else
                        ADD_FAILURE() << "the script expects " << w << ", which no check knows";
                }
            } else if (w == "at" && words >> at >> what >> tool && what == "force") {
                const char *names[] = {"SHIELDS", "FREEZE", "GUN",    "GLUE",    "SPEED",   "DYNAMITE", "JUMP",
                                       "BONUS",   "TIMES2", "TIMES5", "TIMES7",  "EXTRA_E", "EXTRA_X",  "EXTRA_T",
                                       "EXTRA_R", "EXTRA_A"};
                const int kinds[] = {SHIELDS, FREEZE, GUN,     GLUE,    SPEED,   DYNAMITE, JUMP,    BONUS,
                                     TIMES2,  TIMES5, TIMES7, EXTRA_E, EXTRA_X, EXTRA_T,  EXTRA_R, EXTRA_A};
                for (size_t k = 0; k < sizeof kinds / sizeof kinds[0]; k++)
                    if (tool == names[k]) {
                        EXPECT_TRUE(first.taken.count(kinds[k])) << tool << " was forced but never taken";
                        forced_everywhere.insert(kinds[k]);
                    }
            }
        }
        fast |= r.fast != 0;
        difficulties.insert(r.difficulty);
    }
    // the suite as a whole: every group of tools, fast mode, each difficulty, 2 and 4 players
    for (int k : {SHIELDS, FREEZE, GUN, GLUE, SPEED, DYNAMITE, JUMP, BONUS, TIMES2, TIMES5, TIMES7, EXTRA_E, EXTRA_X,
                  EXTRA_T, EXTRA_R, EXTRA_A})
        EXPECT_TRUE(forced_everywhere.count(k)) << "no replay takes tool " << k;
    EXPECT_TRUE(fast) << "no replay in fast mode";
    EXPECT_EQ(difficulties.size(), 3u) << "not every difficulty";
}

TEST_F(Replays, AReplayOfOtherLevelFilesOrOutOfStepSaysSoAndStops)
{
    const std::vector<fs::path> all = replays();
    ASSERT_FALSE(all.empty());
    REPLAY good;
    ASSERT_TRUE(read(all.back(), good));
    struct Case {
        const char *what;
        void (*change)(REPLAY &r);
        const char *says;
    };
    const Case cases[] = {
        {"level 1 made otherwise", [](REPLAY &r) { r.levels[0].fingerprint ^= 1; },
         "This replay was recorded with other level files (level 1 differs)."},
        {"a level missing from the list", [](REPLAY &r) { r.levels.clear(); },
         "This replay does not follow the game: the game loads a level the recording never reached."},
        {"another level number", [](REPLAY &r) { r.levels[0].number = 7; },
         "This replay does not follow the game: level 7 was recorded here, level 1 is played."},
        {"play never started", [](REPLAY &r) { r.events.clear(); },
         "This replay is cut short: it stops on a level banner where the game did not."},
    };
    for (const Case &c : cases) {
        REPLAY r = good;
        c.change(r);
        PLAYBACK pb;
        EXPECT_EQ(play(r, pb), PLAYBACK_FAILED) << c.what;
        EXPECT_EQ(pb.why, c.says) << c.what;
    }
}

// The loaded game of `saved` (with its generator, or a fresh one from `seed` when it holds none),
// begun and recorded as the game begins one, played for four seconds with the same turns every
// time; ends recording into `out`.
void play_loaded(const std::vector<uint8_t> &saved, uint64_t seed, RANDOM_SOURCE &at_start, REPLAY &out)
{
    init_player();
    std::string why;
    ASSERT_TRUE(decode_savegame(saved.data(), saved.size(), &player[0], why, nullptr, &saved_random)) << why;
    game_loaded = true;
    begin_recorded_game(1, seed, "test");
    at_start = rules_random;
    int cplayer = 0;
    ASSERT_EQ(begin_attempt(cplayer), ATTEMPT_RESUMED) << "the maze comes from the saved game";
    level_started(cplayer);
    begin_play(cplayer, NO_INPUT);
    give_command(cplayer, COMMAND_GOD_ON);
    const int ways[] = {3, 0, 2, 1, 2, 3};
    for (int i = 0; i < 16; i++) {
        ASSERT_TRUE(advance_play(cplayer, game_time.now + CLOCK_RATE / 4)) << "play ends in god mode";
        PLAY_INPUT input = play_input;
        input.direction = ways[i % 6];
        give_input(cplayer, input);
    }
    stop_recording(out);
}

// A game saved in play and loaded draws on from the rules' generator where it was saved, as the
// game would have had it not been saved, whatever fresh seed the loaded game was given; live and
// in the replay of the loaded game alike. A file without the generator starts from the fresh seed.
TEST_F(Replays, ALoadedGameDrawsOnWhereItWasSaved)
{
    // the level counts the tools draw from, as the recorded games have them
    REPLAY any;
    ASSERT_TRUE(read(replays().front(), any));
    pak_level_count = any.pak_levels;
    custom_level_count = any.custom_levels;
    highest_level = any.highest_level;
    bonus_level_count = any.bonus_levels;
    // six seconds of a real game, the path search steering: the rules have drawn
    REPLAY first;
    std::string why;
    ASSERT_TRUE(record_script("seed 31\nplayers 1\ndifficulty 0\nsteer bot\nat 1 god on\nend 6\n", first, why))
        << why;
    ASSERT_EQ(course_stage, STAGE_PLAY);
    const RANDOM_SOURCE at_save = rules_random;
    RANDOM_SOURCE fresh;
    seed_random(fresh, 31);
    ASSERT_NE(at_save.state, fresh.state) << "nothing was drawn in six seconds of play";
    const std::vector<uint8_t> saved = encode_savegame(&player[0], level, rules_random);
    // the draws the game would have made had it gone on
    RANDOM_SOURCE on = at_save;
    std::vector<int> would_draw;
    for (int i = 0; i < 64; i++)
        would_draw.push_back(next_random(on));

    // an older game's file: the same bytes without the generator's section, the last
    const std::vector<uint8_t> older(saved.begin(), saved.end() - 8 - SAVE_RANDOM_SIZE);
    ASSERT_EQ(std::string(saved.end() - 16, saved.end() - 12), "RAND");

    uint64_t loaded_hash = 0;
    for (uint64_t seed : {5ull, 77ull}) {
        SCOPED_TRACE(seed);
        RANDOM_SOURCE at_start;
        REPLAY r;
        play_loaded(saved, seed, at_start, r);
        if (HasFatalFailure())
            return;
        std::vector<int> draws;
        for (int i = 0; i < 64; i++)
            draws.push_back(next_random(at_start));
        EXPECT_EQ(draws, would_draw) << "the loaded game draws what the saved one would have drawn";
        const uint64_t live = state_hash();
        if (loaded_hash != 0) {
            EXPECT_EQ(live, loaded_hash) << "the fresh seed changed the loaded game";
        }
        loaded_hash = live;

        // its replay, as written to disk and read back, plays to the same state
        const std::vector<uint8_t> file = encode_replay(r);
        REPLAY back;
        ASSERT_TRUE(decode_replay(file.data(), file.size(), back, why)) << why;
        EXPECT_EQ(back.saved_game, saved) << "the replay carries the saved game as loaded";
        PLAYBACK pb;
        ASSERT_EQ(play(back, pb), PLAYBACK_REPLAY_ENDED) << pb.why;
        EXPECT_EQ(state_hash(), live) << "the replay of the loaded game parts from it";
        EXPECT_EQ(r.end_hash, live);

        RANDOM_SOURCE older_start;
        REPLAY older_replay;
        play_loaded(older, seed, older_start, older_replay);
        if (HasFatalFailure())
            return;
        seed_random(fresh, seed);
        EXPECT_EQ(older_start.state, fresh.state) << "a file without the generator starts from the fresh seed";
        const uint64_t older_live = state_hash();
        PLAYBACK older_pb;
        ASSERT_EQ(play(older_replay, older_pb), PLAYBACK_REPLAY_ENDED) << older_pb.why;
        EXPECT_EQ(state_hash(), older_live);
    }
}

}  // namespace
