/*
 * Decides which control a key or pad button stands for, lets those choices be changed, and turns
 * them into settings entries and back. Keys come in layers: keys_of lays a player's own controls
 * over the shared map, and key lookups and clash checks look at that combined map. A new key is
 * tried on a copy of the whole state, which replaces the original only when no clash is found.
 * Reading gathers the entries first, then settles the shared keys, then each player's on top of
 * them, because a player's clashes depend on the shared result.
 */
#include "vnt_controls.h"

#include <cctype>
#include <cstdio>

namespace {

// Indexed by CONTROL, so the order must follow that enum. These words are also what the settings
// file holds: an entry written under a word that is later changed here would no longer be
// recognised.
const char *const CONTROL_NAMES[NUM_CONTROLS] = {"up",   "down",  "left", "right",     "run",
                                                 "fire", "pause", "menu", "screenshot"};

struct NAMED_KEY {
    int code;
    const char *text;
};
// Expanded from the same list as the KC_ constants, so a key's code and its text cannot drift
// apart.
const NAMED_KEY NAMED_KEYS[] = {
#define VANTOR_KEY_ROW(name, code, text) {code, text},
    VANTOR_NAMED_KEYS(VANTOR_KEY_ROW)
#undef VANTOR_KEY_ROW
};

const int ARROWS[4] = {KC_UP, KC_DOWN, KC_LEFT, KC_RIGHT};  // in the order of the first four controls

bool same_text(const std::string &a, const std::string &b)
{
    if (a.size() != b.size())
        return false;
    // The casts matter: tolower is undefined for negative values other than EOF, which a plain
    // char above 127 can be.
    for (size_t i = 0; i < a.size(); i++)
        if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i]))
            return false;
    return true;
}

std::string trimmed(const std::string &s)
{
    // The text kept is the half-open range a to b; for text of spaces alone a reaches b and the
    // result is empty.
    size_t a = 0, b = s.size();
    while (a < b && std::isspace((unsigned char)s[a]))
        a++;
    while (b > a && std::isspace((unsigned char)s[b - 1]))
        b--;
    return s.substr(a, b - a);
}

// A whole decimal number of at most four digits, or -1.
int small_number(const std::string &s)
{
    // Four digits keep n at 9999 or below, so the sum cannot overflow. Signs and inner spaces fail
    // the digit test, so -1 cannot be mistaken for a number read.
    if (s.empty() || s.size() > 4)
        return -1;
    int n = 0;
    for (char ch : s) {
        if (ch < '0' || ch > '9')
            return -1;
        n = n * 10 + (ch - '0');
    }
    return n;
}

bool valid_code(int code)
{
    // 0 is shut out because it marks an empty slot in a KEY_MAP.
    return code > 0 && code < KEY_CODE_COUNT;
}

bool valid_who(int who)
{
    return who == SHARED_KEYS || (who >= 0 && who < CONTROL_PLAYERS);
}

// The first two controls (and slots) of `m` that share a key, as a * KEYS_PER_CONTROL + slot;
// false when every key is used once.
bool find_twice(const KEY_MAP &m, int *first, int *second)
{
    // Controls and slots are flattened into one index: with two keys to a control, 9 is control 4,
    // slot 1. As j starts after i, the second find belongs to the same control or a later one,
    // which settle relies on to drop the later entry.
    for (int i = 0; i < NUM_CONTROLS * KEYS_PER_CONTROL; i++) {
        const int k = m.keys[i / KEYS_PER_CONTROL][i % KEYS_PER_CONTROL];
        if (k == 0)
            continue;
        for (int j = i + 1; j < NUM_CONTROLS * KEYS_PER_CONTROL; j++)
            if (m.keys[j / KEYS_PER_CONTROL][j % KEYS_PER_CONTROL] == k) {
                *first = i;
                *second = j;
                return true;
            }
    }
    return false;
}

