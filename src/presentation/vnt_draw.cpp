// The maze picture, the play frame and the status bar.
//
// Drawing is kept cheap on software renderers: the maze with its uneaten pills lives in one cached
// bitmap that changes one pill at a time and is copied to the screen in one opaque blit (on a
// scaled screen, from a second bitmap that holds it already scaled, so the copy is one to one); the
// sprites then go straight onto the screen, moved into the maze by a transform and kept inside it
// by a clipping rectangle, in held batches (they are views into a few sheets). Every change of
// target bitmap makes the renderer finish what it has queued, so a frame never leaves the screen
// unless a pill has to be taken out of the cache.
#include "vnt_draw.h"

#include <allegro5/allegro_primitives.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "vnt_callout.h"
#include "vnt_captions.h"
#include "vnt_comfort_look.h"
#include "vnt_display.h"
#include "vnt_main.h"
#include "vnt_media.h"
#include "vnt_pills.h"
#include "vnt_sound.h"
#include "vnt_tools.h"

namespace {

// ---------------------------------------------------------------- colours
ALLEGRO_COLOR wall_shadow() { return al_map_rgba(0, 0, 0, 127); }
ALLEGRO_COLOR actor_shadow() { return al_map_rgba_f(0, 0, 0, 0.5f); }
ALLEGRO_COLOR white() { return al_map_rgb_f(1, 1, 1); }
ALLEGRO_COLOR digits_green() { return al_map_rgb_f(0, 1, 0); }

// Tints of the four ghosts' spawn markers, one row per ghost.
const float spawn_tint[4][3] = {
    {1.0f, 0.5f, 0.5f},  // ghost 0
    {0.5f, 1.0f, 0.5f},  // ghost 1
    {0.5f, 1.0f, 1.0f},  // ghost 2
    {1.0f, 0.5f, 1.0f},  // ghost 3
};
static_assert(sizeof spawn_tint / sizeof spawn_tint[0] == 4);

const int ghost_body_rows = 44;  // rows 0..43 of the look-direction frame
const int ghost_hem_top = 45;    // rows 45..49 of the animation frame; row 44 is never shown
const int ghost_hem_rows = 5;
const int sprite_offset = 9;     // a 50 x 50 sprite centred on its 32 x 32 cell
const int shadow_sprite_offset = sprite_offset - SHADOW;
const int flash_frame = 4;       // ghost frame shown while a fright runs out
const int LABEL_RIM = 2;         // pixels of dark rim round a floating score label
const int SCORE_Y = 6;           // top of the top line's labels and digits
const int SCORE_GAP = 6;         // between a score's label and its digits in a hot-seat game
const int SCORE_MARK_Y = 28;     // the line under the score of the player at the keys
const int HOT_SEAT_HI_X = 440;   // the best score of a game of three or four: after the letters

// A rectangle of maze pixels.
struct AREA {
    int x0, y0, x1, y1;  // x1, y1 exclusive
};

// ---------------------------------------------------------------- persistent drawing state
ALLEGRO_BITMAP *maze_cache;     // levelmap with the uneaten pills (and their shadows) on it
ALLEGRO_DISPLAY *cache_owner;
int cache_flags;
bool cache_valid;               // cleared by draw_map: the next frame rebuilds the cache
ALLEGRO_BITMAP *cache_levelmap;
bool cache_shadows;
ALLEGRO_BITMAP *cache_diamond;  // the diamond standing in for normal pills, or null
TILE cache_cell[MAPY][MAPX];    // the pill each cell shows in the cache (tile 0: none)

// On a scaled screen the filtered copy of the maze is most of a frame's work for a software
// renderer, which copies a bitmap one to one, unfiltered, much faster. So the maze cache is scaled
// once into a bitmap of display pixels, exactly as it would land on the screen, and that bitmap
// is copied one to one. Only the display pixels of maze areas painted since are scaled again.
ALLEGRO_BITMAP *scaled_maze;
ALLEGRO_DISPLAY *scaled_owner;
int scaled_flags;
bool scaled_valid;             // cleared by a whole repaint of the maze cache
ALLEGRO_TRANSFORM scaled_for;  // the screen transform it was scaled with
int scaled_left, scaled_top;   // the display pixel its corner goes to
AREA scaled_stale;             // maze pixels painted since it was scaled (empty: x0 >= x1)

// The status bar changes only when a figure in it does, so it is drawn into a bitmap, in the
// display's own pixels, only then: the top strip above the maze and, two empty rows further down,
// the bottom strip, both on a transparent ground. Drawn with the screen's scale and moved by whole
// pixels, then shown with ordinary blending, they give exactly the pixels of drawing the bar
// straight onto the screen.
const int bottom_strip_top = STRIP_Y;  // the bottom strip: rows 575..599; the hearts reach into the maze
ALLEGRO_BITMAP *status_cache;
ALLEGRO_DISPLAY *status_owner;
int status_flags;

// Where the two strips are on the display, in whole display pixels.
struct STRIPS {
    int left, width;
    int top_y, top_rows;
    int bottom_y, bottom_rows;
    bool operator==(const STRIPS &) const = default;
    int bottom_in_cache() const { return top_rows + 2; }  // the gap keeps the strips apart when filtered
};

// Everything the status bar shows; a different look means drawing it again.
struct STATUS_LOOK {
    int cplayer;
    uint32_t score, hiscore;
    int players;                 // of the game under way: each has a score in the top line
    uint32_t scores[4];          // every player's, in a game of two or more
    int lives, extra, energy;
    char fps[32];  // the frame rate as test mode shows it, or empty
    STRIPS strips;
    bool operator==(const STATUS_LOOK &) const = default;
};
STATUS_LOOK status_shown;
bool status_valid;

// The display the maze picture was drawn for (display_serial): Alt+Enter makes a new display with
// an empty `levelmap`, under whatever screen stands over play then, and the next frame draws the
// maze picture again.
int map_drawn_for;


// Drops a bitmap that belongs to an earlier display (its pixels were moved to memory when that
// display went away) or that is filtered otherwise than `smooth` asks, and makes a w x h one for
// the current display. True when it is usable.
bool keep_sized(ALLEGRO_BITMAP *&bitmap, ALLEGRO_DISPLAY *&owner, int &flags, int w, int h, bool smooth, bool &made)
{
    ALLEGRO_DISPLAY *display = al_get_current_display();
    made = false;
    if (bitmap && (owner != display || al_get_bitmap_flags(bitmap) != flags ||
                   ((flags & ALLEGRO_MAG_LINEAR) != 0) != smooth)) {
        al_destroy_bitmap(bitmap);
        bitmap = nullptr;
    }
    if (!bitmap) {
        ALLEGRO_STATE state;
        al_store_state(&state, ALLEGRO_STATE_NEW_BITMAP_PARAMETERS);
        const int wanted = al_get_new_bitmap_flags();
        al_set_new_bitmap_flags(smooth ? wanted | ALLEGRO_MAG_LINEAR : wanted & ~ALLEGRO_MAG_LINEAR);
        bitmap = al_create_bitmap(w, h);
        al_restore_state(&state);
        if (!bitmap)
            return false;
        owner = display;
        flags = al_get_bitmap_flags(bitmap);
        made = true;
    }
    return true;
}

// True when `t` puts every pixel of a bitmap drawn with it onto one whole display pixel: no
// scaling, no turning, a move by whole pixels. Filtering then has nothing to smooth, and the
// software renderer copies such a bitmap far faster unfiltered, to the same pixels.
bool one_to_one(const ALLEGRO_TRANSFORM &t)
{
    return t.m[0][0] == 1.0f && t.m[1][1] == 1.0f && t.m[0][1] == 0.0f && t.m[1][0] == 0.0f &&
           t.m[3][0] == std::floor(t.m[3][0]) && t.m[3][1] == std::floor(t.m[3][1]);
}

// Opaque copies need no blending; skipping it is much cheaper and gives the same pixels.
void copy_opaque(ALLEGRO_BITMAP *source, int x, int y, int w, int h)
{
    ALLEGRO_STATE blend;
    al_store_state(&blend, ALLEGRO_STATE_BLENDER);
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
    al_draw_bitmap_region(source, x, y, w, h, x, y, 0);
    al_restore_state(&blend);
}

bool is_wall(const TILE &cell) { return !cell.is_pill && cell.tile != 0; }

// The wall piece of a wall cell, or null for a piece number the line set does not have.
ALLEGRO_BITMAP *wall_piece(int line_set, int tile)
{
    if (tile < 1 || tile > 16)
        return nullptr;
    return lines[line_set][tile - 1];
}

// The quarters of a wall cell, top-left, top-right, bottom-right, bottom-left: the two side
// neighbours each one touches (as bits of the piece number) and where its diagonal neighbour is.
struct QUARTER {
    int sides, dx, dy;
};
const QUARTER quarters[4] = {{1 | 8, -1, -1}, {1 | 2, 1, -1}, {4 | 2, 1, 1}, {4 | 8, -1, 1}};

// Bit q set: quarter q of the wall cell (x, y) lies inside a solid block of wall, because the
// piece joins both side neighbours it touches and the diagonal cell between them is a wall too.
// With the diagonal open the piece's own quarter shows the inner corner. Like the joins, this
// does not look across the maze edges.
int solid_quarters(int x, int y, int tile)
{
    int solid = 0;
    for (int q = 0; q < 4; q++) {
        const int nx = x + quarters[q].dx, ny = y + quarters[q].dy;
        if (((tile - 1) & quarters[q].sides) == quarters[q].sides && nx >= 0 && nx < MAPX && ny >= 0 &&
            ny < MAPY && is_wall(level->map[ny][nx]))
            solid |= 1 << q;
    }
    return solid;
}

// Draws a wall cell at (px, py) in `tint`: its piece, with the quarters in `solid` taken from
// the set's solid piece instead. A set without a solid piece shows the joining piece whole.
void draw_wall(ALLEGRO_BITMAP *piece, ALLEGRO_BITMAP *solid_piece, int solid, ALLEGRO_COLOR tint, float px,
               float py)
{
    if (!solid || !solid_piece) {
        al_draw_tinted_bitmap(piece, tint, px, py, 0);
        return;
    }
    const int half = TILE_SIZE / 2;
    for (int q = 0; q < 4; q++) {
        const int sx = (q == 1 || q == 2) ? half : 0, sy = q >= 2 ? half : 0;
        al_draw_tinted_bitmap_region((solid >> q) & 1 ? solid_piece : piece, tint, sx, sy, half, half, px + sx,
                                     py + sy, 0);
    }
}

// ---------------------------------------------------------------- pills
bool shows_pill(const TILE &cell) { return cell.is_pill && cell.tile != 0; }

ALLEGRO_BITMAP *pill_picture(int tile)
{
    if (tile < 1 || tile > 40)
        return nullptr;
    return pills[(tile - 1) / 8][(tile - 1) % 8];
}

// The diamond that normal pills turn into while a diamond tool is in force; blue wins over pink.
ALLEGRO_BITMAP *diamond_in_force()
{
    if (tool_inuse[BLUE_DIAMOND])
        return tool_bitmap[BLUE_DIAMOND - 1];
    if (tool_inuse[PINK_DIAMOND])
        return tool_bitmap[PINK_DIAMOND - 1];
    return nullptr;
}

// Draws the pill of cell (x, y), with its shadow, onto the current target.
void draw_pill(int x, int y, const TILE &cell, ALLEGRO_BITMAP *diamond, bool shadows)
{
    if (diamond && !cell.is_powerpill) {
        if (shadows)
            al_draw_tinted_bitmap(diamond, actor_shadow(), x * TILE_SIZE - shadow_sprite_offset,
                                  y * TILE_SIZE - shadow_sprite_offset, 0);
        al_draw_bitmap(diamond, x * TILE_SIZE - sprite_offset, y * TILE_SIZE - sprite_offset, 0);
        return;
    }
    ALLEGRO_BITMAP *picture = pill_picture(cell.tile);
    if (!picture)
        return;
    if (shadows)
        al_draw_tinted_bitmap(picture, actor_shadow(), x * TILE_SIZE + SHADOW, y * TILE_SIZE + SHADOW, 0);
    al_draw_bitmap(picture, x * TILE_SIZE, y * TILE_SIZE, 0);
}

// Every pixel a pill or diamond of a cell can touch, its shadow included.
AREA pill_area(int x, int y)
{
    // a diamond reaches 9 pixels out on top and left, its shadow 15 out on the right and bottom;
    // a pill and its shadow fit in that too
    return {x * TILE_SIZE - sprite_offset, y * TILE_SIZE - sprite_offset,
            x * TILE_SIZE + SPRITE_SIZE - shadow_sprite_offset, y * TILE_SIZE + SPRITE_SIZE - shadow_sprite_offset};
}

// Paints one area of the cache afresh: the maze picture, then every pill that reaches into the
// area, in the order a whole repaint would draw them, so the area ends up exactly as if the
// whole cache had been drawn again.
void repaint_cache(AREA a)
{
    a.x0 = MAX(a.x0, 0);
    a.y0 = MAX(a.y0, 0);
    a.x1 = MIN(a.x1, MAZE_W);
    a.y1 = MIN(a.y1, MAZE_H);
    if (a.x0 >= a.x1 || a.y0 >= a.y1)
        return;
    al_set_clipping_rectangle(a.x0, a.y0, a.x1 - a.x0, a.y1 - a.y0);
    copy_opaque(levelmap, a.x0, a.y0, a.x1 - a.x0, a.y1 - a.y0);
    const int reach = SPRITE_SIZE / TILE_SIZE + 1;  // cells whose pill area can overlap
    const int cx0 = MAX(0, a.x0 / TILE_SIZE - reach), cx1 = MIN(MAPX - 1, a.x1 / TILE_SIZE + reach);
    const int cy0 = MAX(0, a.y0 / TILE_SIZE - reach), cy1 = MIN(MAPY - 1, a.y1 / TILE_SIZE + reach);
    al_hold_bitmap_drawing(true);
    for (int y = cy0; y <= cy1; y++)
        for (int x = cx0; x <= cx1; x++)
            if (shows_pill(level->map[y][x]))
                draw_pill(x, y, level->map[y][x], cache_diamond, cache_shadows);
    al_hold_bitmap_drawing(false);
    al_reset_clipping_rectangle();
}

// Brings the cached maze up to date with the level: a whole repaint after a new maze picture or
// a change of the pill look, otherwise only the cells whose pill went away (or came back). The
// cache becomes the target only when something has to be painted.
bool update_maze_cache(const ALLEGRO_TRANSFORM &screen)
{
    bool made;
    if (!keep_sized(maze_cache, cache_owner, cache_flags, MAZE_W, MAZE_H, !one_to_one(screen), made))
        return false;
    ALLEGRO_BITMAP *diamond = diamond_in_force();
    bool whole = made || !cache_valid || cache_levelmap != levelmap || cache_shadows != setting.shadows ||
                 cache_diamond != diamond;
    cache_valid = true;
    cache_levelmap = levelmap;
    cache_shadows = setting.shadows;
    cache_diamond = diamond;

    const int most_changed = 16;  // beyond this many cells it is a different maze: paint it all
    MAP changed[most_changed];
    int count = 0;
    for (int y = 0; y < MAPY && !whole; y++)
        for (int x = 0; x < MAPX && !whole; x++) {
            const TILE &now = level->map[y][x];
            TILE &was = cache_cell[y][x];
            bool shown = shows_pill(now);
            if ((was.tile != 0) == shown && (!shown || (was.tile == now.tile && was.is_powerpill == now.is_powerpill)))
                continue;
            was.tile = shown ? now.tile : 0;
            was.is_powerpill = shown && now.is_powerpill;
            if (count == most_changed)
                whole = true;
            else
                changed[count++] = {(uint8_t)x, (uint8_t)y};
        }
    if (!whole && count == 0)
        return true;

    ALLEGRO_STATE target;
    al_store_state(&target, ALLEGRO_STATE_TARGET_BITMAP);
    al_set_target_bitmap(maze_cache);
    if (whole) {
        scaled_valid = false;
        for (int y = 0; y < MAPY; y++)
            for (int x = 0; x < MAPX; x++) {
                const TILE &now = level->map[y][x];
                cache_cell[y][x].tile = shows_pill(now) ? now.tile : 0;
                cache_cell[y][x].is_powerpill = shows_pill(now) && now.is_powerpill;
            }
        repaint_cache({0, 0, MAZE_W, MAZE_H});
    } else {
        for (int i = 0; i < count; i++) {
            const AREA a = pill_area(changed[i].x, changed[i].y);
            repaint_cache(a);
            AREA &st = scaled_stale;
            st = st.x0 >= st.x1 ? a : AREA{MIN(st.x0, a.x0), MIN(st.y0, a.y0), MAX(st.x1, a.x1), MAX(st.y1, a.y1)};
        }
    }
    al_restore_state(&target);
    return true;
}

// The display pixels, as whole pixels of the scaled maze, that maze pixels x0..x1, y0..y1
// (exclusive) can colour: a filtered pixel mixes the maze pixels next to where it lands, so the
// area grows by one maze pixel and one display pixel all round.
void scaled_rect(const ALLEGRO_TRANSFORM &t, int x0, int y0, int x1, int y1, int &left, int &top, int &w, int &h)
{
    float ax = MAZE_LEFT + x0 - 1, ay = MAZE_TOP + y0 - 1, bx = MAZE_LEFT + x1 + 1, by = MAZE_TOP + y1 + 1;
    al_transform_coordinates(&t, &ax, &ay);
    al_transform_coordinates(&t, &bx, &by);
    left = (int)std::floor(MIN(ax, bx)) - 1;
    top = (int)std::floor(MIN(ay, by)) - 1;
    w = (int)std::ceil(MAX(ax, bx)) + 1 - left;
    h = (int)std::ceil(MAX(ay, by)) + 1 - top;
}

// Brings the scaled maze up to date with the maze cache and the screen's transform. False when
// there is no room for it.
bool update_scaled_maze(const ALLEGRO_TRANSFORM &screen)
{
    // where the maze lands on the display, in whole pixels
    float x0 = MAZE_LEFT, y0 = MAZE_TOP, x1 = MAZE_LEFT + MAZE_W, y1 = MAZE_TOP + MAZE_H;
    al_transform_coordinates(&screen, &x0, &y0);
    al_transform_coordinates(&screen, &x1, &y1);
    const int left = (int)std::floor(MIN(x0, x1)), top = (int)std::floor(MIN(y0, y1));
    const int w = (int)std::ceil(MAX(x0, x1)) - left, h = (int)std::ceil(MAX(y0, y1)) - top;
    if (w <= 0 || h <= 0)
        return false;
    if (scaled_maze && (al_get_bitmap_width(scaled_maze) != w || al_get_bitmap_height(scaled_maze) != h)) {
        al_destroy_bitmap(scaled_maze);
        scaled_maze = nullptr;
    }
    bool made;
    if (!keep_sized(scaled_maze, scaled_owner, scaled_flags, w, h, false, made))
        return false;
    const bool whole = made || !scaled_valid || std::memcmp(scaled_for.m, screen.m, sizeof screen.m) != 0 ||
                       left != scaled_left || top != scaled_top;
    const AREA stale = scaled_stale;
    scaled_stale = {0, 0, 0, 0};
    if (!whole && stale.x0 >= stale.x1)
        return true;
    scaled_valid = true;
    scaled_for = screen;
    scaled_left = left;
    scaled_top = top;

    ALLEGRO_STATE state_before;
    al_store_state(&state_before, ALLEGRO_STATE_TARGET_BITMAP | ALLEGRO_STATE_TRANSFORM | ALLEGRO_STATE_BLENDER);
    al_set_target_bitmap(scaled_maze);
    ALLEGRO_TRANSFORM t = screen;  // the screen's own transform, moved by whole pixels
    al_translate_transform(&t, -left, -top);
    al_use_transform(&t);
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
    if (whole) {
        al_clear_to_color(al_map_rgb(0, 0, 0));  // what the screen shows round a maze edge that falls inside a pixel
    } else {
        int cx, cy, cw, ch;
        scaled_rect(t, stale.x0, stale.y0, stale.x1, stale.y1, cx, cy, cw, ch);
        al_set_clipping_rectangle(cx, cy, cw, ch);
    }
    al_draw_bitmap(maze_cache, MAZE_LEFT, MAZE_TOP, 0);
    al_reset_clipping_rectangle();
    al_restore_state(&state_before);
    return true;
}

// Copies the maze onto the screen, opaque: the scaled maze one to one, or the maze cache itself
// when the screen is not scaled (or there is no room for a scaled maze).
void draw_maze(bool scaled)
{
    ALLEGRO_STATE state_before;
    al_store_state(&state_before, ALLEGRO_STATE_BLENDER | ALLEGRO_STATE_TRANSFORM);
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
    if (scaled) {
        ALLEGRO_TRANSFORM pixels;
        al_identity_transform(&pixels);
        al_use_transform(&pixels);
        al_draw_bitmap(scaled_maze, scaled_left, scaled_top, 0);
    } else {
        al_draw_bitmap(maze_cache, MAZE_LEFT, MAZE_TOP, 0);
    }
    al_restore_state(&state_before);
}

// ---------------------------------------------------------------- actors
// The eyes of an eaten ghost look the way it goes; a ghost caught while it stood still (code 4)
// has no such picture and looks down.
ALLEGRO_BITMAP *eyes_picture(const GHOST &g) { return ghost_eyes[g.eyes >= 0 && g.eyes < 4 ? g.eyes : 0]; }

// The two-part ghost picture: the body looks the way the ghost goes, the hem keeps its own beat.
void draw_ghost_parts(const GHOST &g, int left, int top, const ALLEGRO_COLOR *tint)
{
    ALLEGRO_BITMAP *const *frames = ghost_bitmap[&g - ghost];
    ALLEGRO_BITMAP *body = frames[g.eyes];
    ALLEGRO_BITMAP *hem = frames[g.cur_img];
    if (tint) {
        al_draw_tinted_bitmap_region(body, *tint, 0, 0, SPRITE_SIZE, ghost_body_rows, left, top, 0);
        al_draw_tinted_bitmap_region(hem, *tint, 0, ghost_hem_top, SPRITE_SIZE, ghost_hem_rows, left,
                                     top + ghost_hem_top - 1, 0);
    } else {
        al_draw_bitmap_region(body, 0, 0, SPRITE_SIZE, ghost_body_rows, left, top, 0);
        al_draw_bitmap_region(hem, 0, ghost_hem_top, SPRITE_SIZE, ghost_hem_rows, left, top + ghost_hem_top - 1, 0);
    }
}

void draw_actor_shadows()
{
    const ALLEGRO_COLOR tint = actor_shadow();
    for (const GHOST &g : ghost) {
        const int left = g.x - shadow_sprite_offset, top = g.y - shadow_sprite_offset;
        if (g.dead)
            al_draw_tinted_bitmap(eyes_picture(g), tint, left, top, 0);
        else if (g.frozen)
            continue;  // an ice cube casts the only shadow a frozen ghost needs
        else if (g.scared)
            al_draw_tinted_bitmap(blue_ghost[g.cur_img], tint, left, top, 0);
        else
            draw_ghost_parts(g, left, top, &tint);
    }
    ALLEGRO_BITMAP *c = chompa_picture();
    al_draw_tinted_rotated_bitmap(c, tint, 25, 25, chompa.x + SHADOW, chompa.y + SHADOW, chompa.rot, chompa.flip);
    if (bullet.state == ACTIVE)
        al_draw_tinted_rotated_bitmap(bullet_bitmap, tint, 7.5f, 7.5f, bullet.x + SHADOW, bullet.y + SHADOW,
                                      bullet.rot, bullet.flip);
}

// In the last third of a fright the ghost blinks between blue and its flash frame on every step;
// with reduced flashing it turns to the flash frame once and stays so.
bool fright_shows_end(const GHOST &g) { return setting.calm_flashing || g.stimer % 2 == 1; }

void draw_ghosts()
{
    for (const GHOST &g : ghost) {
        const int left = g.x - sprite_offset, top = g.y - sprite_offset;
        if (g.dead)
            al_draw_bitmap(eyes_picture(g), left, top, 0);
        else if (g.scared && g.stime - g.stimer <= g.stime / 3 && fright_shows_end(g))
            al_draw_bitmap(ghost_bitmap[&g - ghost][flash_frame], left, top, 0);  // the fright is running out
        else if (g.scared)
            al_draw_bitmap(blue_ghost[g.cur_img], left, top, 0);
        else
            draw_ghost_parts(g, left, top, nullptr);
    }
}

// Ice cubes on the frozen ghosts while the freeze lasts.
void draw_ice()
{
    if (!tool_inuse[FREEZE])
        return;
    for (const GHOST &g : ghost)
        if (g.frozen)
            al_draw_bitmap(ice_cube, g.x - 19, g.y - 19, 0);
}

void draw_labels()
{
    for (const FPOINT &p : point) {
        if (p.value == 0)
            continue;
        // Readable over anything in the maze: large, in full strength, with a dark rim. A label
        // that faded with its rises would sink below the contrast of the maze behind it.
        char text[16];
        std::snprintf(text, sizeof text, "%lu", (unsigned long)p.value);
        const ALLEGRO_COLOR rim = al_map_rgb(0, 0, 0);
        for (int dy = -LABEL_RIM; dy <= LABEL_RIM; dy += LABEL_RIM)
            for (int dx = -LABEL_RIM; dx <= LABEL_RIM; dx += LABEL_RIM)
                if (dx || dy)
                    al_draw_text(font_verdana, rim, p.x + dx, p.y + dy, ALLEGRO_ALIGN_CENTRE, text);
        al_draw_text(font_verdana, al_map_rgb(255, 255, 255), p.x, p.y, ALLEGRO_ALIGN_CENTRE, text);
    }
}

// Everything that moves, in maze coordinates, over the cached maze: the pickup and tool, each
// ghost with its shadow and a possible ice cube, Chompa turned any way with its shadow, its shield
// and its god-mode ring, the bullet and the floating labels.
// The shown pickup or tool on the pickup cell, with its shadow.
void draw_item(ALLEGRO_BITMAP *bmp, int x, int y)
{
    if (!bmp)
        return;
    if (setting.shadows)
        al_draw_tinted_bitmap(bmp, al_map_rgba_f(0, 0, 0, 0.5f), x - 9 + SHADOW, y - 9 + SHADOW, 0);
    al_draw_bitmap(bmp, x - 9, y - 9, 0);
}

void draw_items()
{
    if (pickup.active && pickup.current >= 0 && pickup.current < MAX_PICKUPS)
        draw_item(pickup_bitmap[pickup.current], pickup.x, pickup.y);
    if (tool.active && tool.current >= 1 && tool.current <= MAX_TOOLS)
        draw_item(tool_bitmap[tool.current - 1], tool.x, tool.y);
}

void draw_play_area(int cplayer)
{
    const PLAYER &p = player[cplayer];
    al_hold_bitmap_drawing(true);
    if (!chompa.dead && p.bonus_level == 0)
        draw_items();
    if (setting.shadows)
        draw_actor_shadows();
    draw_ghosts();
    draw_ice();
    if (setting.ghost_marks) {
        al_hold_bitmap_drawing(false);
        draw_ghost_marks();
        al_hold_bitmap_drawing(true);
    }
    al_draw_rotated_bitmap(chompa_picture(), 25, 25, chompa.x, chompa.y, chompa.rot, chompa.flip);
    if (bullet.state == ACTIVE)
        al_draw_rotated_bitmap(bullet_bitmap, 7.5f, 7.5f, bullet.x, bullet.y, bullet.rot, bullet.flip);
    if (tool_inuse[SHIELDS] && !chompa.dead)
        al_draw_rotated_bitmap(shield, 37.5f, 37.5f, chompa.x, chompa.y, 0.0f, 0);
    al_hold_bitmap_drawing(false);

    if (p.god_mode && !chompa.dead)
        al_draw_circle(chompa.x, chompa.y, 30, al_map_rgba_f(0.5f, 0.5f, 0.5f, 0.5f), 3);

    if (!chompa.dead) {
        al_hold_bitmap_drawing(true);
        draw_labels();
        draw_callout(game_clock());
        al_hold_bitmap_drawing(false);
    }
}

// ---------------------------------------------------------------- status bar
// Draws the status bar in logical coordinates onto the current target.
// One score of the top line: its label, then the digits, from x; the width it took.
float paint_score(const ALLEGRO_FONT *label_font, const char *label, uint32_t score, const char *format, float x,
                  float y, ALLEGRO_COLOR label_tint, ALLEGRO_COLOR digits)
{
    al_draw_text(label_font, label_tint, x, y, ALLEGRO_ALIGN_LEFT, label);
    const float digits_x = x + al_get_text_width(label_font, label) + SCORE_GAP;
    char text[16];
    std::snprintf(text, sizeof text, format, (long)score);
    al_draw_text(font_digital, digits, digits_x, y, ALLEGRO_ALIGN_LEFT, text);
    return digits_x + al_get_text_width(font_digital, text) - x;
}

// The width paint_score takes.
float score_width(const ALLEGRO_FONT *label_font, const char *label, const char *format)
{
    char text[16];
    std::snprintf(text, sizeof text, format, 0L);
    return al_get_text_width(label_font, label) + SCORE_GAP + al_get_text_width(font_digital, text);
}

// A hot-seat game shows every player's score, as arcade machines show 1UP and 2UP: the player at
// the keys in full light and underlined, the others dimmed. Two players stand at the maze's two
// ends with the best score between them; three or four share the top line, seven digits each,
// and the best score goes to the bottom strip between the letters and the energy.
void paint_hot_seat_scores(const STATUS_LOOK &look)
{
    const bool four = look.players > 2;
    const char *format = four ? "%7ld" : "%9ld";
    const ALLEGRO_COLOR dim_label = al_map_rgba_f(0.4f, 0.4f, 0.4f, 1.0f);
    const ALLEGRO_COLOR dim_digits = al_map_rgb_f(0.0f, 0.42f, 0.0f);
    const float w = score_width(font_fatfont_grn, "1UP", format);
    const float left = MAZE_LEFT, right = MAZE_LEFT + MAZE_W;
    const float step = four ? (right - left - w) / (look.players - 1) : right - left - w;
    for (int p = 0; p < look.players; p++) {
        const bool current = p == look.cplayer;
        char label[8];
        std::snprintf(label, sizeof label, "%dUP", p + 1);
        const float x = left + step * p;
        const float shown = paint_score(font_fatfont_grn, label, look.scores[p], format, x, SCORE_Y,
                                        current ? white() : dim_label, current ? digits_green() : dim_digits);
        if (current)
            al_draw_filled_rectangle(x, SCORE_MARK_Y, x + shown, SCORE_MARK_Y + 2, al_map_rgb_f(1.0f, 0.83f, 0.18f));
    }
    if (four) {
        paint_score(font_fatfont_red, "HI", look.hiscore, format, HOT_SEAT_HI_X, STRIP_Y + 2, white(), digits_green());
    } else {
        const float hi = score_width(font_fatfont_red, "HI", format);
        paint_score(font_fatfont_red, "HI", look.hiscore, format, 400 - hi / 2, SCORE_Y, white(), digits_green());
    }
    if (look.fps[0])  // the top line is full: test mode's frame rate goes to the bottom right
        al_draw_text(font_verdana_bmp, white(), WIDTH - 1, STRIP_Y + 7, ALLEGRO_ALIGN_RIGHT, look.fps);
}

void paint_status(const STATUS_LOOK &look)
{
    al_hold_bitmap_drawing(true);
    if (look.players > 1) {
        paint_hot_seat_scores(look);
    } else {
        al_draw_textf(font_fatfont_grn, white(), 64, 6, ALLEGRO_ALIGN_LEFT, "%dUP", look.cplayer + 1);
        al_draw_textf(font_digital, digits_green(), 124, 6, ALLEGRO_ALIGN_LEFT, "%9ld", (long)look.score);
        if (look.fps[0])
            al_draw_text(font_verdana_bmp, white(), 364, 5, ALLEGRO_ALIGN_LEFT, look.fps);
        al_draw_text(font_fatfont_red, white(), 544, 6, ALLEGRO_ALIGN_LEFT, "HI");
        al_draw_textf(font_digital, digits_green(), 604, 6, ALLEGRO_ALIGN_LEFT, "%9ld", (long)look.hiscore);
    }

    for (int i = 0; i < look.lives; i++)
        al_draw_bitmap(heart[1], HEART_X + HEART_STEP * i, STRIP_Y, 0);
    for (int i = MAX(look.lives, 0); i < MAX_LIVES; i++)
        al_draw_bitmap(heart[0], HEART_X + HEART_STEP * i, STRIP_Y, 0);

    for (int i = 0; i < 5; i++)
        if (look.extra & (1 << i)) {
            ALLEGRO_BITMAP *letter = tool_bitmap[EXTRA_E - 1 + i];
            al_draw_scaled_bitmap(letter, 0, 0, al_get_bitmap_width(letter), al_get_bitmap_height(letter),
                                  LETTER_X + LETTER_STEP * i, STRIP_Y, 24, 24, 0);
        }
    al_hold_bitmap_drawing(false);

    al_draw_filled_rectangle(ENERGY_X, 580.5f, ENERGY_X + EMULT * look.energy, 595.5f,
                             al_map_rgb_f(1.0f, 0.54f, 0.0f));
    al_draw_rectangle(ENERGY_X, 580.5f, 736.5f, 595.5f, al_map_rgb_f(0.5f, 0.5f, 0.5f), 2);
}

// The display pixels that the logical rows y0..y1 (exclusive) of the screen can touch.
void strip_rows(const ALLEGRO_TRANSFORM &screen, float y0, float y1, int &left, int &width, int &top, int &rows)
{
    float x0 = 0, x1 = WIDTH;
    al_transform_coordinates(&screen, &x0, &y0);
    al_transform_coordinates(&screen, &x1, &y1);
    left = (int)std::floor(x0);
    width = (int)std::ceil(x1) - left;
    top = (int)std::floor(y0);
    rows = (int)std::ceil(y1) - top;
}

STRIPS strips_of(const ALLEGRO_TRANSFORM &screen)
{
    STRIPS s;
    strip_rows(screen, 0, MAZE_TOP, s.left, s.width, s.top_y, s.top_rows);
    strip_rows(screen, bottom_strip_top, HEIGHT, s.left, s.width, s.bottom_y, s.bottom_rows);
    return s;
}

// The status look of player `cplayer` on a screen with transform `screen`.
STATUS_LOOK status_look(int cplayer, const ALLEGRO_TRANSFORM &screen)
{
    const PLAYER &p = player[cplayer];
    STATUS_LOOK look = {cplayer, p.score, MAX(hiscore, p.score), 1, {}, p.lives, p.extra, p.energy, {}, strips_of(screen)};
    if (players_in_game > 1 && players_in_game <= 4) {
        look.players = players_in_game;
        for (int i = 0; i < players_in_game; i++) {
            look.scores[i] = player[i].score;
            look.hiscore = MAX(look.hiscore, player[i].score);
        }
    }
    if (setting.cheat_mode)
        std::snprintf(look.fps, sizeof look.fps, "%.0f FPS", fps);
    return look;
}

// Brings the status bitmap up to date with the look and the screen's scale.
bool update_status_cache(const STATUS_LOOK &look, const ALLEGRO_TRANSFORM &screen)
{
    const STRIPS &st = look.strips;
    const int w = st.width, h = st.bottom_in_cache() + st.bottom_rows;
    if (status_cache && (al_get_bitmap_width(status_cache) != w || al_get_bitmap_height(status_cache) != h)) {
        al_destroy_bitmap(status_cache);
        status_cache = nullptr;
    }
    bool made;
    // shown in the display's own pixels, by whole pixels, whatever the scale
    if (!keep_sized(status_cache, status_owner, status_flags, w, h, false, made))
        return false;
    if (!made && status_valid && look == status_shown)
        return true;
    status_shown = look;
    status_valid = true;

    ALLEGRO_STATE state_before;
    al_store_state(&state_before, ALLEGRO_STATE_TARGET_BITMAP | ALLEGRO_STATE_TRANSFORM);
    al_set_target_bitmap(status_cache);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    ALLEGRO_TRANSFORM t = screen;
    al_translate_transform(&t, -st.left, -st.top_y);
    al_use_transform(&t);
    al_set_clipping_rectangle(0, 0, w, st.top_rows);
    paint_status(look);
    t = screen;
    al_translate_transform(&t, -st.left, st.bottom_in_cache() - st.bottom_y);
    al_use_transform(&t);
    al_set_clipping_rectangle(0, st.bottom_in_cache(), w, st.bottom_rows);
    paint_status(look);
    al_reset_clipping_rectangle();
    al_restore_state(&state_before);
    return true;
}

// The status bar: from its bitmap, or drawn straight onto the screen when there is no room for one.
void draw_status(const STATUS_LOOK &look)
{
    const ALLEGRO_TRANSFORM screen = *al_get_current_transform();
    if (!update_status_cache(look, screen)) {
        paint_status(look);
        return;
    }
    const STRIPS &st = look.strips;
    ALLEGRO_TRANSFORM pixels;
    al_identity_transform(&pixels);
    al_use_transform(&pixels);
    al_hold_bitmap_drawing(true);
    al_draw_bitmap_region(status_cache, 0, 0, st.width, st.top_rows, st.left, st.top_y, 0);
    al_draw_bitmap_region(status_cache, 0, st.bottom_in_cache(), st.width, st.bottom_rows, st.left, st.bottom_y, 0);
    al_hold_bitmap_drawing(false);
    al_use_transform(&screen);
}

void draw_scaled_icon(ALLEGRO_BITMAP *icon_bitmap, int x, int y)
{
    al_draw_scaled_bitmap(icon_bitmap, 0, 0, al_get_bitmap_width(icon_bitmap), al_get_bitmap_height(icon_bitmap), x,
                          y, 32, 32, 0);
}

// The top of the tool-time bar at redraw count `rt`: it shrinks from 32 down to the bar's bottom.
int toolbar_top(int64_t rt) { return (int)((float)(rt - tool.cntr) / (tool.use_time / 300.0f)) + 32; }

// The tool in force with the time it has left, and the extra-time icon.
void draw_tool_state(int cplayer, int64_t rt)
{
    const int active = tool_in_force();
    if (player[cplayer].extra_time)
        draw_scaled_icon(tool_bitmap[TIME - 1], 768, 340);
    if (active != OFF) {
        draw_scaled_icon(tool_bitmap[active - 1], 768, 0);
        al_draw_filled_rounded_rectangle(776, toolbar_top(rt), 792, TOOLBAR_BOTTOM, 5, 5, al_map_rgb_f(0, 1, 0));
    }
}

// ---------------------------------------------------------------- what a frame shows
// Everything a play frame shows, read from the game state: two frames with equal looks are the
// same picture, so a frame that would look like the last one drawn need not be drawn again.
struct GHOST_LOOK {
    int x, y, img, eyes;
    bool dead, frozen, scared, blinking;
    bool operator==(const GHOST_LOOK &) const = default;
};

struct LABEL_LOOK {
    int x, y;  // labels are drawn in full strength at every age: where and what is all they show
    uint32_t value;
    bool operator==(const LABEL_LOOK &) const = default;
};

struct FRAME_LOOK {
    ALLEGRO_DISPLAY *display;
    int display_w, display_h;
    float transform[4][4];
    ALLEGRO_BITMAP *maze, *diamond;  // the maze picture, and the diamond standing in for pills
    bool shadows;
    uint16_t pills[MAPY][MAPX];      // the pill each cell shows, power pills marked; 0 for none
    int chompa_x, chompa_y, chompa_img, chompa_flip;
    float chompa_rot;
    bool chompa_dead, shield, god_ring, ice;
    GHOST_LOOK ghosts[4];
    bool bullet;
    int bullet_x, bullet_y, bullet_flip;
    float bullet_rot;
    int pickup_shown, tool_shown;    // the picture on the pickup cell, or -1
    LABEL_LOOK labels[MAX_POINTS];
    int callout_serial, callout_rise;  // which callout shows, and how far it has risen (-1: none)
    bool marks;                        // the ghosts wear their marks
    STATUS_LOOK status;
    int tool_icon, bar_top;
    bool extra_time;
    bool operator==(const FRAME_LOOK &) const = default;
};

FRAME_LOOK frame_shown;  // the look of the last frame drawn
bool frame_valid;        // false: the next frame is drawn whatever it shows

// The look of a frame of player `cplayer` drawn now onto the current display.
void look_of_frame(FRAME_LOOK &look, int cplayer)
{
    const PLAYER &p = player[cplayer];
    const int64_t rt = game_clock();
    ALLEGRO_DISPLAY *display = al_get_current_display();
    if (al_get_target_bitmap() != al_get_backbuffer(display))
        al_set_target_backbuffer(display);
    const ALLEGRO_TRANSFORM screen = *al_get_current_transform();
    look = FRAME_LOOK{};
    look.display = display;
    look.display_w = al_get_display_width(display);
    look.display_h = al_get_display_height(display);
    std::memcpy(look.transform, screen.m, sizeof look.transform);

    look.maze = levelmap;
    look.diamond = diamond_in_force();
    look.shadows = setting.shadows;
    for (int y = 0; y < MAPY; y++)
        for (int x = 0; x < MAPX; x++) {
            const TILE &cell = level->map[y][x];
            if (shows_pill(cell))
                look.pills[y][x] = cell.tile | (cell.is_powerpill ? 0x100 : 0);
        }

    look.chompa_x = chompa.x;
    look.chompa_y = chompa.y;
    look.chompa_img = chompa.cur_img;
    look.chompa_flip = chompa.flip;
    look.chompa_rot = chompa.rot;
    look.chompa_dead = chompa.dead;
    look.shield = tool_inuse[SHIELDS] && !chompa.dead;
    look.god_ring = p.god_mode && !chompa.dead;
    look.ice = tool_inuse[FREEZE];
    for (int i = 0; i < 4; i++) {
        const GHOST &g = ghost[i];
        look.ghosts[i] = {g.x, g.y, g.cur_img, g.eyes, g.dead, g.frozen, g.scared,
                          g.scared && g.stime - g.stimer <= g.stime / 3 && fright_shows_end(g)};
    }
    look.bullet = bullet.state == ACTIVE;
    if (look.bullet) {
        look.bullet_x = bullet.x;
        look.bullet_y = bullet.y;
        look.bullet_flip = bullet.flip;
        look.bullet_rot = bullet.rot;
    }
    look.pickup_shown = look.tool_shown = -1;
    if (!chompa.dead) {
        if (p.bonus_level == 0) {
            if (pickup.active)
                look.pickup_shown = pickup.current;
            if (tool.active)
                look.tool_shown = tool.current;
        }
        for (int i = 0; i < MAX_POINTS; i++)
            if (point[i].value != 0)
                look.labels[i] = {point[i].x, point[i].y, point[i].value};
        look.callout_serial = callout.serial;
        look.callout_rise = callout_rise(rt);
    }
    look.marks = setting.ghost_marks;

    look.status = status_look(cplayer, screen);
    look.tool_icon = tool_in_force();
    look.bar_top = look.tool_icon != OFF ? toolbar_top(rt) : 0;
    look.extra_time = p.extra_time;
}

}  // namespace

