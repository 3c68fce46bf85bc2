#include "a5_screenshot.h"

#include <allegro5/allegro.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

#include "a5_error.h"

static const int MAX_SAME_SECOND = 99;  // pictures kept within one second of the clock

bool a5_screenshot(const char *gamename)
{
    char stamp[80];
    char filename[80] = "";
    std::time_t now = std::time(nullptr);
    std::tm local;
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", &local);

    // Every picture gets a name of its own: a second one within the same second is "..._2.png",
    // and no picture already there is written over. The file is made on the disk, never in the pack.
    int fd = -1;
    int error = 0;
    for (int n = 1; n <= MAX_SAME_SECOND && fd < 0; n++) {
        // A name too long for the buffer is cut, as it always was.
        const int length = n == 1 ? std::snprintf(filename, sizeof filename, "%s_%s.png", gamename, stamp)
                                  : std::snprintf(filename, sizeof filename, "%s_%s_%d.png", gamename, stamp, n);
        if (length < 0)
            break;
        fd = open(filename, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        error = fd < 0 ? errno : 0;
        if (fd < 0 && error != EEXIST)
            break;
    }
    bool saved_ok = false;
    if (fd >= 0) {
        ALLEGRO_FILE *file = al_fopen_fd(fd, "wb");
        if (!file) {
            error = errno;
            close(fd);
        } else {
            saved_ok = al_save_bitmap_f(file, ".png", al_get_target_bitmap());
            saved_ok = al_fclose(file) && saved_ok;
            error = saved_ok ? 0 : errno;
        }
        if (!saved_ok)
            std::remove(filename);  // half a picture is no picture
    }
    if (saved_ok)
        std::printf("Screenshot saved: %s\n", filename);
    else {
        std::printf("The screenshot could not be saved as \"%s\": %s.\n", filename,
                    error ? std::strerror(error) : "the picture could not be written");
        tell_player("THE SCREENSHOT COULD NOT BE SAVED");
    }
    return saved_ok;
}
