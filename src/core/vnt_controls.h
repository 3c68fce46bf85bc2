// The players' keys: which key does what in play, for every player or for one player of a hot-seat
// game, the rules for changing them, and their text in the settings file. Key codes are plain
// numbers, those the keyboard reports; the platform layer checks that the ones named here are its
// library's.
#pragma once

#include <string>
#include <vector>

// What a key can do in play, in the order the Controls page lists them. The first four are also
// the ways of Chompa's `direction`.
enum CONTROL {
    CONTROL_UP,
    CONTROL_DOWN,
    CONTROL_LEFT,
    CONTROL_RIGHT,
    CONTROL_RUN,
    CONTROL_FIRE,
    CONTROL_PAUSE,
    CONTROL_MENU,
    CONTROL_SCREENSHOT,
    NUM_CONTROLS
};

const int KEYS_PER_CONTROL = 2;  // a key and a second one
const int CONTROL_PLAYERS = 4;   // hot-seat player slots
const int SHARED_KEYS = -1;      // "who": the keys every player shares
const int KEY_CODE_COUNT = 227;  // key codes run from 1 to 226; 0 is no key

// The keys the game names itself, with the text shown on the Controls page and written in the file.
#define VANTOR_NAMED_KEYS(K)                                                                              \
    K(ESCAPE, 59, "Escape") K(TILDE, 60, "Tilde") K(MINUS, 61, "Minus") K(EQUALS, 62, "Equals")          \
    K(BACKSPACE, 63, "Backspace") K(TAB, 64, "Tab") K(OPENBRACE, 65, "Open Brace")                       \
    K(CLOSEBRACE, 66, "Close Brace") K(ENTER, 67, "Enter") K(SEMICOLON, 68, "Semicolon")                 \
    K(QUOTE, 69, "Quote") K(BACKSLASH, 70, "Backslash") K(BACKSLASH2, 71, "Backslash 2")                 \
    K(COMMA, 72, "Comma") K(FULLSTOP, 73, "Full Stop") K(SLASH, 74, "Slash") K(SPACE, 75, "Space")       \
    K(INSERT, 76, "Insert") K(DELETE, 77, "Delete") K(HOME, 78, "Home") K(END, 79, "End")                \
    K(PGUP, 80, "Page Up") K(PGDN, 81, "Page Down") K(LEFT, 82, "Left") K(RIGHT, 83, "Right")            \
    K(UP, 84, "Up") K(DOWN, 85, "Down") K(PAD_SLASH, 86, "Pad Slash") K(PAD_ASTERISK, 87, "Pad Asterisk") \
    K(PAD_MINUS, 88, "Pad Minus") K(PAD_PLUS, 89, "Pad Plus") K(PAD_DELETE, 90, "Pad Delete")            \
    K(PAD_ENTER, 91, "Pad Enter") K(PRINTSCREEN, 92, "Print Screen") K(PAUSE, 93, "Pause")               \
    K(ABNT_C1, 94, "ABNT C1") K(YEN, 95, "Yen") K(KANA, 96, "Kana") K(CONVERT, 97, "Convert")            \
    K(NOCONVERT, 98, "No Convert") K(AT, 99, "At") K(CIRCUMFLEX, 100, "Circumflex")                      \
    K(COLON2, 101, "Colon 2") K(KANJI, 102, "Kanji") K(PAD_EQUALS, 103, "Pad Equals")                    \
    K(BACKQUOTE, 104, "Backquote") K(SEMICOLON2, 105, "Semicolon 2") K(COMMAND, 106, "Command")          \
    K(LSHIFT, 215, "Left Shift") K(RSHIFT, 216, "Right Shift") K(LCTRL, 217, "Left Ctrl")                \
    K(RCTRL, 218, "Right Ctrl") K(ALT, 219, "Alt") K(ALTGR, 220, "AltGr") K(LWIN, 221, "Left Win")       \
    K(RWIN, 222, "Right Win") K(MENU, 223, "Menu") K(SCROLLLOCK, 224, "Scroll Lock")                     \
    K(NUMLOCK, 225, "Num Lock") K(CAPSLOCK, 226, "Caps Lock")

// Key codes: the letters, digits, keypad digits and function keys run in order from these.
enum KEY_CODE {
    KC_A = 1,       // to KC_A + 25 for Z
    KC_0 = 27,      // to 36 for 9
    KC_PAD_0 = 37,  // to 46 for keypad 9
    KC_F1 = 47,     // to 58 for F12
#define VANTOR_KEY_ENUM(name, code, text) KC_##name = code,
    VANTOR_NAMED_KEYS(VANTOR_KEY_ENUM)
#undef VANTOR_KEY_ENUM
};

// The keys of each control for one player: up to two per control, 0 for none; the first of a
// control is never 0.
struct KEY_MAP {
    int keys[NUM_CONTROLS][KEYS_PER_CONTROL];
    bool operator==(const KEY_MAP &) const = default;
};

// Game pads: the buttons the players chose for the controls on the Controls page's Pad column, per
// pad as its driver names it (pads of one make number their buttons alike; other makes do not).
const int PAD_MAPS = 8;          // pads remembered
const int PAD_NAME_SIZE = 64;    // a pad's name, with its end
const int PAD_BUTTON_COUNT = 32; // buttons 0 .. 31 can be chosen
const int NO_BUTTON = -1;        // none chosen: the control keeps the pad's usual button

