// Replay files: what is written is read back as it was, a long game stays small, and a damaged,
// cut or newer file is refused with one line, never taken in part.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "vnt_clock.h"
#include "vnt_replay_file.h"

namespace {

// The damage cases further down patch this replay at fixed offsets, so its shape matters to them:
// five bytes of saved game, three levels and a first event at instant 0. Changing one of these
// moves the bytes that events_at and the offsets built on it point to.
REPLAY sample()
{
    REPLAY r;
    std::strcpy(r.game_version, "1.0.0");
    r.seed = 0x0123456789abcdefull;
    r.difficulty = 2;
    r.fast = 1;
    r.user_levels = 1;
    r.players = 4;
    r.pak_levels = 40;
    r.custom_levels = 2;
    r.highest_level = 41;
    r.bonus_levels = 4;
    r.saved_game = {1, 2, 3, 0, 255};
    r.levels = {{0, 1, 0x1111222233334444ull}, {1, 3, 0xfedcba9876543210ull}, {0, 41, 7}};
    // The instants do not go backwards and two pairs share one, so the gaps, counted from 0, are
    // 0, 0, 150, 0, 19850 and 123436789: from no time at all to a large jump. The end, set below,
    // lies one tick after the last event.
    r.events = {{0, 3, 1, 2}, {0, 2, 4, 0}, {150, 1, 3 | 8, 0}, {150, 1, 3 | 8 | 16, 0},
                {20000, 3, 11, 21}, {123456789, 1, 0, 0}};
    r.end_instant = 123456790;
    r.end_hash = 0xdeadbeefcafef00dull;
    r.end_stage = 2;
    return r;
}

// The check at the end of a file after its bytes were changed on purpose.
void fix_check(std::vector<uint8_t> &b)
{
    // FNV-1a over the bytes before the last four. The bound is written i + 4 < size because size -
    // 4 would wrap round in unsigned arithmetic on a shorter vector.
    uint32_t h = 2166136261u;
    for (size_t i = 0; i + 4 < b.size(); i++) {
        h ^= b[i];
        h *= 16777619u;
    }
    // The sum goes into the last four bytes, lowest byte first: 0x11223344 is stored as 44 33 22
    // 11.
    for (int i = 0; i < 4; i++)
        b[b.size() - 4 + i] = (uint8_t)(h >> (8 * i));
}

TEST(ReplayFile, WhatIsWrittenIsReadBack)
{
    const REPLAY r = sample();
    const std::vector<uint8_t> bytes = encode_replay(r);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "VRPL");
    EXPECT_EQ(bytes[4] | bytes[5] << 8, REPLAY_VERSION) << "little-endian version";
    REPLAY back;
    std::string why;
    ASSERT_TRUE(decode_replay(bytes.data(), bytes.size(), back, why)) << why;
    EXPECT_STREQ(back.game_version, "1.0.0");
    EXPECT_EQ(back.seed, r.seed);
    EXPECT_EQ(back.difficulty, 2);
    EXPECT_EQ(back.fast, 1);
    EXPECT_EQ(back.user_levels, 1);
    EXPECT_EQ(back.players, 4);
    EXPECT_EQ(back.highest_level, 41);
    EXPECT_EQ(back.bonus_levels, 4);
    EXPECT_EQ(back.saved_game, r.saved_game);
    // A wrong count ends the test here, since the loop below indexes both lists by the size of
    // r.levels.
    ASSERT_EQ(back.levels.size(), r.levels.size());
    for (size_t i = 0; i < r.levels.size(); i++) {
        EXPECT_EQ(back.levels[i].bonus, r.levels[i].bonus);
        EXPECT_EQ(back.levels[i].number, r.levels[i].number);
        EXPECT_EQ(back.levels[i].fingerprint, r.levels[i].fingerprint);
    }
    ASSERT_EQ(back.events.size(), r.events.size());
    for (size_t i = 0; i < r.events.size(); i++) {
        EXPECT_EQ(back.events[i].instant, r.events[i].instant) << i;
        EXPECT_EQ(back.events[i].kind, r.events[i].kind) << i;
        EXPECT_EQ(back.events[i].a, r.events[i].a) << i;
        EXPECT_EQ(back.events[i].b, r.events[i].b) << i;
    }
    EXPECT_EQ(back.end_instant, r.end_instant);
    EXPECT_EQ(back.end_hash, r.end_hash);
    EXPECT_EQ(back.end_stage, 2);
    // This is also the one comparison here that can show a change in pak_levels or custom_levels.
    EXPECT_EQ(encode_replay(back), bytes) << "one way to write each replay";
}

// Builds 6000 inputs, 600 commands and 20 level loads, 6620 events in all, so the limit of 65536
// bytes leaves a little under ten bytes for an event.
TEST(ReplayFile, TenMinutesOfBusyPlayStayUnder64KiB)
{
    // a new input ten times a second for ten minutes, with a command every second, and a level
    // loaded every half minute: far busier than any player's hands
    REPLAY r = sample();
    r.events.clear();
    r.levels.clear();
    int64_t t = 0;
    for (int i = 0; i < 10 * 60 * 10; i++) {
        // The extra 0 to 6 ticks vary the gaps, so the size is not measured on one repeated
        // number.
        t += CLOCK_RATE / 10 + (i % 7);
        // The low part cycles through 1 to 4 and every third value carries the 8, so neighbouring
        // inputs differ: i = 0 gives 9, i = 1 gives 2, i = 3 gives 12.
        r.events.push_back({t, 1, (uint8_t)((1 + i % 4) | (i % 3 == 0 ? 8 : 0)), 0});
        if (i % 10 == 0)
            r.events.push_back({t, 3, 11, 21});
        if (i % 300 == 0) {
            r.events.push_back({t, 2, 0, 0});
            r.levels.push_back({0, (uint16_t)(1 + i / 300), (uint64_t)i});
        }
    }
    // The end falls on the instant of the last event, which the reader must accept; an end before
    // it is refused, as a damage case below shows.
    r.end_instant = t;
    const std::vector<uint8_t> bytes = encode_replay(r);
    EXPECT_LE(bytes.size(), 64u * 1024) << bytes.size() << " bytes";
    REPLAY back;
    std::string why;
    EXPECT_TRUE(decode_replay(bytes.data(), bytes.size(), back, why)) << why;
    EXPECT_EQ(back.events.size(), r.events.size());
}

