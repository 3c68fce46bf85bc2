// The Hall of Fame's rules: where the results of one game end in a table, and what the keys do to
// the table on view.
#include <gtest/gtest.h>

#include <allegro5/allegro.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "vnt_fame.h"
#include "vnt_main.h"

namespace {

struct Row {
    std::string name;
    unsigned score;
};

void set_table(int dif, const std::vector<Row> &rows)
{
    clear_hiscores(dif);
    for (int i = 0; i < NUM_SCORES; i++) {
        HISCORES *e = hiscore_entry(dif, i);
        al_ustr_assign_cstr(e->name, rows[i].name.c_str());
        e->score = rows[i].score;
        e->level = rows[i].score ? 3 : 0;
    }
}

std::vector<Row> table(int dif)
{
    std::vector<Row> rows;
    for (int i = 0; i < NUM_SCORES; i++)
        rows.push_back({al_cstr(hiscore_entry(dif, i)->name), hiscore_entry(dif, i)->score});
    return rows;
}

// Every result of a game goes into one table: later results push earlier ones down, or out, and
// an equal score stands below the results already there.
TEST(FameResults, EachResultEndsWhereTheWholeGameLeftIt)
{
    // the tables are released at the end, which writes them: into a folder of the test's own
    namespace fs = std::filesystem;
    const fs::path old_dir = fs::current_path();
    char folder[] = "/tmp/vantor_fame_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    fs::current_path(folder);
    ASSERT_TRUE(al_init());

    const std::vector<Row> empty(NUM_SCORES, Row{"empty", 0});
    const std::vector<Row> full = {{"A", 5000}, {"B", 4000}, {"C", 3000}, {"D", 2000}, {"E", 1000}};
    struct {
        const char *what;
        std::vector<Row> before;
        std::vector<unsigned> scores;  // players 1, 2, ...
        std::vector<int> places;       // where each ends
        std::vector<Row> after;        // "" for a new entry: its name is still to be typed
    } cases[] = {
        {"four players, an empty table", empty, {500, 0, 900, 500}, {1, -1, 0, 2},
         {{"", 900}, {"", 500}, {"", 500}, {"empty", 0}, {"empty", 0}}},
        {"a later, better result pushes an earlier one out", full, {1500, 6000, 4500, 2500}, {-1, 0, 2, -1},
         {{"", 6000}, {"A", 5000}, {"", 4500}, {"B", 4000}, {"C", 3000}}},
        {"equal to an old entry and to each other", full, {3000, 3000}, {3, 4},
         {{"A", 5000}, {"B", 4000}, {"C", 3000}, {"", 3000}, {"", 3000}}},
        {"one player who beats nobody", full, {1000}, {-1}, full},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        set_table(1, c.before);
        std::vector<FAME_RESULT> results;
        for (size_t i = 0; i < c.scores.size(); i++)
            results.push_back({c.scores[i], 7, (int)i + 1});
        FAME_MARK marks[FAME_PLAYERS];
        int in_table = enter_results(1, results.data(), (int)results.size(), "MAR 07, 2018", marks);
        int want_in = 0;
        for (size_t i = 0; i < c.places.size(); i++) {
            EXPECT_EQ(marks[i].place, c.places[i]) << "player " << i + 1;
            EXPECT_EQ(marks[i].player, (int)i + 1);
            want_in += c.places[i] >= 0;
            if (c.places[i] >= 0) {
                EXPECT_EQ(hiscore_entry(1, c.places[i])->level, 7);
                EXPECT_STREQ(hiscore_entry(1, c.places[i])->time, "MAR 07, 2018");
            }
        }
        EXPECT_EQ(in_table, want_in);
        const std::vector<Row> got = table(1);
        for (int i = 0; i < NUM_SCORES; i++) {
            EXPECT_EQ(got[i].name, c.after[i].name) << "place " << i;
            EXPECT_EQ(got[i].score, c.after[i].score) << "place " << i;
        }
    }
    shutdown_hiscore();
    fs::current_path(old_dir);
    fs::remove_all(folder);
}

TEST(FameKeys, ArrowsTurnTheTablesDeleteClearsF12ShootsAnyOtherKeyLeaves)
{
    struct {
        int keycode;
        FAME_ACTION action;
    } keys[] = {
        {ALLEGRO_KEY_LEFT, FAME_TURN_BACK},   {ALLEGRO_KEY_PAD_4, FAME_TURN_BACK},
        {ALLEGRO_KEY_RIGHT, FAME_TURN_ON},    {ALLEGRO_KEY_PAD_6, FAME_TURN_ON},
        {ALLEGRO_KEY_DELETE, FAME_CLEAR},     {ALLEGRO_KEY_F12, FAME_SCREENSHOT},
        {ALLEGRO_KEY_ESCAPE, FAME_LEAVE},     {ALLEGRO_KEY_ENTER, FAME_LEAVE},
        {ALLEGRO_KEY_SPACE, FAME_LEAVE},      {ALLEGRO_KEY_LSHIFT, FAME_LEAVE},
        {ALLEGRO_KEY_UP, FAME_LEAVE},         {ALLEGRO_KEY_A, FAME_LEAVE},
    };
    for (const auto &k : keys)
        EXPECT_EQ(fame_key(k.keycode), k.action) << al_keycode_to_name(k.keycode);

    // round the three tables both ways, from every one
    const int back[DIFFICULTY] = {2, 0, 1}, on[DIFFICULTY] = {1, 2, 0};
    for (int d = 0; d < DIFFICULTY; d++) {
        EXPECT_EQ(turn_table(d, -1), back[d]) << "back from " << d;
        EXPECT_EQ(turn_table(d, 1), on[d]) << "on from " << d;
        EXPECT_EQ(turn_table(turn_table(turn_table(d, 1), 1), 1), d);
    }
}

}  // namespace
