// What a play frame costs next to the bare floor of a frame (clear, one 736 x 544 maze blit,
// flip), at 800 x 600 and at 1920 x 1080 (the window grown to that size: the logical screen
// scaled by 1.8 with bars left and right, as on a full-HD screen).
// Run under Xvfb with VANTOR_RUN_DIR naming the folder with the built pack, for example:
//   VANTOR_RUN_DIR=build/run xvfb-run -a -s "-screen 0 1920x1080x24" build/bench_frame
// Absolute rates swing from run to run on a software renderer; the ratio, measured within one
// run, is the figure to compare.
// To see that a change to the drawing keeps the picture, save one play frame per size with
// VANTOR_FRAME_SAVE=<folder> before the change, then run with VANTOR_FRAME_COMPARE=<folder>
// after it: the share of pixels that differ is printed per size.
#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_physfs.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>
#include <benchmark/benchmark.h>
#include <physfs.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cmath>
#include <vector>
#include <string>

#include "a5_scale_screen.h"
#include "bench_game.h"
#include "vnt_display.h"
#include "vnt_draw.h"
#include "vnt_level_file.h"
#include "vnt_loop.h"
#include "vnt_main.h"
#include "vnt_media.h"
#include "vnt_map.h"

namespace {

// Floor and play runs take turns, a second each, so that a change in the machine's load hits both
// alike; the figures are medians over the pairs.
const int PAIRS = 9;

// Keeps the real time and process CPU time per frame of every run, in milliseconds, in order.
class Capture : public benchmark::ConsoleReporter {
public:
    Capture() : ConsoleReporter(OO_None) {}
    std::vector<double> real_ms, cpu_ms;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs) {
            real_ms.push_back(r.GetAdjustedRealTime());
            cpu_ms.push_back(r.counters.at("process_cpu_ms"));
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Medians of the floor time, the play time and their ratio within each pair.
void report(const std::string &size, const std::vector<double> &ms, const char *what)
{
    std::vector<double> floor_ms, play_ms, ratio;
    for (size_t i = 0; i + 1 < ms.size(); i += 2) {
        floor_ms.push_back(ms[i]);
        play_ms.push_back(ms[i + 1]);
        ratio.push_back(ms[i + 1] / ms[i]);
    }
    std::printf("%s, %s: floor %.2f ms, play %.2f ms per frame; play / floor = %.2f (median of %zu pairs, "
                "lowest %.2f, highest %.2f)\n",
                size.c_str(), what, median(floor_ms), median(play_ms), median(ratio), ratio.size(),
                *std::min_element(ratio.begin(), ratio.end()), *std::max_element(ratio.begin(), ratio.end()));
}

// A level in full swing: every pill still there, the four ghosts out (one frightened), labels
// floating, a tool in force with its bar, and a full status bar.
void set_up_play()
{
    init_player();
    init_variables();
    init_chompa();
    init_ghosts();
    level = &player[0].level;
    if (!load_map(level, "level001.vnt", false)) {
        std::printf("bench_frame: Levels/level001.vnt is not in the pack\n");
        std::exit(1);
    }
    init_pickups(level);
    init_tools(level);
    player[0].lives = 3;
    player[0].extra = 21;
    player[0].energy = 250;
    player[0].score = 123456;
    hiscore = 250000;
    chompa.map = level->player;
    chompa.x = level->player.x * TILE_SIZE + 16;
    chompa.y = level->player.y * TILE_SIZE + 16;
    for (int g = 0; g < 4; g++) {
        ghost[g].spawn = ghost[g].map = level->ghost[g];
        ghost[g].x = level->ghost[g].x * TILE_SIZE;
        ghost[g].y = level->ghost[g].y * TILE_SIZE;
        ghost[g].eyes = g;
    }
    ghost[1].scared = true;
    tool_inuse[TIMES2] = true;
    tool.cntr = 0;
    tool.use_time = 1 << 30;  // the bar stays for the whole run
    pickup.cntr = 0;
    pickup.wait = tool.wait = 1 << 30;
    setting.shadows = true;
    setting.sound_on = false;
    draw_map(0);
}

int64_t tick;

// Moves the actors a little and keeps eight labels afloat, as in play.
void next_moment()
{
    tick += 8;
    al_set_timer_count(redraw_timer, tick);
    chompa.cur_img = (chompa.cur_img + 1) % 4;
    for (GHOST &g : ghost)
        g.cur_img = (g.cur_img + 1) % 4;
    for (int i = 0; i < 8; i++)
        if (point[i].value == 0)
            point[i] = {100 + 60 * i, 300, 1.0f, 32, tick, 500u * (i + 1), 16, 0};
}

// Draws the same moment of play every time it is called, for the before/after pictures.
void draw_fixed_moment()
{
    for (FPOINT &p : point)
        p.value = 0;
    tick = 0;
    chompa.cur_img = 0;
    for (GHOST &g : ghost)
        g.cur_img = 0;
    for (int i = 0; i < 3; i++)
        next_moment();
    chompa.rot = ALLEGRO_PI / 2;  // a turned sprite shows how edges are filtered
    ghost[2].x += 13;             // and one ghost between two cells
    update_screen(0);
    ghost[2].x -= 13;
    chompa.rot = 0;
}

// Saves the moment's frame into VANTOR_FRAME_SAVE, or counts how many of its pixels differ from
// the one saved there earlier (VANTOR_FRAME_COMPARE).
void save_or_compare(const std::string &size)
{
    const char *save = std::getenv("VANTOR_FRAME_SAVE");
    const char *compare = std::getenv("VANTOR_FRAME_COMPARE");
    if (!save && !compare)
        return;
    draw_fixed_moment();
    ALLEGRO_BITMAP *now = al_get_backbuffer(game_display);
    al_set_standard_file_interface();
    if (save) {
        const std::string path = std::string(save) + "/play-" + size + ".png";
        std::printf("%s: frame saved as %s: %s\n", size.c_str(), path.c_str(), al_save_bitmap(path.c_str(), now) ? "yes" : "FAILED");
    }
    if (compare) {
        const std::string path = std::string(compare) + "/play-" + size + ".png";
        ALLEGRO_BITMAP *before = al_load_bitmap_flags(path.c_str(), ALLEGRO_NO_PREMULTIPLIED_ALPHA);
        if (!before || al_get_bitmap_width(before) != al_get_bitmap_width(now) ||
            al_get_bitmap_height(before) != al_get_bitmap_height(now)) {
            std::printf("%s: no frame of this size in %s\n", size.c_str(), compare);
        } else {
            const int w = al_get_bitmap_width(now), h = al_get_bitmap_height(now);
            long differ = 0, changed_much = 0;
            // where they differ, in red over a dimmed copy of the new frame
            ALLEGRO_BITMAP *marks = save ? al_create_bitmap(w, h) : nullptr;
            ALLEGRO_STATE target;
            al_store_state(&target, ALLEGRO_STATE_TARGET_BITMAP);
            // the screen is read while it is still the target
            al_lock_bitmap(before, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY);
            al_lock_bitmap(now, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY);
            if (marks) {
                al_lock_bitmap(marks, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_WRITEONLY);
                al_set_target_bitmap(marks);
            }
            for (int y = 0; y < h; y++)
                for (int x = 0; x < w; x++) {
                    unsigned char r0, g0, b0, r1, g1, b1;
                    al_unmap_rgb(al_get_pixel(before, x, y), &r0, &g0, &b0);
                    al_unmap_rgb(al_get_pixel(now, x, y), &r1, &g1, &b1);
                    const int most = MAX(MAX(std::abs(r0 - r1), std::abs(g0 - g1)), std::abs(b0 - b1));
                    differ += most > 0;
                    changed_much += most > 32;
                    if (marks)
                        al_put_pixel(x, y, most > 0 ? al_map_rgb(255, 0, 0) : al_map_rgb(r1 / 4, g1 / 4, b1 / 4));
                }
            al_unlock_bitmap(now);
            al_unlock_bitmap(before);
            if (marks) {
                al_unlock_bitmap(marks);
                al_save_bitmap((std::string(save) + "/diff-" + size + ".png").c_str(), marks);
                al_destroy_bitmap(marks);
            }
            al_restore_state(&target);
            std::printf("%s: %ld of %d pixels differ from %s (%.3f %%), %ld by more than 32 levels (%.3f %%)\n",
                        size.c_str(), differ, w * h, path.c_str(), 100.0 * differ / (w * h), changed_much,
                        100.0 * changed_much / (w * h));
        }
        al_destroy_bitmap(before);
    }
    al_set_physfs_file_interface();
}

// CPU time of the whole process, the renderer's own threads included, in milliseconds: a figure
// that a busy machine disturbs much less than the wall clock.
double process_cpu_ms()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void count_process_cpu(benchmark::State &st, double start_ms)
{
    st.counters["process_cpu_ms"] = benchmark::Counter(process_cpu_ms() - start_ms, benchmark::Counter::kAvgIterations);
}

void floor_frame(benchmark::State &st)
{
    const double start = process_cpu_ms();
    for (auto _ : st) {
        al_set_target_backbuffer(game_display);
        al_clear_to_color(al_map_rgb(0, 0, 0));
        al_draw_bitmap(levelmap, MAZE_LEFT, MAZE_TOP, 0);
        al_flip_display();
    }
    count_process_cpu(st, start);
}

void play_frame(benchmark::State &st)
{
    const double start = process_cpu_ms();
    for (auto _ : st) {
        next_moment();
        redraw_tick(0);  // the tick's rules, as the frame loop runs them before a frame
        if (!update_screen(0))
            st.SkipWithError("update_screen failed");
        al_flip_display();
    }
    count_process_cpu(st, start);
}

}  // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (!bench_open_pack("bench_frame", argv[0]))
        return 1;
    redraw_timer = al_create_timer(1.0 / REDRAW_TIMER);
    setting.vsync = 2;  // no waiting for the screen: the figure is the drawing alone
    setting.opengl = false;

    setting.fullscreen = 0;
    init_display(false);
    set_up_play();
    for (const int width : {800, 1920}) {
        const int height = width * 9 / 16 < 600 ? 600 : width * 9 / 16;
        if (width != setting.w) {
            al_resize_display(game_display, width, height);
            setting.w = al_get_display_width(game_display);
            setting.h = al_get_display_height(game_display);
            al_set_target_backbuffer(game_display);
            a5_scale_screen(WIDTH, HEIGHT, setting.w, setting.h);
        }
        const std::string size = std::to_string(setting.w) + "x" + std::to_string(setting.h);
        save_or_compare(size);
        for (int i = 0; i < PAIRS; i++) {
            benchmark::RegisterBenchmark(("floor/" + size).c_str(), floor_frame)
                ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
            benchmark::RegisterBenchmark(("play/" + size).c_str(), play_frame)
                ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
        }
        Capture capture;
        if (benchmark::RunSpecifiedBenchmarks(&capture) == 2 * PAIRS) {
            report(size, capture.real_ms, "wall clock");
            report(size, capture.cpu_ms, "process CPU");
        }
        benchmark::ClearRegisteredBenchmarks();
    }
    shutdown_display();
    return 0;
}
