// Frames drawn only when the picture changes: every redraw tick runs its rules whether a frame is
// drawn or not, a frame left undrawn would have been the picture already on the screen, and each
// kind of change on the screen makes the next tick draw.
#include "vnt_clock.h"
#include "vnt_random.h"
#include "draw_fixture.h"

#include <sstream>
#include <vector>

#include "vnt_play.h"
#include "vnt_tools.h"

using namespace drawtest;

namespace {

class FrameSkip : public DrawTest {
protected:
    // A busy level: a row of pills under Chompa, a scared ghost, a frozen one, a shield and a slow
    // pace that an item coming out ends, labels afloat.
    void SetUp() override
    {
        DrawTest::SetUp();
        seed_random(rules_random, 7);
        for (int x = 1; x < MAPX - 1; x++)
            level->map[12][x] = {1, true, x == 15, false};
        level->pills = MAPX - 2;
        pitch = 1.0f / level->pills;
        set_chompa_pace(chompa.ts);
        set_ghost_pace(ghost[0].ts);
        pickup.wait = 250;  // an item comes out at tick 250 and ends the tools in force
        tool.wait = 0;
        pickup.cntr = 0;
        ghost[0].scared = true;
        ghost[0].stime = 20;
        ghost[1].frozen = true;
        tool_inuse[FREEZE] = true;
        tool_inuse[SHIELDS] = true;
        tool.cntr = 0;
        chompa.ts = TIMER_SPEED / 2;  // slowed, so the end of the tool brings the pace back
        set_chompa_pace(chompa.ts);
        point[3] = {200, 200, 1.0f, 8, 0, 500, 16, 0};  // a quick label, gone by tick 128
        play_input.direction = 3;  // right along the pills
        frames = 0;
        start_time = al_get_time();
        draw_map(0);
        frame_invalidate();
    }

    // Everything the rules keep, as text, to compare runs.
    static std::string state()
    {
        std::ostringstream s;
        s << chompa.x << ',' << chompa.y << ',' << chompa.cur_img << ',' << chompa.dx << ',' << chompa.dy << ','
          << chompa.ts << ',' << chompa.dead << ';';
        for (const GHOST &g : ghost)
            s << g.x << ',' << g.y << ',' << g.cur_img << ',' << g.eyes << ',' << g.dead << g.scared << g.frozen << ','
              << g.stimer << ';';
        for (const FPOINT &p : point)
            s << p.value << ',' << p.y << ',' << p.moved << ',' << p.colour << ',' << p.counter << ';';
        s << pickup.active << ',' << pickup.current << ',' << pickup.cntr << ';' << tool.active << ','
          << tool.current << ',' << tool.cntr << ';';
        for (bool t : tool_inuse)
            s << t;
        s << ';' << player[0].score << ',' << player[0].energy << ',' << player[0].lives << ',' << level->pills << ','
          << ghost[0].ts << ',' << game_time.chompa_period << ',' << game_time.ghost_period;
        return s.str();
    }

    // Tick `tick` of play: a Chompa and a ghost step every eighth tick at the clock of the tick
    // before, then the redraw tick with the clock at `tick`.
    static void play_tick(int tick)
    {
        if (tick % 8 == 0) {
            chompa_step(0, play_input, redraw_count());
            apply_cues();
            ghost_step(0, redraw_count());
            apply_cues();
        }
        game_time.now = (int64_t)(tick) * REDRAW_UNITS;
        redraw_tick(0);
        redraw = true;
    }

    // A memory copy of the back buffer, for exact comparison.
    static bool same_pixels(ALLEGRO_BITMAP *a, ALLEGRO_BITMAP *b)
    {
        ALLEGRO_LOCKED_REGION *ra = al_lock_bitmap(a, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY);
        ALLEGRO_LOCKED_REGION *rb = al_lock_bitmap(b, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY);
        bool same = ra->format == rb->format;
        const int row = al_get_bitmap_width(a) * ra->pixel_size;
        for (int y = 0; same && y < al_get_bitmap_height(a); y++)
            same = std::memcmp((const char *)ra->data + y * ra->pitch, (const char *)rb->data + y * rb->pitch, row) == 0;
        al_unlock_bitmap(a);
        al_unlock_bitmap(b);
        return same;
    }