bool frame_changed(int cplayer)
{
    static FRAME_LOOK now;  // too big for a quick stack frame
    look_of_frame(now, cplayer);
    return !frame_valid || !(now == frame_shown);
}

void frame_invalidate() { frame_valid = false; }

// ---------------------------------------------------------------- maze picture
void draw_map(int cplayer)
{
    map_drawn_for = display_serial();
    al_store_state(&state, ALLEGRO_STATE_TARGET_BITMAP);
    al_set_target_bitmap(levelmap);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    cache_valid = false;

    // a level file may name pictures the game does not have; fall back to the first ones
    ALLEGRO_BITMAP *floor = background[level->background < 20 ? level->background : 0];
    const int line_set = level->line_set < max_linesets ? level->line_set : 0;
    ALLEGRO_BITMAP *solid_piece = lines[line_set][SOLID_WALL_PIECE];

    al_hold_bitmap_drawing(true);
    for (int y = 0; y < MAPY; y++)
        for (int x = 0; x < MAPX; x++)
            al_draw_bitmap(floor, x * TILE_SIZE, y * TILE_SIZE, 0);

    for (int g = 0; g < 4; g++)
        al_draw_tinted_bitmap(ghost_spawn, al_map_rgba_f(spawn_tint[g][0], spawn_tint[g][1], spawn_tint[g][2], 1.0f),
                              ghost[g].spawn.x * TILE_SIZE, ghost[g].spawn.y * TILE_SIZE, 0);
    if (player[cplayer].bonus_level == 0)
        al_draw_tinted_bitmap(pickup_spawn, al_map_rgba_f(0.75f, 0.75f, 0.75f, 1.0f), pickup.x, pickup.y, 0);
    for (const MAP &t : level->teleport)
        if (t.x < NO_TELEPORT)
            al_draw_bitmap(teleport, t.x * TILE_SIZE, t.y * TILE_SIZE, 0);

    for (int y = 0; y < MAPY; y++)
        for (int x = 0; x < MAPX; x++) {
            const TILE &cell = level->map[y][x];
            if (!is_wall(cell))
                continue;
            ALLEGRO_BITMAP *piece = wall_piece(line_set, cell.tile);
            if (!piece)
                continue;
            const int solid = solid_quarters(x, y, cell.tile);
            if (setting.shadows) {
                // a maze wraps at its edges: walls running out at the bottom or the right cast
                // their shadow onto the first row or column, as if the maze went on
                if (y == 0) {
                    const TILE &below = level->map[MAPY - 1][x];
                    ALLEGRO_BITMAP *p = is_wall(below) ? wall_piece(line_set, below.tile) : nullptr;
                    if (p && ((below.tile - 1) & 4))
                        al_draw_tinted_bitmap(p, wall_shadow(), x * TILE_SIZE + SHADOW, SHADOW - TILE_SIZE, 0);
                }
                if (x == 0) {
                    const TILE &right = level->map[y][MAPX - 1];
                    ALLEGRO_BITMAP *p = is_wall(right) ? wall_piece(line_set, right.tile) : nullptr;
                    if (p && ((right.tile - 1) & 2))
                        al_draw_tinted_bitmap(p, wall_shadow(), SHADOW - TILE_SIZE, y * TILE_SIZE + SHADOW, 0);
                }
                draw_wall(piece, solid_piece, solid, wall_shadow(), x * TILE_SIZE + SHADOW, y * TILE_SIZE + SHADOW);
            }
            draw_wall(piece, solid_piece, solid, white(), x * TILE_SIZE, y * TILE_SIZE);
        }
    al_hold_bitmap_drawing(false);
    al_restore_state(&state);
}

