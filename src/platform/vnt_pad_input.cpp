// Allegro 5.2.11 reads SDL's game controller mappings (a build finds out whether its Allegro has
// them); the function is among those Allegro still calls unstable.
#ifdef VANTOR_JOYSTICK_MAPPINGS
#define ALLEGRO_UNSTABLE
#endif
#include "vnt_pad_input.h"

#include <cstdio>
#include <cstring>

#include "vnt_controls.h"
#include "vnt_file.h"

const char *const PAD_MAPPINGS_FILE = "gamecontrollerdb.txt";

namespace {

const int MAX_PADS = 8;

struct PAD_SLOT {
    bool taken;
    ALLEGRO_JOYSTICK *id;
    PAD_STATE state;
    char name[PAD_NAME_SIZE];
};
PAD_SLOT pads[MAX_PADS];
char last_used[PAD_NAME_SIZE];  // the pad that was last pressed or moved

PAD_SLOT *slot_of(ALLEGRO_JOYSTICK *id)
{
    for (PAD_SLOT &p : pads)
        if (p.taken && p.id == id)
            return &p;
    for (PAD_SLOT &p : pads)
        if (!p.taken) {
            p.taken = true;
            p.id = id;
            pad_clear(&p.state);
            std::snprintf(p.name, sizeof p.name, "%s", pad_name(id));
            return &p;
        }
    return nullptr;  // more pads than anybody plays with: the rest are not read
}

}  // namespace

PAD_STICK_KIND pad_stick_kind(ALLEGRO_JOYSTICK *id, int stick)
{
    if (stick == 0)
        return STICK_STEERS;
    if (!id || !al_is_joystick_installed() || stick >= al_get_joystick_num_sticks(id))
        return STICK_IGNORED;
    const int axes = al_get_joystick_num_axes(id, stick);
    const bool digital = (al_get_joystick_stick_flags(id, stick) & ALLEGRO_JOYFLAG_DIGITAL) != 0;
    if (digital && axes >= 2)
        return STICK_STEERS;
    if (!digital && axes == 1)
        return STICK_TRIGGER;
    if (axes == 2) {
        for (int s = 0; s < stick; s++)
            if (al_get_joystick_num_axes(id, s) == 2 && !(al_get_joystick_stick_flags(id, s) & ALLEGRO_JOYFLAG_DIGITAL))
                return STICK_IGNORED;  // the right stick: the left one came before it
        return STICK_STEERS;
    }
    return STICK_IGNORED;
}

namespace {

// The role of button `button` of the pad in slot `p`: its buttons as chosen on the Controls page,
// and the usual layout for the rest.
int role_of(const PAD_SLOT &p, int button)
{
    if (button < 0 || button >= PAD_BUTTONS)
        return -1;
    int chosen[NUM_CONTROLS], role[PAD_BUTTONS];
    pad_buttons_of(controls, p.name, chosen);
    pad_roles(chosen, role);
    return role[button];
}

// SDL-format mappings that the player put beside the settings: where Allegro reads them, pads of
// other makes come with the usual layout; where it does not, the player hears how else to set them.
void read_pad_mappings()
{
    // the working folder, not the pack; a pipe or a folder under the name is refused unread
    ALLEGRO_FILE *f = al_fopen_interface(disk_file_interface(), PAD_MAPPINGS_FILE, "rb");
    if (!f)
        return;
    al_fclose(f);
#ifdef VANTOR_JOYSTICK_MAPPINGS
    const ALLEGRO_FILE_INTERFACE *was = al_get_new_file_interface();
    use_disk_files();
    const bool read = al_set_joystick_mappings(PAD_MAPPINGS_FILE);
    al_set_new_file_interface(was);
    if (read)
        std::printf("Game pad mappings read from %s.\n", PAD_MAPPINGS_FILE);
    else
        std::printf("%s: not read as game pad mappings; pads keep their own numbering.\n", PAD_MAPPINGS_FILE);
#else
    std::printf("%s: this build of the game reads no game pad mappings (that takes Allegro 5.2.11); "
                "the Pad column of the Controls page sets a pad's buttons.\n",
                PAD_MAPPINGS_FILE);
#endif
}

void as_key(ALLEGRO_EVENT *ev, int keycode, bool down)
{
    // The event is a union, so writing the keyboard part wipes the timestamp unless it is saved
    // first.
    const double when = ev->any.timestamp;
    ev->keyboard = ALLEGRO_KEYBOARD_EVENT{};
    ev->keyboard.type = down ? ALLEGRO_EVENT_KEY_DOWN : ALLEGRO_EVENT_KEY_UP;
    ev->keyboard.timestamp = when;
    ev->keyboard.keycode = keycode;
}

// Takes the change to report from `n` changes: a press before a release.
bool report(ALLEGRO_EVENT *ev, const PAD_CHANGE *changes, int n, PAD_KEYS mode, int cplayer)
{
    // One event can carry only one change, so pass 0 looks for presses and pass 1 for releases.
    // With Left released and Right pressed together, pass 0 skips the first and returns Right
    // down.
    for (int pass = 0; pass < 2; pass++)
        for (int i = 0; i < n; i++)
            if (changes[i].down == (pass == 0)) {
                const int key = pad_role_key(changes[i].role, mode, cplayer);
                // A role without a key in this mode is passed over, and the search goes on to the
                // next change.
                if (key) {
                    as_key(ev, key, changes[i].down);
                    return true;
                }
            }
    return false;
}

// One line on standard output per pad plugged in, and one more for a pad the game reads only in
// part (no axes to steer with, more buttons than it reads).
void report_pads()
{
    for (int i = 0; i < al_get_num_joysticks(); i++) {
        ALLEGRO_JOYSTICK *j = al_get_joystick(i);
        if (!j || !al_get_joystick_active(j))
            continue;
        const char *name = al_get_joystick_name(j);
        int axes = 0;
        for (int s = 0; s < al_get_joystick_num_sticks(j); s++)
            axes += al_get_joystick_num_axes(j, s);
        const int buttons = al_get_joystick_num_buttons(j);
        std::printf("Game pad \"%s\": %d sticks, %d axes, %d buttons.\n", name ? name : "?",
                    al_get_joystick_num_sticks(j), axes, buttons);
        if (axes == 0)
            std::printf("Game pad \"%s\" has no axes: it cannot steer, its buttons still work.\n", name ? name : "?");
        if (buttons > PAD_BUTTONS)
            std::printf("Game pad \"%s\" has %d buttons: only the first %d are read.\n", name ? name : "?", buttons,
                        PAD_BUTTONS);
    }
}

}  // namespace

