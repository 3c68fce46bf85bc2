// Items on the pickup cell as the play frame shows them, and tool effects ending through the
// redraw ticks: the pickup step of a tick ends an effect, the next ticks bring the paces back.
#include "vnt_clock.h"
#include "draw_fixture.h"

#include "vnt_tools.h"

using namespace drawtest;

namespace {

const int M = MAZE_LEFT;
const RGB PICKUP_C = {90, 40, 10};  // every pickup picture of the fixture

class DrawItems : public DrawTest {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        draw_map(0);
        settle();
    }
    void frame_at(int64_t t)
    {
        game_time.now = (int64_t)(t) * REDRAW_UNITS;
        tick_frame(0);
    }
    // Screen pixel of point (sx, sy) of the item picture on the pickup cell (11, 8).
    static int ix(int sx) { return M + 11 * TILE_SIZE - 9 + sx; }
    static int iy(int sy) { return M + 8 * TILE_SIZE - 9 + sy; }
};

TEST_F(DrawItems, PickupAndToolSitOnTheCellWithTheirShadow)
{
    struct {
        bool tool_shown;
        bool shadows;
    } cases[] = {{false, true}, {false, false}, {true, true}, {true, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.tool_shown ? "tool" : "pickup") + (c.shadows ? ", shadows" : ""));
        setting.shadows = c.shadows;
        draw_map(0);
        pickup.active = c.tool_shown ? INACTIVE : ACTIVE;
        pickup.current = 7;
        tool.active = c.tool_shown ? ACTIVE : INACTIVE;
        tool.current = GUN;
        pickup.cntr = tool.cntr = 100;
        frame_at(200);
        const RGB item = c.tool_shown ? tool_colour(GUN - 1) : PICKUP_C;
        Picture p = screen();
        EXPECT_TRUE(near(item, p.at(ix(0), iy(0))));
        EXPECT_TRUE(near(item, p.at(ix(49), iy(49))));
        // the shadow lies 6 pixels right and down of the picture, over the floor
        EXPECT_TRUE(near(c.shadows ? FLOOR_SHADOWED : FLOOR, p.at(ix(52), iy(30))));
        EXPECT_TRUE(near(c.shadows ? FLOOR_SHADOWED : FLOOR, p.at(ix(30), iy(54))));
        EXPECT_TRUE(near(FLOOR, p.at(ix(57), iy(30))));
        pickup.active = tool.active = INACTIVE;
    }
}

TEST_F(DrawItems, AnItemAppearsOnTheFrameSixteenSecondsAfterTheStart)
{
    pickup.cntr = tool.cntr = 500;
    frame_at(8499);
    const RGB empty = screen().at(ix(25), iy(25));
    EXPECT_FALSE(near(PICKUP_C, empty));
    frame_at(8500);
    ASSERT_TRUE(pickup.active || tool.active);
    const RGB item = pickup.active ? PICKUP_C : tool_colour(tool.current - 1);
    EXPECT_TRUE(near(item, screen().at(ix(25), iy(25))));
}

TEST_F(DrawItems, NoItemWhileChompaIsDeadOrInABonusLevel)
{
    frame_at(0);
    const RGB empty = screen().at(ix(25), iy(25));
    for (int c = 0; c < 2; c++) {
        chompa.dead = c == 0;
        player[0].bonus_level = c == 1 ? 2 : 0;
        pickup.cntr = tool.cntr = 0;
        frame_at(9000);
        EXPECT_FALSE(pickup.active || tool.active) << c;
        EXPECT_TRUE(near(empty, screen().at(ix(25), iy(25)))) << c;
    }
}

TEST_F(DrawItems, GlueAndSpeedEndOneFrameAfterTheirFlags)
{
    // sound on: the tick that ends the effects stops the tick sound, the next one restores
    setting.sound_on = true;
    tool.active = ACTIVE;
    tool.current = GLUE;
    take_item(0, 1000);
    tool.active = ACTIVE;
    tool.current = SPEED;
    take_item(0, 1000);  // a second tool ends the first: only SPEED is in force
    EXPECT_FALSE(tool_inuse[GLUE]);
    ASSERT_TRUE(tool_inuse[SPEED]);
    ASSERT_EQ(ghost[0].ts, 30);
    ASSERT_EQ(chompa.ts, 90);

    frame_at(1000);
    frame_at(6999);
    EXPECT_TRUE(tool_inuse[SPEED]);
    EXPECT_EQ(chompa.ts, 90);
    frame_at(7000);  // use time over: the pickup step ends the flag in this tick
    EXPECT_FALSE(tool_inuse[SPEED]);
    EXPECT_EQ(chompa.ts, 90);
    EXPECT_EQ(ghost[0].ts, 30);
    frame_at(7001);
    EXPECT_EQ(chompa.ts, 60);
    EXPECT_EQ(ghost[0].ts, 60);
    EXPECT_EQ(game_time.chompa_period, clock_period(60));
    EXPECT_EQ(game_time.ghost_period, clock_period(60));
    setting.sound_on = false;
}

}  // namespace