// Where `code` is in `m` other than at `control`'s `slot`: the control, or -1.
int holder_of(const KEY_MAP &m, int code, int control, int slot)
{
    // The other slot of the same control counts as a holder too. Passing -1 for both control and
    // slot leaves nothing out. Code 0 would match an empty slot, so callers check the code first.
    for (int a = 0; a < NUM_CONTROLS; a++)
        for (int s = 0; s < KEYS_PER_CONTROL; s++)
            if (m.keys[a][s] == code && !(a == control && s == slot))
                return a;
    return -1;
}

// A player's own keys that equal the shared ones are no longer their own.
void tidy(CONTROLS *c)
{
    for (int p = 0; p < CONTROL_PLAYERS; p++)
        for (int a = 0; a < NUM_CONTROLS; a++) {
            // Slots are compared in order, so the same two keys the other way round still count as
            // the player's own. Keys that are not owned are zeroed because CONTROLS is compared
            // field by field, and leftovers would make equal settings look different.
            bool same = true;
            for (int s = 0; s < KEYS_PER_CONTROL; s++)
                same = same && c->player[p].keys[a][s] == c->shared.keys[a][s];
            if (!c->own[p][a] || same) {
                c->own[p][a] = false;
                for (int s = 0; s < KEYS_PER_CONTROL; s++)
                    c->player[p].keys[a][s] = 0;
            }
        }
}

// One usable entry of the file.
struct GIVEN {
    bool given = false;
    int keys[KEYS_PER_CONTROL] = {};
    std::string line;  // "name=value", for a complaint
};

// `base` with the given controls' keys in place of its own; a given entry that would share a key
// with another control is left out (the later control's when both were given), until every key
// is used once. Returns which controls kept their given keys.
KEY_MAP settle(const KEY_MAP &base, GIVEN given[NUM_CONTROLS], std::vector<std::string> *complaints)
{
    KEY_MAP m = base;
    // An entry replaces both slots: up=S also takes the keypad's 8 away from up, since the unused
    // slot is 0.
    for (int a = 0; a < NUM_CONTROLS; a++)
        if (given[a].given)
            for (int s = 0; s < KEYS_PER_CONTROL; s++)
                m.keys[a][s] = given[a].keys[s];
    int i, j;
    // Putting base keys back can cause a new clash, hence the loop. With up=S and down=P, P
    // belongs to pause, so down returns to S; now up clashes with down and returns to W. Each
    // round withdraws one given entry and the base has no clash of its own, so the loop ends.
    while (find_twice(m, &i, &j)) {
        const int a = i / KEYS_PER_CONTROL, b = j / KEYS_PER_CONTROL;
        const int out = given[b].given ? b : a;  // a pair from the base alone cannot be
        const int other = out == b ? a : b;
        const int code = m.keys[b][j % KEYS_PER_CONTROL];
        if (complaints) {
            if (out == other)
                complaints->push_back(given[out].line + ": " + key_name(code) + " is given twice");
            else
                complaints->push_back(given[out].line + ": " + key_name(code) + " is already " +
                                      CONTROL_NAMES[other] + "'s key");
        }
        // The caller reads this flag afterwards to learn which controls are the player's own, so
        // it must be cleared along with the keys.
        given[out].given = false;
        for (int s = 0; s < KEYS_PER_CONTROL; s++)
            m.keys[out][s] = base.keys[out][s];
    }
    return m;
}

// A pad's name as it is kept: without spaces at either end, control characters made spaces (the
// settings file keeps it on one line); empty when it does not fit.
std::string pad_name_kept(const char *name)
{
    std::string n = trimmed(name ? name : "");
    for (char &ch : n)
        if ((unsigned char)ch < 32 || ch == 127)
            ch = ' ';
    // At most 63 bytes pass, which leaves room for the ending zero; the copies into PAD_MAP's name
    // therefore do not cut it short.
    return n.size() < (size_t)PAD_NAME_SIZE ? n : std::string();
}

int pad_index(const CONTROLS &c, const std::string &name)
{
    // An empty name matches no pad, so a name that pad_name_kept turned down is simply not found.
    // Names are compared exactly, case included.
    for (int i = 0; i < c.pads && i < PAD_MAPS; i++)
        if (!name.empty() && name == c.pad[i].name)
            return i;
    return -1;
}

