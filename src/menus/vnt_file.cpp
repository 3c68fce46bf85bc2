// A settings, high-score or saved-game file is first written whole beside the old one and only then
// renamed over it, so a full disk, a crash or a power cut never leaves the player with half a file.
#include "vnt_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

std::string new_name(const char *name)
{
    return std::string(name) + ".new";
}

// The folder that holds `name`, for making the rename itself durable.
std::string folder_of(const char *name)
{
    const char *slash = std::strrchr(name, '/');
    if (!slash)
        return ".";
    if (slash == name)
        return "/";
    return std::string(name, slash - name);
}

bool sync_path(const std::string &path, int flags)
{
    int fd = open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync a folder
    close(fd);
    return ok;
}

}  // namespace

ALLEGRO_FILE *begin_replace(const char *name)
{
    return al_fopen(new_name(name).c_str(), "wb");
}

bool finish_replace(ALLEGRO_FILE *f, const char *name)
{
    const std::string tmp = new_name(name);
    if (!f)
        return false;
    bool ok = !al_ferror(f);
    ok = al_fclose(f) && ok;
    ok = ok && sync_path(tmp, O_RDONLY);
    ok = ok && std::rename(tmp.c_str(), name) == 0;
    if (!ok) {
        std::remove(tmp.c_str());
        return false;
    }
    sync_path(folder_of(name), O_RDONLY | O_DIRECTORY);
    return true;
}

void abandon_replace(ALLEGRO_FILE *f, const char *name)
{
    if (f)
        al_fclose(f);
    std::remove(new_name(name).c_str());
}
