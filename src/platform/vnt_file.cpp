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
#include <physfs.h>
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

// The permissions a new file gets: those of the file it replaces, or what the umask allows.
mode_t new_file_mode(const char *name)
{
    struct stat st;
    if (stat(name, &st) == 0 && S_ISREG(st.st_mode))
        return st.st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

ALLEGRO_FILE *begin_replace(const char *name)
{
    // A name of its own per write: two copies of the game in one folder never share a half file.
    std::string tmp = std::string(name) + ".new-XXXXXX";
    int fd = mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    fchmod(fd, new_file_mode(name));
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

READ_FILE open_regular(const char *name, int *fd)
{
    *fd = -1;
    // Not blocking: a pipe or a device under the file's name must not hold up the game.
    const int opened = open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (opened < 0)
        return errno == ENOENT || errno == ENOTDIR ? READ_FILE_MISSING : READ_FILE_UNREADABLE;
    struct stat st;
    if (fstat(opened, &st) != 0) {
        close(opened);
        return READ_FILE_UNREADABLE;
    }
    if (!S_ISREG(st.st_mode)) {
        close(opened);
        return READ_FILE_REFUSED;
    }
    fcntl(opened, F_SETFL, fcntl(opened, F_GETFL) & ~O_NONBLOCK);
    *fd = opened;
    return READ_FILE_OK;
}

READ_FILE read_player_file(const char *name, size_t limit, std::vector<uint8_t> &out)
{
    out.clear();
    int fd;
    const READ_FILE opened = open_regular(name, &fd);
    if (opened != READ_FILE_OK)
        return opened;
    struct stat st;
    if (fstat(fd, &st) != 0) {
        close(fd);
        return READ_FILE_UNREADABLE;
    }
    if ((uint64_t)st.st_size > limit) {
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

bool keep_aside(const char *name)
{
    const std::string aside = std::string(name) + ".damaged";
    if (std::rename(name, aside.c_str()) != 0)
        return false;
    sync_path(folder_of(name), O_RDONLY | O_DIRECTORY);
    return true;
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

// Takes the flock of the open file `fd`, which is kept open while held.
static FOLDER_LOCK hold_lock(int fd)
{
    if (flock(fd, LOCK_EX | LOCK_NB) == 0)
        return FOLDER_LOCK_HELD;  // kept open: the lock lasts as long as the game runs
    const int error = errno;
    close(fd);
    return error == EWOULDBLOCK ? FOLDER_LOCK_TAKEN : FOLDER_LOCK_UNAVAILABLE;
}

FOLDER_LOCK lock_folder(const char *folder)
{
    // A folder the player may write to but not list (mode 0333) cannot be opened to be locked:
    // a lock file in it stands for it. A copy that locked the folder itself also takes such a file
    // when one is there, so that both kinds of copy see each other.
    const std::string lock_file = std::string(folder) + "/" + LOCK_FILE;
    int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != EACCES)
            return FOLDER_LOCK_UNAVAILABLE;
        fd = open(lock_file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
        if (fd < 0)
            return FOLDER_LOCK_UNAVAILABLE;
        return hold_lock(fd);
    }
    const FOLDER_LOCK held = hold_lock(fd);
    if (held != FOLDER_LOCK_HELD)
        return held;
    const int file = open(lock_file.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (file >= 0 && hold_lock(file) == FOLDER_LOCK_TAKEN) {
        close(fd);
        return FOLDER_LOCK_TAKEN;
    }
    return FOLDER_LOCK_HELD;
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

// ---------------------------------------------------------------- the disk's file interface

namespace {

// A disk file of the game's interface is an open file of the standard one: every call but the
// opening is passed on to it.
ALLEGRO_FILE *inner(ALLEGRO_FILE *f)
{
    return (ALLEGRO_FILE *)al_get_file_userdata(f);
}

void *disk_fopen(const char *path, const char *mode)
{
    const bool plus = std::strchr(mode, '+') != nullptr;
    int fd = -1;
    if (mode[0] == 'r' && !plus) {
        const READ_FILE opened = open_regular(path, &fd);
        if (opened == READ_FILE_REFUSED)
            std::printf("\"%s\" is not a regular file: the game does not read it.\n", path);
        if (opened != READ_FILE_OK)
            return nullptr;
    } else {
        int flags = plus ? O_RDWR : mode[0] == 'r' ? O_RDONLY : O_WRONLY;
        if (mode[0] == 'w')
            flags |= O_CREAT | O_TRUNC;
        if (mode[0] == 'a')
            flags |= O_CREAT | O_APPEND;
        if (std::strchr(mode, 'x'))
            flags |= O_EXCL;
        // a pipe without a reader fails at once instead of waiting for one
        fd = open(path, flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd < 0)
            return nullptr;
        struct stat st;
        if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            std::printf("\"%s\" is not a regular file: the game does not write it.\n", path);
            close(fd);
            return nullptr;
        }
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    }
    std::string stdio_mode;
    for (const char *c = mode; *c; c++)
        if (*c != 'x')
            stdio_mode += *c;
    ALLEGRO_FILE *f = al_fopen_fd(fd, stdio_mode.c_str());
    if (!f)
        close(fd);
    return f;
}

bool disk_fclose(ALLEGRO_FILE *f) { return al_fclose(inner(f)); }
size_t disk_fread(ALLEGRO_FILE *f, void *ptr, size_t size) { return al_fread(inner(f), ptr, size); }
size_t disk_fwrite(ALLEGRO_FILE *f, const void *ptr, size_t size) { return al_fwrite(inner(f), ptr, size); }
bool disk_fflush(ALLEGRO_FILE *f) { return al_fflush(inner(f)); }
int64_t disk_ftell(ALLEGRO_FILE *f) { return al_ftell(inner(f)); }
bool disk_fseek(ALLEGRO_FILE *f, int64_t offset, int whence) { return al_fseek(inner(f), offset, whence); }
bool disk_feof(ALLEGRO_FILE *f) { return al_feof(inner(f)); }
int disk_ferror(ALLEGRO_FILE *f) { return al_ferror(inner(f)); }
const char *disk_ferrmsg(ALLEGRO_FILE *f) { return al_ferrmsg(inner(f)); }
void disk_fclearerr(ALLEGRO_FILE *f) { al_fclearerr(inner(f)); }
int disk_fungetc(ALLEGRO_FILE *f, int c) { return al_fungetc(inner(f), c); }
off_t disk_fsize(ALLEGRO_FILE *f) { return al_fsize(inner(f)); }

const ALLEGRO_FILE_INTERFACE disk_files = {
    disk_fopen, disk_fclose, disk_fread,  disk_fwrite,  disk_fflush,    disk_ftell,  disk_fseek,
    disk_feof,  disk_ferror, disk_ferrmsg, disk_fclearerr, disk_fungetc, disk_fsize,
};

}  // namespace

const ALLEGRO_FILE_INTERFACE *disk_file_interface()
{
    return &disk_files;
}

void use_disk_files()
{
    al_set_new_file_interface(&disk_files);
}

// ---------------------------------------------------------------- the data pack

namespace {

// The pack's one open file, shared by every file PhysFS opens in it; each has a place of its own.
struct PACK_FILE {
    int fd;
    int users;
    PHYSFS_uint64 size;
};
struct PACK_READER {
    PACK_FILE *pack;
    PHYSFS_uint64 at;
};

PHYSFS_Io *pack_io(PACK_FILE *pack);

PHYSFS_sint64 pack_read(PHYSFS_Io *io, void *buf, PHYSFS_uint64 len)
{
    PACK_READER *r = (PACK_READER *)io->opaque;
    PHYSFS_uint64 done = 0;
    while (done < len && r->at + done < r->pack->size) {
        const ssize_t got = pread(r->pack->fd, (char *)buf + done, len - done, (off_t)(r->at + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return done ? (PHYSFS_sint64)done : -1;
        if (got == 0)
            break;
        done += (PHYSFS_uint64)got;
    }
    r->at += done;
    return (PHYSFS_sint64)done;
}

int pack_seek(PHYSFS_Io *io, PHYSFS_uint64 offset)
{
    PACK_READER *r = (PACK_READER *)io->opaque;
    if (offset > r->pack->size)
        return 0;
    r->at = offset;
    return 1;
}

PHYSFS_sint64 pack_tell(PHYSFS_Io *io) { return (PHYSFS_sint64)((PACK_READER *)io->opaque)->at; }
PHYSFS_sint64 pack_length(PHYSFS_Io *io) { return (PHYSFS_sint64)((PACK_READER *)io->opaque)->pack->size; }
PHYSFS_Io *pack_duplicate(PHYSFS_Io *io) { return pack_io(((PACK_READER *)io->opaque)->pack); }
int pack_flush(PHYSFS_Io *) { return 1; }

void pack_destroy(PHYSFS_Io *io)
{
    PACK_READER *r = (PACK_READER *)io->opaque;
    if (--r->pack->users == 0) {
        close(r->pack->fd);
        delete r->pack;
    }
    delete r;
    delete io;
}

PHYSFS_Io *pack_io(PACK_FILE *pack)
{
    PHYSFS_Io *io = new PHYSFS_Io{};
    io->version = 0;
    io->opaque = new PACK_READER{pack, 0};
    io->read = pack_read;
    io->write = nullptr;
    io->seek = pack_seek;
    io->tell = pack_tell;
    io->length = pack_length;
    io->duplicate = pack_duplicate;
    io->flush = pack_flush;
    io->destroy = pack_destroy;
    pack->users++;
    return io;
}

}  // namespace

READ_FILE mount_pack(const char *name)
{
    int fd;
    const READ_FILE opened = open_regular(name, &fd);
    if (opened != READ_FILE_OK)
        return opened;
    struct stat st;
    if (fstat(fd, &st) != 0) {
        close(fd);
        return READ_FILE_UNREADABLE;
    }
    PHYSFS_Io *io = pack_io(new PACK_FILE{fd, 0, (PHYSFS_uint64)st.st_size});
    if (!PHYSFS_mountIo(io, name, "/", 1)) {
        pack_destroy(io);
        return READ_FILE_REFUSED;
    }
    return READ_FILE_OK;
}