void forget_pad(CONTROLS *c, int i)
{
    // Shifting down keeps the pads in the order they were added, which decides the next one to be
    // forgotten. The freed last place is zeroed to keep the rule that places beyond `pads` are
    // zeros.
    for (int j = i; j + 1 < c->pads; j++)
        c->pad[j] = c->pad[j + 1];
    c->pads--;
    c->pad[c->pads] = PAD_MAP{};
}

}  // namespace

CONTROLS controls = default_controls();

KEY_MAP default_keys()
{
    KEY_MAP m{};
    const int letter_w = KC_A + ('W' - 'A'), letter_s = KC_A + ('S' - 'A'), letter_a = KC_A,
              letter_d = KC_A + ('D' - 'A'), letter_p = KC_A + ('P' - 'A');
    // The rows follow CONTROL. The first column must not be 0, and no key may appear twice,
    // because settle takes this map as a base free of clashes. The arrow keys are absent since
    // control_of_key deals with them before it looks at a map.
    const int keys[NUM_CONTROLS][KEYS_PER_CONTROL] = {
        {letter_w, KC_PAD_0 + 8}, {letter_s, KC_PAD_0 + 2}, {letter_a, KC_PAD_0 + 4},
        {letter_d, KC_PAD_0 + 6}, {KC_LCTRL, KC_RCTRL},     {KC_SPACE, 0},
        {letter_p, KC_PAUSE},     {KC_ESCAPE, 0},           {KC_F1 + 11, 0},
    };
    for (int a = 0; a < NUM_CONTROLS; a++)
        for (int s = 0; s < KEYS_PER_CONTROL; s++)
            m.keys[a][s] = keys[a][s];
    return m;
}

CONTROLS default_controls()
{
    // The braces zero everything else: no player owns a control and no pad is remembered.
    CONTROLS c{};
    c.shared = default_keys();
    return c;
}

const char *control_name(int control)
{
    return control >= 0 && control < NUM_CONTROLS ? CONTROL_NAMES[control] : "";
}

std::string key_name(int code)
{
    if (code >= KC_A && code < KC_A + 26)
        return std::string(1, (char)('A' + code - KC_A));
    if (code >= KC_0 && code < KC_0 + 10)
        return std::string(1, (char)('0' + code - KC_0));
    if (code >= KC_PAD_0 && code < KC_PAD_0 + 10)
        return "Pad " + std::to_string(code - KC_PAD_0);
    if (code >= KC_F1 && code < KC_F1 + 12)
        return "F" + std::to_string(code - KC_F1 + 1);
    for (const NAMED_KEY &k : NAMED_KEYS)
        if (k.code == code)
            return k.text;
    // This form is one key_code reads back, so a key without a name, such as 150, survives being
    // written and read as "Key 150".
    return "Key " + std::to_string(code);
}

std::string control_caption(const CONTROLS &c, int who, int control)
{
    // Relies on the first slot of a control being filled; otherwise the caption would name key 0.
    // `control` is used as an index unchecked, so it must be a real control.
    std::string text = key_name(keys_of(c, who).keys[control][0]);
    for (char &ch : text)
        ch = (char)std::toupper((unsigned char)ch);
    return text;
}

int key_code(const std::string &text)
{
    const std::string t = trimmed(text);
    if (t.size() == 1 && t[0] >= '0' && t[0] <= '9')
        return KC_0 + (t[0] - '0');  // a digit is that digit's key, not a code
    // "07" is two characters and so a code, 7, which is G, while "7" alone was taken above as the
    // digit's key. "Key 5" gives code 5, which is E.
    int n = small_number(t);
    if (n < 0 && t.size() > 4 && same_text(t.substr(0, 4), "key "))
        n = small_number(trimmed(t.substr(4)));
    // A number outside 1 to 226 ends here as no key instead of being looked up as a name.
    if (n >= 0)
        return valid_code(n) ? n : 0;
    // Searches through key_name itself, so each name that is written out can also be read.
    for (int code = 1; code < KEY_CODE_COUNT; code++)
        if (same_text(key_name(code), t))
            return code;
    return 0;
}

