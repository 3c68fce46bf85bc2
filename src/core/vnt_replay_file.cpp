// Replay files: writing them, and reading them as untrusted input.
#include "vnt_replay_file.h"

#include <cstdio>
#include <cstring>

namespace {

// Turns a REPLAY into one flat run of bytes and back. encode_replay appends the fields in file
// order through WRITER and closes with a hash over everything before it. decode_replay tests
// magic, version, size and hash first, then walks the same order with a READER that stops short of
// the TAIL bytes, which a second READER takes. A change to a field's order or width has to be made
// on both sides, and in these sizes where it touches the head or the tail.
const size_t FIXED_HEAD = 44;            // bytes up to the saved game's bytes
const size_t TAIL = 8 + 8 + 1 + 4;       // end instant, end hash, end stage, check
const int64_t MAX_INSTANT = 4ll * 3600 * 9000;  // four hours of play on the game clock: a longer
                                                // replay is refused, so that no file can hold the player for days
const int MAX_COMMAND = 32;              // command numbers are small; the rules refuse the unknown

uint32_t fnv32(const uint8_t *p, size_t n)
{
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < n; i++) {
        h ^= p[i];
        h *= 16777619u;
    }
    return h;
}

struct WRITER {
    std::vector<uint8_t> out;
    void u8(unsigned v) { out.push_back((uint8_t)v); }
    void u16(unsigned v) { u8(v & 0xff); u8((v >> 8) & 0xff); }
    void u32(uint32_t v) { for (int i = 0; i < 4; i++) u8((v >> (8 * i)) & 0xff); }
    void u64(uint64_t v) { for (int i = 0; i < 8; i++) u8((unsigned)((v >> (8 * i)) & 0xff)); }
    // Seven bits to a byte, lowest first, with the top bit set on every byte but the last: 300
    // becomes AC 02. The test stands at the loop's end so that 0 still writes one byte.
    void leb(uint64_t v)
    {
        do {
            uint8_t b = v & 0x7f;
            v >>= 7;
            u8(v ? b | 0x80 : b);
        } while (v);
    }
};

// A read that would run past size yields 0 and sets short_read, which is never cleared. A caller
// can therefore read several fields in a row and test the flag once, before relying on them.
struct READER {
    const uint8_t *p;
    size_t size, at = 0;
    bool short_read = false;
    bool take(size_t n)
    {
        // Comparing with the bytes left cannot wrap round, as at + n could, provided at never
        // passes size. The check leaves at where it is; the caller moves it.
        if (size - at < n) {
            short_read = true;
            return false;
        }
        return true;
    }
    unsigned u8()
    {
        if (!take(1))
            return 0;
        return p[at++];
    }
    unsigned u16()
    {
        // The low byte is read in its own statement because C++ does not fix the order in which
        // the two sides of | are evaluated.
        const unsigned lo = u8();
        return lo | u8() << 8;
    }
    uint32_t u32()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; i++)
            v |= (uint32_t)u8() << (8 * i);
        return v;
    }
    uint64_t u64()
    {
        uint64_t v = 0;
        for (int i = 0; i < 8; i++)
            v |= (uint64_t)u8() << (8 * i);
        return v;
    }
    // false for a number longer than nine bytes
    bool leb(uint64_t &v)
    {
        v = 0;
        for (int i = 0; i < 9; i++) {
            const unsigned b = u8();
            if (short_read)
                return false;
            v |= (uint64_t)(b & 0x7f) << (7 * i);
            // A last byte of 0 after the first adds nothing, so 80 00 is refused while a lone 00
            // is the number 0.
            if (!(b & 0x80))
                return i == 0 || b != 0;  // a number is written in its fewest bytes
        }
        return false;
    }
};

bool fail(std::string &why, const char *text)
{
    why = text;
    return false;
}

bool input_byte_ok(unsigned b)
{
    // The low three bits hold 0 to 4 and bits 5 to 7 must be clear: 1C (4 with run and fire)
    // passes, 0D (5 with run) does not.
    return (b & 7) <= 4 && (b >> 5) == 0;
}

}  // namespace