// ---------------------------------------------------------------- play frame
bool update_screen(int cplayer)
{
    if (map_drawn_for != display_serial())
        draw_map(cplayer);
    const int64_t rt = game_clock();
    look_of_frame(frame_shown, cplayer);
    frame_valid = true;

    al_set_target_backbuffer(al_get_current_display());
    const ALLEGRO_TRANSFORM screen = *al_get_current_transform();
    if (!update_maze_cache(screen)) {
        std::printf("%s(%d): Error creating tempBitmap.\n", "vnt_main", __LINE__);
        return false;
    }
    const bool scaled = !one_to_one(screen) && update_scaled_maze(screen);

    al_clear_to_color(al_map_rgb(0, 0, 0));
    draw_maze(scaled);

    // The actors go straight onto the screen: moved into the maze, and cut at its edges where they
    // run into a tunnel, exactly where the maze's own pixels end on the scaled screen.
    ALLEGRO_TRANSFORM maze;
    al_identity_transform(&maze);
    al_translate_transform(&maze, MAZE_LEFT, MAZE_TOP);
    al_compose_transform(&maze, &screen);
    float x0 = 0, y0 = 0, x1 = MAZE_W, y1 = MAZE_H;
    al_transform_coordinates(&maze, &x0, &y0);
    al_transform_coordinates(&maze, &x1, &y1);
    int clip_x, clip_y, clip_w, clip_h;
    al_get_clipping_rectangle(&clip_x, &clip_y, &clip_w, &clip_h);
    const int left = (int)std::lround(x0), top = (int)std::lround(y0);
    al_set_clipping_rectangle(left, top, (int)std::lround(x1) - left, (int)std::lround(y1) - top);
    al_use_transform(&maze);
    draw_play_area(cplayer);
    al_use_transform(&screen);
    al_set_clipping_rectangle(clip_x, clip_y, clip_w, clip_h);

    draw_status(frame_shown.status);
    draw_tool_state(cplayer, rt);
    return true;
}

ALLEGRO_BITMAP *chompa_picture()
{
    return chompa_bitmap[chompa.cur_img];
}

void draw_level_pills(const LEVEL &lv)
{
    al_hold_bitmap_drawing(true);
    for (int y = 0; y < MAPY; y++)
        for (int x = 0; x < MAPX; x++)
            if (shows_pill(lv.map[y][x]))
                draw_pill(x, y, lv.map[y][x], nullptr, setting.shadows);
    al_hold_bitmap_drawing(false);
}
