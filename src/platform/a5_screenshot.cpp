#include "a5_screenshot.h"

#include <allegro5/allegro.h>
#include <cstdio>
#include <ctime>

bool a5_screenshot(const char *gamename)
{
    ALLEGRO_STATE saved;
    // The picture goes to the disk, never into the data pack.
    al_store_state(&saved, ALLEGRO_STATE_NEW_FILE_INTERFACE);
    al_set_standard_file_interface();

    char stamp[80];
    char filename[80];
    std::time_t now = std::time(nullptr);
    std::tm local;
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", &local);
    // A name too long for the buffer is cut, as it always was.
    bool saved_ok = std::snprintf(filename, sizeof filename, "%s_%s.png", gamename, stamp) >= 0 &&
                    al_save_bitmap(filename, al_get_target_bitmap());

    al_restore_state(&saved);
    return saved_ok;
}