std::vector<uint8_t> encode_replay(const REPLAY &r)
{
    WRITER w;
    for (int i = 0; i < 4; i++)
        w.u8((uint8_t)REPLAY_MAGIC[i]);
    w.u16(REPLAY_VERSION);
    for (int i = 0; i < 16; i++)
        w.u8((uint8_t)(i < 15 ? r.game_version[i] : 0));
    w.u64(r.seed);
    w.u8(r.difficulty);
    w.u8(r.fast);
    w.u8(r.user_levels);
    w.u8(r.players);
    w.u16(r.pak_levels);
    w.u16(r.custom_levels);
    w.u16(r.highest_level);
    w.u16(r.bonus_levels);
    w.u16((unsigned)r.saved_game.size());
    w.out.insert(w.out.end(), r.saved_game.begin(), r.saved_game.end());
    w.u16((unsigned)r.levels.size());
    for (const REPLAY_LEVEL &l : r.levels) {
        w.u8(l.bonus);
        w.u16(l.number);
        w.u64(l.fingerprint);
    }
    w.u32((uint32_t)r.events.size());
    int64_t last = 0;
    for (const REPLAY_EVENT &e : r.events) {
        // Instants must not go down from one event to the next: a negative difference would turn
        // into a huge unsigned number, which decode_replay refuses.
        w.leb((uint64_t)(e.instant - last));
        last = e.instant;
        w.u8(e.kind);
        w.u8(e.a);
        if (e.kind == REPLAY_COMMAND)
            w.u8(e.b);
    }
    w.u64((uint64_t)r.end_instant);
    w.u64(r.end_hash);
    w.u8(r.end_stage);
    // The hash is worked out before u32 appends it, so it does not cover its own four bytes.
    w.u32(fnv32(w.out.data(), w.out.size()));
    return w.out;
}