    static constexpr int TICKS = 400;  // 0.8 s: the freeze, the shield and the fright run out
};

enum DRAWING { EVERY_TICK, WHEN_CHANGED, NEVER };

// The same ticks give the same play whether every frame is drawn, only the changed ones, or none.
TEST_F(FrameSkip, SkippingADrawNeverSkipsARule)
{
    std::vector<std::string> runs[3];
    for (DRAWING drawing : {EVERY_TICK, WHEN_CHANGED, NEVER}) {
        SetUp();
        for (int tick = 1; tick <= TICKS; tick++) {
            play_tick(tick);
            if (drawing != NEVER)
                draw_tick(0, drawing == EVERY_TICK);
            runs[drawing].push_back(state());
        }
        if (drawing == EVERY_TICK) {
            EXPECT_EQ(frames, TICKS);
        }
        if (drawing == WHEN_CHANGED) {
            EXPECT_GT(frames, 20) << "the steps and the labels change the picture";
            EXPECT_LT(frames, TICKS / 2) << "most ticks show nothing new";
        }
    }
    // the rules did their work in the run
    EXPECT_FALSE(tool_inuse[FREEZE]);
    EXPECT_FALSE(tool_inuse[SHIELDS]);
    EXPECT_EQ(chompa.ts, TIMER_SPEED);
    EXPECT_LT(level->pills, MAPX - 2);
    EXPECT_EQ(point[3].value, 0u);
    for (int tick = 0; tick < TICKS; tick++) {
        ASSERT_EQ(runs[EVERY_TICK][tick], runs[NEVER][tick]) << "tick " << tick + 1;
        ASSERT_EQ(runs[WHEN_CHANGED][tick], runs[NEVER][tick]) << "tick " << tick + 1;
    }
}

// Whenever a tick leaves the frame undrawn, drawing it would have given exactly the picture on
// the screen.
TEST_F(FrameSkip, AnUndrawnFrameIsThePictureOnTheScreen)
{
    ALLEGRO_BITMAP *shown = nullptr;
    int skipped = 0, drawn = 0;
    for (int tick = 1; tick <= TICKS; tick++) {
        play_tick(tick);
        const bool changed = frame_changed(0);
        ASSERT_TRUE(update_screen(0));
        ALLEGRO_BITMAP *now = grab(al_get_backbuffer(display));
        if (changed) {
            drawn++;
            al_destroy_bitmap(shown);
            shown = now;
            continue;
        }
        skipped++;
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(same_pixels(shown, now)) << "tick " << tick << " was not drawn but its picture differs";
        al_destroy_bitmap(now);
    }
    al_destroy_bitmap(shown);
    EXPECT_GT(skipped, TICKS / 2);
    EXPECT_GT(drawn, 20);
}

// Each kind of change on the screen makes the next frame be drawn, and is a change of the picture.
TEST_F(FrameSkip, EveryKindOfChangeIsDrawn)
{
    struct Case {
        const char *what;
        void (*change)();
    };
    const Case cases[] = {
        {"Chompa steps", [] { chompa.x += 1; }},
        {"Chompa's mouth", [] { chompa.cur_img = 1; }},
        {"Chompa turns", [] { chompa.rot = 1.57f; }},
        {"a ghost steps", [] { ghost[2].y += 1; }},
        {"a ghost's hem", [] { ghost[2].cur_img = (ghost[2].cur_img + 1) % 4; }},
        {"a ghost looks another way", [] { ghost[2].eyes = (ghost[2].eyes + 1) % 4; }},
        {"a ghost is frightened", [] { ghost[2].scared = true; }},
        {"the fright blinks", [] { ghost[0].stimer = 17; }},
        {"a ghost is eaten", [] { ghost[3].dead = true; }},
        {"a pill is eaten", [] { level->map[12][20] = {0, false, false, false}; }},
        {"pills turn to diamonds", [] { tool_inuse[BLUE_DIAMOND] = true; }},
        {"a label rises", [] { point[3].y -= 2; }},
        {"a new label", [] { point[9] = {400, 300, 1.0f, 32, 0, 100, 16, 0}; }},
        {"the pickup shows", [] { pickup.active = ACTIVE; pickup.current = 0; }},
        {"the bullet flies", [] { bullet.state = ACTIVE; bullet.x = 300; bullet.y = 300; }},
        {"the shield ends", [] { tool_inuse[SHIELDS] = false; }},
        {"god mode", [] { player[0].god_mode = true; }},
        {"the score", [] { player[0].score += 10; }},
        {"a life", [] { player[0].lives -= 1; }},
        {"run energy", [] { player[0].energy += 20; }},
        {"a letter of EXTRA", [] { player[0].extra |= 2; }},
        {"extra time", [] { player[0].extra_time = true; }},
        {"the tool bar shrinks", [] { game_time.now += 40 * REDRAW_UNITS; }},
        {"the freeze ends", [] { tool_inuse[FREEZE] = false; }},
    };
    // a mouth picture of its own, to see it change
    ALLEGRO_BITMAP *mouth = chompa_bitmap[1];
    chompa_bitmap[1] = ghost_bitmap[0][0];
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        chompa.cur_img = 0;
        ghost[0].stimer = 16;  // the fright's last third, not blinking
        game_time.now = (int64_t)(100) * REDRAW_UNITS;
        ASSERT_TRUE(update_screen(0));
        EXPECT_FALSE(frame_changed(0));
        Picture before = screen();
        c.change();
        EXPECT_TRUE(frame_changed(0));
        ASSERT_TRUE(update_screen(0));
        EXPECT_FALSE(frame_changed(0));
        Picture after = screen();
        EXPECT_FALSE(same_pixels(before.bitmap, after.bitmap)) << "the change shows on the screen";
    }
    chompa_bitmap[1] = mouth;

    // the screen drawn over, exposed, resized or switched: drawn whatever it shows
    ASSERT_TRUE(update_screen(0));
    EXPECT_FALSE(frame_changed(0));
    frame_invalidate();
    EXPECT_TRUE(frame_changed(0));
    for (int type : {ALLEGRO_EVENT_DISPLAY_EXPOSE, ALLEGRO_EVENT_DISPLAY_RESIZE, ALLEGRO_EVENT_DISPLAY_SWITCH_IN,
                     ALLEGRO_EVENT_DISPLAY_SWITCH_OUT}) {
        ASSERT_TRUE(update_screen(0));
        ALLEGRO_EVENT ev;
        std::memset(&ev, 0, sizeof ev);
        ev.type = type;
        ev.display.source = display;
        ev.display.width = al_get_display_width(display);
        ev.display.height = al_get_display_height(display);
        play_event(ev, 0);
        EXPECT_TRUE(frame_changed(0)) << "event " << type;
    }
}

}  // namespace
