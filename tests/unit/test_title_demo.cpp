// The title's demo run in the data pack: a real game of a few levels that takes several tools,
// playing to the end it was recorded with on the pack's own levels.
#include <gtest/gtest.h>

#include <allegro5/allegro.h>
#include <allegro5/allegro_physfs.h>
#include <physfs.h>

#include <set>
#include <string>
#include <vector>

#include "vnt_course.h"
#include "vnt_level_file.h"
#include "vnt_main.h"
#include "vnt_replay.h"
#include "vnt_replay_file.h"
#include "vnt_tools.h"
#include "vnt_watch.h"

namespace {

// Filled by watch() during playback. Being a set, it counts a kind once however often it is taken,
// so the final check asks for three different tools.
std::set<int> tools_taken;
int highest_seen;
// These two hold the state seen at the previous call of watch(), so that a tool going away between
// two calls can be noticed.
bool tool_was_out;
TOOLS tool_out;

void watch()
{
    if (player[0].clevel > highest_seen)
        highest_seen = player[0].clevel;
    // A tool that was lying out and is gone now, with Chompa on the pickup cell, was taken.
    // Without the cell test, one that merely timed out would count too. The remembered tool_out is
    // stored because taking RANDOM changes tool.current.
    if (tool_was_out && !tool.active && chompa.map.x == level->pickup.x && chompa.map.y == level->pickup.y)
        tools_taken.insert(tool_out);
    tool_was_out = tool.active;
    tool_out = tool.current;
}

LEVEL_READ read_level(LEVEL *lp, const char *name, bool custom)
{
    const LEVEL_FILE got = load_level_file(lp, name, custom);
    // Any result other than OK or missing is reported as damaged.
    return got == LEVEL_FILE_OK ? LEVEL_READ_OK : got == LEVEL_FILE_MISSING ? LEVEL_READ_MISSING : LEVEL_READ_DAMAGED;
}

bool load(int cplayer)
{
    char failed[LEVEL_NAME_SIZE];
    return choose_level(cplayer, read_level, nullptr, failed) == LEVEL_READ_OK;
}

TEST(TitleDemo, ThePacksRunPlaysAFewLevelsWithSeveralToolsToItsRecordedEnd)
{
    const char *run = std::getenv("VANTOR_RUN_DIR");
    ASSERT_NE(run, nullptr);
    ASSERT_TRUE(al_init());
    ASSERT_TRUE(PHYSFS_init("test_title_demo"));
    ASSERT_TRUE(PHYSFS_mount((std::string(run) + "/Vantor.pak").c_str(), "/", 1));
    al_set_physfs_file_interface();
    // Set before playback begins, so that levels are chosen through read_level from the pack
    // mounted above.
    load_level = load;
    pak_level_count = highest_level = 40;

    ALLEGRO_FILE *f = al_fopen(DEMO_RUN, "rb");
    ASSERT_NE(f, nullptr) << "the pack has no " << DEMO_RUN;
    std::vector<uint8_t> bytes((size_t)al_fsize(f));
    ASSERT_EQ(al_fread(f, bytes.data(), bytes.size()), bytes.size());
    al_fclose(f);
    REPLAY r;
    std::string why;
    ASSERT_TRUE(decode_replay(bytes.data(), bytes.size(), r, why)) << why;

    PLAYBACK pb;
    ASSERT_TRUE(begin_playback(pb, r)) << pb.why;
    const PLAYBACK_END end = play_back(pb, watch);
    ASSERT_NE(end, PLAYBACK_FAILED) << pb.why;
    // Reaching an end is not enough: the final state must hash to the value stored in the
    // recording, so a run that drifted from it fails here.
    EXPECT_EQ(state_hash(), r.end_hash) << "the demo run no longer plays as recorded: bash scripts/make-replays";
    EXPECT_GE(highest_seen, 3) << "a few levels";
    EXPECT_GE(tools_taken.size(), 3u) << "several tools";
    EXPECT_GE(r.end_instant, 60 * CLOCK_RATE) << "a minute at least";
    PHYSFS_deinit();
}

}  // namespace