bool decode_replay(const uint8_t *bytes, size_t size, REPLAY &r, std::string &why)
{
    if (size < 6 || std::memcmp(bytes, REPLAY_MAGIC, 4) != 0)
        return fail(why, "This is not a Vantor replay.");
    // The version is judged before the size and the hash, so that a newer format is reported as
    // such even if its layout differs.
    const unsigned version = bytes[4] | bytes[5] << 8;
    if (version > REPLAY_VERSION) {
        char text[160];
        std::snprintf(text, sizeof text,
                      "This replay was made by a newer version of the game (replay format %u; this game plays "
                      "format %d).",
                      version, REPLAY_VERSION);
        why = text;
        return false;
    }
    if (version == 0)
        return fail(why, "This replay is damaged (its format number is 0).");
    if (size > REPLAY_MAX_BYTES)
        return fail(why, "This replay is too large to be one the game wrote.");
    // From here on the 44 head bytes are known to be present, so the fixed fields below cannot run
    // short.
    if (size < FIXED_HEAD + TAIL)
        return fail(why, "This replay is cut short.");
    const uint32_t check = bytes[size - 4] | bytes[size - 3] << 8 | bytes[size - 2] << 16 | (uint32_t)bytes[size - 1] << 24;
    if (check != fnv32(bytes, size - 4))
        return fail(why, "This replay is damaged or cut short (its check does not match).");

    // Everything is decoded into a local record, and r is assigned only at the end: a refused file
    // leaves it unchanged.
    REPLAY out;
    READER in{bytes, size - TAIL};
    in.at = 6;
    out.version = (int)version;
    for (int i = 0; i < 16; i++)
        out.game_version[i] = (char)in.u8();
    if (out.game_version[15] != '\0')
        return fail(why, "This replay is damaged (its game version is not text).");
    out.seed = in.u64();
    out.difficulty = (uint8_t)in.u8();
    out.fast = (uint8_t)in.u8();
    out.user_levels = (uint8_t)in.u8();
    out.players = (uint8_t)in.u8();
    if (out.difficulty > 2 || out.fast > 1 || out.user_levels > 1 || out.players < 1 || out.players > 4)
        return fail(why, "This replay is damaged (its settings are out of range).");
    out.pak_levels = (uint16_t)in.u16();
    out.custom_levels = (uint16_t)in.u16();
    out.highest_level = (uint16_t)in.u16();
    out.bonus_levels = (uint16_t)in.u16();
    if (out.pak_levels > 999 || out.custom_levels > 999 || out.highest_level > 999 || out.bonus_levels > 999)
        return fail(why, "This replay is damaged (its level counts are out of range).");

    const unsigned saved = in.u16();
    if (saved > REPLAY_MAX_SAVE || !in.take(saved))
        return fail(why, "This replay is cut short (in its saved game).");
    out.saved_game.assign(bytes + in.at, bytes + in.at + saved);
    in.at += saved;

    const unsigned levels = in.u16();
    // The whole list is checked for before the resize, so a false count allocates nothing and the
    // loop's 1 + 2 + 8 bytes per level cannot run short.
    if (in.short_read || !in.take((size_t)levels * 11))
        return fail(why, "This replay is cut short (in its list of levels).");
    out.levels.resize(levels);
    for (REPLAY_LEVEL &l : out.levels) {
        l.bonus = (uint8_t)in.u8();
        l.number = (uint16_t)in.u16();
        l.fingerprint = in.u64();
        if (l.bonus > 1 || l.number < 1 || l.number > 999)
            return fail(why, "This replay is damaged (a level number is out of range).");
    }

    const uint32_t events = in.u32();
    // every event takes at least three bytes: the count cannot promise more than the file holds
    if (in.short_read || events > REPLAY_MAX_EVENTS || events > (in.size - in.at) / 3)
        return fail(why, "This replay is cut short (in its input).");
    out.events.resize(events);
    int64_t instant = 0;
    for (REPLAY_EVENT &e : out.events) {
        uint64_t delta;
        // The bound on delta comes first: both terms of the sum are then at most 129,600,000, so
        // neither the cast nor the addition can overflow.
        if (!in.leb(delta) || delta > (uint64_t)MAX_INSTANT || instant + (int64_t)delta > MAX_INSTANT)
            return fail(why, in.short_read ? "This replay is cut short (in its input)."
                                           : "This replay is damaged (an instant is out of range).");
        instant += (int64_t)delta;
        e.instant = instant;
        e.kind = (uint8_t)in.u8();
        e.a = (uint8_t)in.u8();
        e.b = 0;
        if (e.kind == REPLAY_COMMAND)
            e.b = (uint8_t)in.u8();
        // Missing bytes read as 0, so this is tested before the event is judged; otherwise a cut
        // file would be called damaged.
        if (in.short_read)
            return fail(why, "This replay is cut short (in its input).");
        const bool ok = e.kind == REPLAY_COMMAND ? e.a >= 1 && e.a <= MAX_COMMAND
                                                 : (e.kind == REPLAY_INPUT || e.kind == REPLAY_PLAY) && input_byte_ok(e.a);
        if (!ok)
            return fail(why, "This replay is damaged (an event is not one the game knows).");
    }
    if (in.at != in.size)
        return fail(why, "This replay is damaged (bytes follow its input).");
    READER tail{bytes, size};
    tail.at = size - TAIL;
    out.end_instant = (int64_t)tail.u64();
    out.end_hash = tail.u64();
    out.end_stage = (uint8_t)tail.u8();
    if (out.end_stage > 4)
        return fail(why, "This replay is damaged (its end is not one the game knows).");
    if (out.end_instant > MAX_INSTANT)
        return fail(why, "This replay is damaged (it lasts longer than four hours of play).");
    // This also catches an end instant whose top bit was set: it became negative in the cast and
    // passed the upper limit, but instant is at least 0.
    if (out.end_instant < instant)
        return fail(why, "This replay is damaged (it ends before its last input).");
    r = std::move(out);
    return true;
}