bool is_arrow_key(int code)
{
    for (int k : ARROWS)
        if (k == code)
            return true;
    return false;
}

KEY_MAP keys_of(const CONTROLS &c, int who)
{
    KEY_MAP m = c.shared;
    // A control of the player's own replaces both shared slots; the two are not mixed. Any other
    // `who` gets the shared map. The result is a copy, so changing it leaves `c` as it was.
    if (who >= 0 && who < CONTROL_PLAYERS)
        for (int a = 0; a < NUM_CONTROLS; a++)
            if (c.own[who][a])
                for (int s = 0; s < KEYS_PER_CONTROL; s++)
                    m.keys[a][s] = c.player[who].keys[a][s];
    return m;
}

int control_of_key(const CONTROLS &c, int who, int code)
{
    if (!valid_code(code))
        return -1;
    // Comes before the map so that the arrows steer whatever it holds. The index serves as the
    // control because ARROWS follows the first four controls.
    for (int a = 0; a < 4; a++)
        if (ARROWS[a] == code)
            return a;
    return holder_of(keys_of(c, who), code, -1, -1);
}

bool key_does(const CONTROLS &c, int who, int control, int code)
{
    // Without the code check, an invalid code would yield -1 and match a `control` of -1.
    return valid_code(code) && control_of_key(c, who, code) == control;
}

ASSIGNMENT assign_key(CONTROLS *c, int who, int control, int slot, int code)
{
    if (!valid_code(code) || !valid_who(who) || control < 0 || control >= NUM_CONTROLS || slot < 0 ||
        slot >= KEYS_PER_CONTROL)
        return {KEY_INVALID, -1, who};
    if (is_arrow_key(code))
        return {KEY_RESERVED, -1, who};

    // All edits go to this copy, so a refusal further down leaves the caller's keys as they were.
    CONTROLS next = *c;
    if (who == SHARED_KEYS) {
        next.shared.keys[control][slot] = code;
    } else {
        // A player's first own key for a control starts from both shared ones. Otherwise changing
        // one slot would lose the key in the other, as own controls replace shared ones whole.
        if (!next.own[who][control])
            for (int s = 0; s < KEYS_PER_CONTROL; s++)
                next.player[who].keys[control][s] = next.shared.keys[control][s];
        next.own[who][control] = true;
        next.player[who].keys[control][slot] = code;
    }
    KEY_MAP &changed = who == SHARED_KEYS ? next.shared : next.player[who];
    if (slot > 0 && changed.keys[control][0] == 0) {  // a second key with no first one becomes the first
        changed.keys[control][0] = code;
        changed.keys[control][slot] = 0;
        slot = 0;
    }

    // every map the change touches must still use each key once
    for (int view = SHARED_KEYS; view < CONTROL_PLAYERS; view++) {
        // A player's change touches that player's map alone. A shared change is checked in the
        // shared map first and then in the map of each player who follows the control.
        if (who != SHARED_KEYS && view != who)
            continue;
        if (who == SHARED_KEYS && view >= 0 && next.own[view][control])
            continue;  // that player does not follow the shared key
        // Giving the shared fire control Enter while player 2's own run key is Enter is refused
        // here, with run and slot 1 reported. A key already in the control's other slot is refused
        // as well, with that same control as its holder.
        const int holder = holder_of(keys_of(next, view), code, control, slot);
        if (holder >= 0) {
            // a player's own key reports that player; a shared one the shared keys
            const bool own = view >= 0 && next.own[view][holder];
            return {KEY_TAKEN, holder, own ? view : SHARED_KEYS};
        }
    }
    // A player's control that now equals the shared one goes back to following it, whichever side
    // the change came from.
    tidy(&next);
    *c = next;
    return {KEY_ASSIGNED, control, who};
}

