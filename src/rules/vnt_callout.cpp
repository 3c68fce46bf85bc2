/*
 * Holds a single callout and a single line of banner news as plain data, so a newer text replaces
 * the older one. A taken tool's name and the player's fire key become the text, which is stamped
 * with the redraw count; its height is later worked out from that stamp alone.
 */
#include "vnt_callout.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "vnt_controls.h"
#include "vnt_main.h"

CALLOUT callout;
char banner_news[64];

void tool_callout_text(int kind, const char *fire_key, char *text, size_t size)
{
    // With no room even for the terminator, nothing may be written.
    if (size == 0)
        return;
    if (kind < RANDOM || kind > SKULL) {
        text[0] = '\0';
        return;
    }
    char name[32];
    // Kinds count from 1, table entries from 0.
    const char *from = TOOL_TABLE[kind - 1].name;
    size_t n = 0;
    for (; from[n] && n + 1 < sizeof name; n++) {
        const char c = from[n];
        // "Points x5" reads "POINTS x5": the multiplier sign stays small
        const bool times_sign = c == 'x' && std::isdigit((unsigned char)from[n + 1]) && (n == 0 || from[n - 1] == ' ');
        name[n] = times_sign ? c : (char)std::toupper((unsigned char)c);
    }
    name[n] = '\0';
    std::string tail;
    if (kind == GUN) {
        tail = ": ";
        for (const char *c = fire_key; *c; c++)
            tail += (char)std::toupper((unsigned char)*c);
        tail += " TO FIRE";
    } else if (kind == BONUS) {
        tail = "!";
    }
    std::snprintf(text, size, "%s%s", name, tail.c_str());
}

void call_out(const char *text, int x, int y, int64_t now)
{
    std::snprintf(callout.text, sizeof callout.text, "%s", text);
    callout.x = x;
    callout.y = y;
    callout.start = now;
    callout.serial += 1;
}

void call_out_tool(int kind, int cplayer, int64_t now)
{
    char text[sizeof callout.text];
    const std::string fire_key = control_caption(controls, cplayer, CONTROL_FIRE);
    tool_callout_text(kind, fire_key.c_str(), text, sizeof text);
    if (text[0])
        call_out(text, tool.x + TILE_SIZE / 2, tool.y - TILE_SIZE / 2, now);
}

void clear_callouts()
{
    // Emptying the text is enough to hide the callout; serial runs on, so the next one still gets
    // a new number.
    callout.text[0] = '\0';
    banner_news[0] = '\0';
}

int callout_rise(int64_t now)
{
    if (!callout.text[0] || now < callout.start || now - callout.start >= CALLOUT_TIME)
        return -1;
    // Multiplying first keeps the integer division from giving 0: 500 ticks in, 500 * 40 / 1000 is
    // 20 pixels, and the last tick, 999, gives 39.
    return (int)((now - callout.start) * CALLOUT_RISE / CALLOUT_TIME);
}

void announce_bonus_cleared(unsigned points, bool life)
{
    std::snprintf(banner_news, sizeof banner_news, life ? "BONUS LEVEL CLEARED: %u POINTS AND A LIFE!"
                                                        : "BONUS LEVEL CLEARED: %u POINTS!",
                  points);
}
