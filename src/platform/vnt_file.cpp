// A settings, high-score or saved-game file is first written whole beside the old one and only then
// renamed over it, so a full disk, a crash or a power cut never leaves the player with half a file.
// Reading is guarded too: a player's file is taken only when it is a small regular file.
#include "vnt_file.h"

#include <cctype>
#include <cerrno>
#include <dirent.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The temporary name of every replacement under way, by its open file.
std::map<ALLEGRO_FILE *, std::string> &pending()
{
    static std::map<ALLEGRO_FILE *, std::string> files;
    return files;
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

// The permissions of every new file: what the umask allows.
mode_t new_file_mode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

enum MOVE { MOVED, NAME_TAKEN, NOT_MOVED };

// A kept damaged file never replaces another: a hard link fails on a name that is taken, where a
// rename would silently write over it.
MOVE move_to_free_name(const char *name, const std::string &to)
{
    if (link(name, to.c_str()) == 0) {
        if (unlink(name) == 0)
            return MOVED;
        std::remove(to.c_str());
        return NOT_MOVED;
    }
    if (errno == EEXIST)
        return NAME_TAKEN;
    if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK)
        return NOT_MOVED;
    // a file system without hard links: a rename, once the name is seen to be free
    struct stat st;
    if (lstat(to.c_str(), &st) == 0)
        return NAME_TAKEN;
    return std::rename(name, to.c_str()) == 0 ? MOVED : NOT_MOVED;
}

const int MOST_DAMAGED_COPIES = 999;

}  // namespace

ALLEGRO_FILE *begin_replace(const char *name)
{
    // A name of its own per write: two copies of the game in one folder never share a half file.
    std::string tmp = std::string(name) + ".new-XXXXXX";
    int fd = mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    fchmod(fd, new_file_mode());
    ALLEGRO_FILE *f = al_fopen_fd(fd, "wb");
    if (!f) {
        close(fd);
        std::remove(tmp.c_str());
        return nullptr;
    }
    pending()[f] = tmp;
    return f;
}

bool finish_replace(ALLEGRO_FILE *f, const char *name)
{
    if (!f)
        return false;
    auto it = pending().find(f);
    if (it == pending().end()) {
        al_fclose(f);
        return false;
    }
    const std::string tmp = it->second;
    pending().erase(it);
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

void abandon_replace(ALLEGRO_FILE *f, const char *)
{
    if (!f)
        return;
    auto it = pending().find(f);
    al_fclose(f);
    if (it != pending().end()) {
        std::remove(it->second.c_str());
        pending().erase(it);
    }
}

READ_FILE read_player_file(const char *name, size_t limit, std::vector<uint8_t> &out)
{
    out.clear();
    // Not blocking: a pipe or a device under the file's name must not hold up the game.
    int fd = open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? READ_FILE_MISSING : READ_FILE_UNREADABLE;
    struct stat st;
    if (fstat(fd, &st) != 0) {
        close(fd);
        return READ_FILE_UNREADABLE;
    }
    if (!S_ISREG(st.st_mode) || (uint64_t)st.st_size > limit) {
        close(fd);
        return READ_FILE_REFUSED;
    }
    uint8_t chunk[4096];
    for (;;) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            close(fd);
            out.clear();
            return READ_FILE_UNREADABLE;
        }
        if (got == 0)
            break;
        out.insert(out.end(), chunk, chunk + got);
        if (out.size() > limit) {  // it grew while being read
            close(fd);
            out.clear();
            return READ_FILE_REFUSED;
        }
    }
    close(fd);
    return READ_FILE_OK;
}

std::string keep_aside(const char *name)
{
    for (int n = 1; n <= MOST_DAMAGED_COPIES; n++) {
        const std::string aside = std::string(name) + ".damaged" + (n == 1 ? "" : "-" + std::to_string(n));
        switch (move_to_free_name(name, aside)) {
        case MOVED:
            sync_path(folder_of(name), O_RDONLY | O_DIRECTORY);
            return aside;
        case NAME_TAKEN:
            continue;
        case NOT_MOVED:
            return "";
        }
    }
    return "";
}

int remove_stale_replacements(const char *name)
{
    const std::string folder = folder_of(name);
    const char *slash = std::strrchr(name, '/');
    const std::string base_prefix = std::string(slash ? slash + 1 : name) + ".new-";
    DIR *d = opendir(folder.c_str());
    if (!d)
        return 0;
    int removed = 0;
    while (struct dirent *e = readdir(d)) {
        const std::string file = e->d_name;
        // exactly the names begin_replace makes: "<name>.new-" and six letters or digits
        if (file.size() != base_prefix.size() + 6 || file.compare(0, base_prefix.size(), base_prefix) != 0)
            continue;
        bool made_here = true;
        for (size_t i = base_prefix.size(); i < file.size(); i++)
            made_here = made_here && std::isalnum((unsigned char)file[i]);
        const std::string path = folder == "." ? file : folder + "/" + file;
        if (made_here && std::remove(path.c_str()) == 0)
            removed++;
    }
    closedir(d);
    return removed;
}

FOLDER_LOCK lock_folder(const char *folder)
{
    int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return FOLDER_LOCK_UNAVAILABLE;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0)
        return FOLDER_LOCK_HELD;  // kept open: the lock lasts as long as the game runs
    const int error = errno;
    close(fd);
    return error == EWOULDBLOCK ? FOLDER_LOCK_TAKEN : FOLDER_LOCK_UNAVAILABLE;
}

bool valid_utf8(const uint8_t *s, size_t n)
{
    size_t i = 0;
    while (i < n) {
        const uint8_t c = s[i];
        size_t len;
        uint32_t cp;
        if (c < 0x80) {
            i++;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (n - i < len)
            return false;
        for (size_t k = 1; k < len; k++) {
            if ((s[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        const uint32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < least[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}