bool clear_key(CONTROLS *c, int who, int control, int slot)
{
    if (!valid_who(who) || control < 0 || control >= NUM_CONTROLS || slot < 0 || slot >= KEYS_PER_CONTROL)
        return false;
    // Starts from the keys in effect, so a player can drop a key that is still shared. Clearing
    // the first key of up under the default keys leaves the player an own up with just the
    // keypad's 8.
    KEY_MAP m = keys_of(*c, who);
    if (m.keys[control][slot] == 0)
        return false;
    int left = 0;
    for (int s = 0; s < KEYS_PER_CONTROL; s++)
        left += s != slot && m.keys[control][s] != 0;
    // Refusing the last key keeps each control reachable and its first slot filled once the keys
    // close up.
    if (left == 0)
        return false;
    m.keys[control][slot] = 0;
    for (int s = 0; s + 1 < KEYS_PER_CONTROL; s++)  // the keys close up to the first slot
        if (m.keys[control][s] == 0) {
            m.keys[control][s] = m.keys[control][s + 1];
            m.keys[control][s + 1] = 0;
        }
    if (who == SHARED_KEYS) {
        for (int s = 0; s < KEYS_PER_CONTROL; s++)
            c->shared.keys[control][s] = m.keys[control][s];
    } else {
        c->own[who][control] = true;
        for (int s = 0; s < KEYS_PER_CONTROL; s++)
            c->player[who].keys[control][s] = m.keys[control][s];
    }
    // If a player's fire was Space and X over a shared Space, clearing X makes the two equal, and
    // the player follows the shared key again.
    tidy(c);
    return true;
}

void reset_keys(CONTROLS *c, int who)
{
    if (who == SHARED_KEYS) {
        *c = default_controls();
    } else if (who >= 0 && who < CONTROL_PLAYERS) {
        // Needs no clash check: with nothing of their own left, the player sees just the shared
        // map, where each key is used once.
        for (int a = 0; a < NUM_CONTROLS; a++) {
            c->own[who][a] = false;
            for (int s = 0; s < KEYS_PER_CONTROL; s++)
                c->player[who].keys[a][s] = 0;
        }
    }
}

void pad_buttons_of(const CONTROLS &c, const char *name, int button[NUM_CONTROLS])
{
    const int i = pad_index(c, pad_name_kept(name));
    // An unknown or unusable name has index -1, so the whole array is still filled, with
    // NO_BUTTON.
    for (int a = 0; a < NUM_CONTROLS; a++)
        button[a] = i >= 0 ? c.pad[i].button[a] : NO_BUTTON;
}

ASSIGNMENT assign_pad_button(CONTROLS *c, const char *name, int control, int button)
{
    const std::string n = pad_name_kept(name);
    if (n.empty() || control < 0 || control >= NUM_CONTROLS || button < 0 || button >= PAD_BUTTON_COUNT)
        return {KEY_INVALID, -1, SHARED_KEYS};
    int i = pad_index(*c, n);
    // Checked before a pad is added, so a refusal cannot push out a remembered one. A pad not yet
    // known has no buttons to clash with.
    if (i >= 0)
        for (int a = 0; a < NUM_CONTROLS; a++)
            if (a != control && c->pad[i].button[a] == button)
                return {KEY_TAKEN, a, SHARED_KEYS};
    if (i < 0) {
        // With eight remembered, the first goes, the others move down one, and the new pad takes
        // index 7.
        if (c->pads == PAD_MAPS)
            forget_pad(c, 0);
        i = c->pads++;
        c->pad[i] = PAD_MAP{};
        std::snprintf(c->pad[i].name, sizeof c->pad[i].name, "%s", n.c_str());
        // The zeros just written would mean button 0, a real button, for every control.
        for (int &b : c->pad[i].button)
            b = NO_BUTTON;
    }
    c->pad[i].button[control] = button;
    return {KEY_ASSIGNED, control, SHARED_KEYS};
}

bool clear_pad_button(CONTROLS *c, const char *name, int control)
{
    const int i = pad_index(*c, pad_name_kept(name));
    if (i < 0 || control < 0 || control >= NUM_CONTROLS || c->pad[i].button[control] == NO_BUTTON)
        return false;
    c->pad[i].button[control] = NO_BUTTON;
    bool any = false;
    for (int b : c->pad[i].button)
        any |= b != NO_BUTTON;
    if (!any)  // a pad with no button chosen is the pad as it comes
        forget_pad(c, i);
    return true;
}