const char *pad_name(ALLEGRO_JOYSTICK *id)
{
    const char *name = id && al_is_joystick_installed() ? al_get_joystick_name(id) : nullptr;
    return name && *name ? name : "Game pad";
}

const char *pad_in_use()
{
    if (last_used[0])
        return last_used;
    for (const PAD_SLOT &p : pads)
        if (p.taken)
            return p.name;
    if (al_is_joystick_installed())
        for (int i = 0; i < al_get_num_joysticks(); i++)
            if (al_get_joystick_active(al_get_joystick(i)))
                return pad_name(al_get_joystick(i));
    return controls.pads > 0 ? controls.pad[0].name : "";
}

bool pad_install(ALLEGRO_EVENT_QUEUE *queue)
{
    read_pad_mappings();
    if (!al_install_joystick())
        return false;
    al_register_event_source(queue, al_get_joystick_event_source());
    report_pads();
    return true;
}

int pad_role_key(int role, PAD_KEYS mode, int cplayer)
{
    switch (role) {
    case PAD_UP:
        return ALLEGRO_KEY_UP;
    case PAD_DOWN:
        return ALLEGRO_KEY_DOWN;
    case PAD_LEFT:
        return ALLEGRO_KEY_LEFT;
    case PAD_RIGHT:
        return ALLEGRO_KEY_RIGHT;
    default:
        break;
    }
    if (mode == PAD_AS_MENU_KEYS) {
        switch (role) {
        case PAD_A:
        case PAD_START:
            return ALLEGRO_KEY_ENTER;
        case PAD_B:
        case PAD_BACK:
            return ALLEGRO_KEY_ESCAPE;
        case PAD_PICTURE:
            return ALLEGRO_KEY_F12;
        default:
            return 0;
        }
    }
    const KEY_MAP keys = keys_of(controls, cplayer);
    switch (role) {
    case PAD_A:
        return keys.keys[CONTROL_FIRE][0];
    case PAD_RUN:
        return keys.keys[CONTROL_RUN][0];
    case PAD_START:
        return keys.keys[CONTROL_PAUSE][0];
    case PAD_BACK:
        return keys.keys[CONTROL_MENU][0];
    case PAD_PICTURE:
        return keys.keys[CONTROL_SCREENSHOT][0];
    default:
        return 0;
    }
}

const ALLEGRO_EVENT_TYPE PAD_GONE_EVENT = ALLEGRO_GET_EVENT_TYPE('V', 'P', 'A', 'D');

bool pad_event_as_key(ALLEGRO_EVENT *ev, PAD_KEYS mode, int cplayer)
{
    PAD_CHANGE changes[2];
    switch (ev->type) {
    case ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN:
    case ALLEGRO_EVENT_JOYSTICK_BUTTON_UP: {
        PAD_SLOT *p = slot_of(ev->joystick.id);
        if (!p)
            return false;
        const bool down = ev->type == ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN;
        if (down)
            std::memcpy(last_used, p->name, sizeof last_used);
        const int n = pad_button(&p->state, ev->joystick.button, down, role_of(*p, ev->joystick.button), changes);
        return report(ev, changes, n, mode, cplayer);
    }
    case ALLEGRO_EVENT_JOYSTICK_AXIS: {
        PAD_SLOT *p = slot_of(ev->joystick.id);
        if (!p)
            return false;
        const int n = pad_axis(&p->state, ev->joystick.stick, ev->joystick.axis, ev->joystick.pos,
                               pad_stick_kind(ev->joystick.id, ev->joystick.stick), changes);
        if (n > 0)
            std::memcpy(last_used, p->name, sizeof last_used);
        return report(ev, changes, n, mode, cplayer);
    }
    case ALLEGRO_EVENT_JOYSTICK_CONFIGURATION: {
        if (al_is_joystick_installed() && al_reconfigure_joysticks())
            report_pads();
        bool gone = false;
        for (PAD_SLOT &p : pads)
            if (p.taken && !(p.id && al_is_joystick_installed() && al_get_joystick_active(p.id))) {
                PAD_CHANGE released[NUM_PAD_ROLES];
                pad_release_all(&p.state, released);
                p.taken = false;
                gone = true;
            }
        if (gone && mode == PAD_AS_PLAY_KEYS) {
            // what the pad held is let go in one go by whoever takes this event
            ev->type = PAD_GONE_EVENT;
            ev->user.type = PAD_GONE_EVENT;
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}