TEST(ReplayFile, ACutFileIsRefusedWithOneLineAtEveryLength)
{
    const std::vector<uint8_t> bytes = encode_replay(sample());
    for (size_t n = 0; n < bytes.size(); n++) {
        REPLAY r;
        // 3 differs from the 4 players of the sample, so a reader that stored the settings before
        // it noticed the cut would be caught below.
        r.players = 3;
        std::string why;
        ASSERT_FALSE(decode_replay(bytes.data(), n, r, why)) << "taken at " << n << " of " << bytes.size() << " bytes";
        EXPECT_FALSE(why.empty()) << n;
        EXPECT_EQ(why.find('\n'), std::string::npos) << why;
        EXPECT_EQ(r.players, 3) << "nothing of a refused file is kept";
    }
}

TEST(ReplayFile, DamagedNewerAndForeignFilesAreRefusedSayingWhy)
{
    const std::vector<uint8_t> good = encode_replay(sample());
    // This comes to 84. It has to stay a constant expression: the lambdas below use it without
    // capturing it, and a lambda with a capture does not convert to the function pointer in Case.
    const size_t events_at = 44 + 5 + 2 + 3 * 11;  // the event count, after the saved game and levels
    struct Case {
        const char *what;
        void (*damage)(std::vector<uint8_t> &b);
        bool recheck;  // the check is made right again, so that the reader must find the fault itself
        const char *says;
    };
    // Offsets after the events count from the back, where the last 21 bytes are end_instant (8),
    // end_hash (8), end_stage (1) and the check (4). Two cases leave the check wrong to pin the
    // order of the tests: a newer format is reported before the check is judged, and byte 30,
    // turned from 2 to 3, is reported as a bad check and not as a bad setting.
    const Case cases[] = {
        {"another file", [](std::vector<uint8_t> &b) { b[0] = 'X'; }, true, "This is not a Vantor replay."},
        {"a newer format", [](std::vector<uint8_t> &b) { b[4] = REPLAY_VERSION + 1; }, false,
         "This replay was made by a newer version of the game (replay format 2; this game plays format 1)."},
        {"format 0", [](std::vector<uint8_t> &b) { b[4] = 0; }, true, "format number is 0"},
        {"one byte changed", [](std::vector<uint8_t> &b) { b[30] ^= 1; }, false, "check does not match"},
        {"a difficulty of 3", [](std::vector<uint8_t> &b) { b[30] = 3; }, true, "settings are out of range"},
        {"five players", [](std::vector<uint8_t> &b) { b[33] = 5; }, true, "settings are out of range"},
        {"no players", [](std::vector<uint8_t> &b) { b[33] = 0; }, true, "settings are out of range"},
        {"a level count of 1000", [](std::vector<uint8_t> &b) { b[34] = 0xe8; b[35] = 3; }, true, "level counts"},
        {"a saved game past the end", [](std::vector<uint8_t> &b) { b[42] = 0xff; b[43] = 0xff; }, true, "cut short"},
        {"level 0", [](std::vector<uint8_t> &b) { b[44 + 5 + 2 + 1] = 0; b[44 + 5 + 2 + 2] = 0; }, true, "level number"},
        {"more events than bytes",
         [](std::vector<uint8_t> &b) { b[events_at] = b[events_at + 1] = b[events_at + 2] = 0xff; }, true, "cut short"},
        {"an unknown event", [](std::vector<uint8_t> &b) { b[events_at + 4 + 1] = 9; }, true, "not one the game knows"},
        {"a number in more bytes than it needs",
         [](std::vector<uint8_t> &b) {
             // The old 0 stays as the second byte. If this longer form were accepted, encoding the
             // decoded replay would give other bytes than the file held.
             b.insert(b.begin() + events_at + 4, 0x80);  // the first delta, 0, written as 0x80 0x00
         },
         true, "damaged"},
        {"bytes after the input", [](std::vector<uint8_t> &b) { b.insert(b.end() - 21, 7); }, true, "bytes follow"},
        {"an unknown end", [](std::vector<uint8_t> &b) { b[b.size() - 5] = 5; }, true, "end is not one"},
        {"an end before the last input",
         [](std::vector<uint8_t> &b) { std::memset(b.data() + b.size() - 21, 0, 8); }, true, "ends before its last input"},
        {"a day of play",
         [](std::vector<uint8_t> &b) {
             const int64_t day = 24ll * 3600 * CLOCK_RATE;
             for (int i = 0; i < 8; i++)
                 b[b.size() - 21 + i] = (uint8_t)(day >> (8 * i));
         },
         true, "longer than four hours"},
    };
    for (const Case &c : cases) {
        // A fresh copy for each case, so that damage does not add up and the offsets still fit.
        std::vector<uint8_t> b = good;
        c.damage(b);
        if (c.recheck)
            fix_check(b);
        REPLAY r;
        std::string why;
        EXPECT_FALSE(decode_replay(b.data(), b.size(), r, why)) << c.what;
        EXPECT_NE(why.find(c.says), std::string::npos) << c.what << ": " << why;
        EXPECT_EQ(why.find('\n'), std::string::npos) << c.what;
    }
}

}  // namespace