std::string button_name(int button)
{
    return "Button " + std::to_string(button);
}

int button_of_name(const std::string &text)
{
    std::string t = trimmed(text);
    // "Button 2", "button 02" and plain "2" all give 2; "Button 32" is past the last button and
    // gives NO_BUTTON.
    if (t.size() > 7 && same_text(t.substr(0, 7), "button "))
        t = trimmed(t.substr(7));
    const int n = small_number(t);
    return n >= 0 && n < PAD_BUTTON_COUNT ? n : NO_BUTTON;
}

namespace {

// "padN" (N from 1) as a pad's number from 0, and the control after "padN." (-1 for the name
// entry, -2 for no such control); false for a name that is no pad's.
bool pad_entry(const std::string &name, int *pad, int *control)
{
    if (name.size() < 4 || !same_text(name.substr(0, 3), "pad"))
        return false;
    const size_t dot = name.find('.');
    // Reads the digits between "pad" and the dot, or to the end when there is no dot: "pad12.fire"
    // gives pad 11 and the fire control. "pad0" fails the test below and is left to be handled as
    // a key entry.
    const int n = small_number(name.substr(3, dot == std::string::npos ? std::string::npos : dot - 3));
    if (n < 1)
        return false;
    *pad = n - 1;
    *control = -1;
    if (dot != std::string::npos) {
        *control = -2;
        for (int a = 0; a < NUM_CONTROLS; a++)
            if (same_text(name.substr(dot + 1), CONTROL_NAMES[a]))
                *control = a;
    }
    return true;
}

// The section's pad entries into `c`, in the order of their numbers.
void read_pads(CONTROLS *c, const std::vector<CONTROL_ENTRY> &entries, std::vector<std::string> *complaints)
{
    auto complain = [&](const std::string &line, const std::string &why) {
        if (complaints)
            complaints->push_back(line + ": " + why);
    };
    struct GIVEN_PAD {
        std::string name;
        int button[NUM_CONTROLS];
        std::vector<std::string> lines;  // of the buttons, for a complaint about the pad as a whole
    };
    // Collected by pad number before anything is stored, because a pad's name may come after its
    // buttons.
    std::vector<GIVEN_PAD> given;
    for (const CONTROL_ENTRY &e : entries) {
        int pad, control;
        if (!pad_entry(trimmed(e.name), &pad, &control))
            continue;
        const std::string line = e.name + "=" + e.value;
        // `pad` counts from 0, so 98 is pad99. The limit also bounds how far one entry can stretch
        // the list below.
        if (pad >= 99) {
            complain(line, "pads are pad1 to pad99");
            continue;
        }
        if ((int)given.size() <= pad) {
            const size_t from = given.size();
            given.resize((size_t)pad + 1);
            // Only the new places are filled, so buttons already read stay. They need NO_BUTTON
            // since 0 is a real button.
            for (size_t i = from; i < given.size(); i++)
                for (int &b : given[i].button)
                    b = NO_BUTTON;
        }
        // Taken after the resize, which may move the elements and would leave an earlier reference
        // dangling.
        GIVEN_PAD &g = given[(size_t)pad];
        if (control == -2) {
            complain(line, "no such control");
        } else if (control == -1) {
            const std::string n = pad_name_kept(e.value.c_str());
            if (n.empty())
                complain(line, "a pad's name is one line of at most " + std::to_string(PAD_NAME_SIZE - 1) + " characters");
            else if (!g.name.empty())
                complain(line, "the pad is named twice");
            else
                g.name = n;
        } else {
            const int b = button_of_name(e.value);
            int twice = -1;
            // The search includes the control itself, but the test for a control given twice comes
            // before the one on `twice`, so a repeated line is reported as such and not as a
            // clash.
            for (int a = 0; a < NUM_CONTROLS; a++)
                if (b != NO_BUTTON && g.button[a] == b)
                    twice = a;
            if (b == NO_BUTTON)
                complain(line, "\"" + trimmed(e.value) + "\" is not a button (Button 0 to Button " +
                                   std::to_string(PAD_BUTTON_COUNT - 1) + ")");
            else if (g.button[control] != NO_BUTTON)
                complain(line, std::string(CONTROL_NAMES[control]) + " is given twice");
            else if (twice >= 0)
                complain(line, button_name(b) + " is already " + CONTROL_NAMES[twice] + "'s button");
            else {
                g.button[control] = b;
                g.lines.push_back(line);
            }
        }
    }
    // Numbers skipped in the file left places without buttons, which are passed over, so the pads
    // stored close up in number order.
    for (size_t i = 0; i < given.size(); i++) {
        const GIVEN_PAD &g = given[i];
        if (g.lines.empty())
            continue;  // a name alone chooses nothing
        const std::string which = "pad" + std::to_string(i + 1);
        // The name and the room are checked before a place is taken. A pad that fails is dropped
        // whole, with one complaint for each of its accepted button lines.
        if (g.name.empty() || pad_index(*c, g.name) >= 0 || c->pads == PAD_MAPS) {
            const std::string why = g.name.empty()             ? which + " has no name"
                                    : pad_index(*c, g.name) >= 0 ? "\"" + g.name + "\" is given twice"
                                                               : "at most " + std::to_string(PAD_MAPS) + " pads";
            for (const std::string &line : g.lines)
                complain(line, why);
            continue;
        }
        PAD_MAP &m = c->pad[c->pads++];
        m = PAD_MAP{};
        std::snprintf(m.name, sizeof m.name, "%s", g.name.c_str());
        for (int a = 0; a < NUM_CONTROLS; a++)
            m.button[a] = g.button[a];
    }
}

}  // namespace