struct PAD_MAP {
    char name[PAD_NAME_SIZE];
    int button[NUM_CONTROLS];  // the button chosen for each control, or NO_BUTTON
    bool operator==(const PAD_MAP &) const = default;
};

// Everybody's keys: the shared map, and per player the controls that player has keys of their own
// for (a hot-seat game's players may each want their own fire key, say); and the pads' buttons,
// which every player shares.
struct CONTROLS {
    KEY_MAP shared;
    bool own[CONTROL_PLAYERS][NUM_CONTROLS];
    KEY_MAP player[CONTROL_PLAYERS];  // only the controls marked `own` count
    int pads;                         // pad maps in use, the first `pads` of `pad`; the rest are zeros
    PAD_MAP pad[PAD_MAPS];
    bool operator==(const CONTROLS &) const = default;
};

extern CONTROLS controls;  // the game's keys, as read from the settings file

// The keys of a first run: W S A D and the keypad's 8 2 4 6 steer, the Ctrl keys run, Space fires,
// P and Pause pause, Escape opens the in-game menu, F12 takes a screenshot. The arrow keys steer
// besides, whatever the map.
KEY_MAP default_keys();
CONTROLS default_controls();

// The name of a control as the settings file and the Controls page give it ("up", "screenshot").
const char *control_name(int control);
// The name of a key ("W", "Pad 8", "Left Ctrl", "Key 150" for one the game does not name).
std::string key_name(int code);
// The first key of `control` for player slot `who` in capitals, as the game's on-screen hints name
// it ("SPACE", "LEFT CTRL", "PAD 8").
std::string control_caption(const CONTROLS &c, int who, int control);
// The key of a name (any case), or of a code as "Key N" or a number of two digits or more (a single
// digit is that digit's key); 0 when it names no key.
int key_code(const std::string &text);

// True for the arrow keys, which always steer and are given to no control.
bool is_arrow_key(int code);
// The keys that player slot `who` (0..3, or SHARED_KEYS) uses.
KEY_MAP keys_of(const CONTROLS &c, int who);
// The control that `code` does for player slot `who`, the arrow keys included; -1 for none.
int control_of_key(const CONTROLS &c, int who, int code);
// True when `code` is one of the keys of `control` for player slot `who`.
bool key_does(const CONTROLS &c, int who, int control, int code);

// Changing the keys on the Controls page.
enum ASSIGN_RESULT {
    KEY_ASSIGNED,  // done (also when the key was already there)
    KEY_TAKEN,     // another control, or the other key of the same one, has it: nothing changed
    KEY_RESERVED,  // an arrow key: nothing changed
    KEY_INVALID,   // not a key code, or no such control or slot: nothing changed
};
struct ASSIGNMENT {
    ASSIGN_RESULT result;
    int control;  // KEY_TAKEN: the control that has the key
    int who;      // KEY_TAKEN: whose keys those are (SHARED_KEYS or a player slot)
};
// Gives key `slot` (0 or 1) of `control` for `who` the key `code`. A key may do one thing only for
// each player: for the shared keys, no player who follows them may already use it otherwise.
ASSIGNMENT assign_key(CONTROLS *c, int who, int control, int slot, int code);
// Takes key `slot` away from `control` for `who`; a control keeps at least one key, so it is
// refused (false) for its only key.
bool clear_key(CONTROLS *c, int who, int control, int slot);
// Back to the defaults: for SHARED_KEYS every key of every player and every pad's buttons, for a
// player slot that player's own keys (the player then follows the shared ones again).
void reset_keys(CONTROLS *c, int who);

// The buttons chosen for pad `name` (NO_BUTTON for each control of a pad with none chosen).
void pad_buttons_of(const CONTROLS &c, const char *name, int button[NUM_CONTROLS]);
// Gives `control` the button `button` of pad `name`: KEY_ASSIGNED (also when it had it already),
// KEY_TAKEN when another control was given that button on that pad (`control` names it), or
// KEY_INVALID for a button, control or name (empty or too long) out of range. A pad not yet
// remembered is added; when eight are, the one added first is forgotten.
ASSIGNMENT assign_pad_button(CONTROLS *c, const char *name, int control, int button);
// `control` takes the pad's usual button again; false when it had none chosen.
bool clear_pad_button(CONTROLS *c, const char *name, int control);
// The name of a button as the Controls page and the settings file give it ("Button 3"), and the
// button of a name, or NO_BUTTON.
std::string button_name(int button);
int button_of_name(const std::string &text);

// The settings file's section: one entry per control whose keys differ from the defaults
// ("fire=Enter"), and per player per control of their own ("p2.fire=Left Shift"); a value lists
// one or two key names (or codes) parted by commas. Each pad with buttons chosen has its name
// ("pad1=Gamepad of Some Make") and its buttons ("pad1.fire=Button 2").
struct CONTROL_ENTRY {
    std::string name, value;
};
// `c` from the defaults and the entries of the section. An entry that cannot be used (an unknown
// control or player, a key that is not one, an arrow key, more than two keys, a control given
// twice, a key another control already has; for a pad a button that is not one, a button given
// twice, buttons of a pad with no name) is left out, and a line for it goes to `complaints`.
void read_controls(CONTROLS *c, const std::vector<CONTROL_ENTRY> &entries, std::vector<std::string> *complaints);
// The entries that give `c` back when read: none for the defaults.
std::vector<CONTROL_ENTRY> control_entries(const CONTROLS &c);