void read_controls(CONTROLS *c, const std::vector<CONTROL_ENTRY> &entries, std::vector<std::string> *complaints)
{
    *c = default_controls();
    // SHARED_KEYS is -1, so `who` + 1 picks the row.
    GIVEN given[CONTROL_PLAYERS + 1][NUM_CONTROLS];  // [0] the shared keys, [1 + p] player p's
    auto complain = [&](const std::string &line, const std::string &why) {
        if (complaints)
            complaints->push_back(line + ": " + why);
    };

    for (const CONTROL_ENTRY &e : entries) {
        const std::string line = e.name + "=" + e.value;
        // the name: "up", or "p2.up" for player 2's own
        std::string name = trimmed(e.name);
        int pad, pad_control;
        // Must come before the dot is looked at, or "pad1.fire" would be turned down as a bad
        // player prefix.
        if (pad_entry(name, &pad, &pad_control))
            continue;  // a pad's: read_pads reads them
        int who = SHARED_KEYS;
        const size_t dot = name.find('.');
        if (dot != std::string::npos) {
            const std::string prefix = name.substr(0, dot);
            // Exactly "p" and one digit: "p2" gives slot 1, while "p02" and "p5" are refused.
            const int n = prefix.size() == 2 && (prefix[0] == 'p' || prefix[0] == 'P') ? small_number(prefix.substr(1)) : -1;
            if (n < 1 || n > CONTROL_PLAYERS) {
                complain(line, "players are p1 to p4");
                continue;
            }
            who = n - 1;
            name = name.substr(dot + 1);
        }
        int control = -1;
        for (int a = 0; a < NUM_CONTROLS; a++)
            if (same_text(name, CONTROL_NAMES[a]))
                control = a;
        if (control < 0) {
            complain(line, "no such control");
            continue;
        }

        // the value: one or two keys
        GIVEN g;
        g.line = line;
        std::string rest = e.value, bad;
        int n = 0;
        bool broken = false;
        for (;;) {
            const size_t comma = rest.find(',');
            // Without a comma the count is npos and the item is the whole rest. An empty value or
            // a trailing comma, as in "Enter,", gives an empty item, and the entry is refused
            // whole.
            const std::string item = trimmed(rest.substr(0, comma));
            const int code = key_code(item);
            if (code == 0) {
                const bool number = item.find_first_not_of("0123456789") == std::string::npos;
                bad = item.empty() ? "a key is missing"
                      : number || (item.size() > 4 && same_text(item.substr(0, 4), "key "))
                          ? "\"" + item + "\" is not a key code (1 to " + std::to_string(KEY_CODE_COUNT - 1) + ")"
                          : "\"" + item + "\" is not a key";
                broken = true;
                break;
            }
            if (is_arrow_key(code)) {
                bad = "the arrow keys always steer";
                broken = true;
                break;
            }
            // Tested before storing, as a third key would be written past the end of `keys`.
            if (n == KEYS_PER_CONTROL) {
                bad = "at most two keys";
                broken = true;
                break;
            }
            g.keys[n++] = code;
            if (comma == std::string::npos)
                break;
            rest = rest.substr(comma + 1);
        }
        if (!broken && n == 2 && g.keys[0] == g.keys[1]) {
            bad = key_name(g.keys[0]) + " is given twice";
            broken = true;
        }
        if (broken) {
            complain(line, bad);
            continue;
        }
        // The first usable entry wins. One refused above did not set `given`, so a later line for
        // the same control can still count.
        GIVEN &slot = given[who + 1][control];
        if (slot.given) {
            complain(line, std::string(control_name(control)) + " is given twice");
            continue;
        }
        g.given = true;
        slot = g;
    }

    // The shared keys must be settled first, since each player's are laid over the result. After
    // fire=Enter, p2.run=Enter is left out, while p2.run=Space is accepted because Space has
    // become free.
    c->shared = settle(default_keys(), given[0], complaints);
    for (int p = 0; p < CONTROL_PLAYERS; p++) {
        const KEY_MAP m = settle(c->shared, given[p + 1], complaints);
        for (int a = 0; a < NUM_CONTROLS; a++) {
            // settle has cleared the flag of each entry it withdrew. The copy below brings in
            // shared keys too, and tidy then zeroes those the player does not own.
            c->own[p][a] = given[p + 1][a].given;
            for (int s = 0; s < KEYS_PER_CONTROL; s++)
                c->player[p].keys[a][s] = m.keys[a][s];
        }
    }
    tidy(c);
    read_pads(c, entries, complaints);
}

std::vector<CONTROL_ENTRY> control_entries(const CONTROLS &c)
{
    // Keys are joined in slot order, and this text is also what gets compared, so the same two
    // keys swapped count as a difference and are written out.
    auto value = [](const KEY_MAP &m, int a) {
        std::string v;
        for (int s = 0; s < KEYS_PER_CONTROL; s++)
            if (m.keys[a][s] != 0)
                v += (v.empty() ? "" : ", ") + key_name(m.keys[a][s]);
        return v;
    };
    std::vector<CONTROL_ENTRY> out;
    const KEY_MAP defaults = default_keys();
    for (int a = 0; a < NUM_CONTROLS; a++)
        if (value(c.shared, a) != value(defaults, a))
            out.push_back({CONTROL_NAMES[a], value(c.shared, a)});
    // Compared with the shared keys and not the defaults, since those are what the player falls
    // back on when the entry is absent.
    for (int p = 0; p < CONTROL_PLAYERS; p++)
        for (int a = 0; a < NUM_CONTROLS; a++)
            if (c.own[p][a] && value(c.player[p], a) != value(c.shared, a))
                out.push_back({"p" + std::to_string(p + 1) + "." + CONTROL_NAMES[a], value(c.player[p], a)});
    // Pads are numbered by position, and read_pads adds them in number order, so the one added
    // first is still the first to be forgotten after a reload.
    for (int i = 0; i < c.pads && i < PAD_MAPS; i++) {
        const std::string pad = "pad" + std::to_string(i + 1);
        out.push_back({pad, c.pad[i].name});
        for (int a = 0; a < NUM_CONTROLS; a++)
            if (c.pad[i].button[a] != NO_BUTTON)
                out.push_back({pad + "." + CONTROL_NAMES[a], button_name(c.pad[i].button[a])});
    }
    return out;
}
