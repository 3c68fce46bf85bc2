// The player's files in the working folder: replacing one without ever losing the one already
// there, reading one without trusting it, and keeping a damaged one for the player.
#pragma once

#include <allegro5/allegro.h>
#include <cstddef>
#include <cstdint>
#include <vector>

// Opens a new file beside `name` (under a name of its own, "<name>.new-XXXXXX") for writing raw bytes;
// null when it cannot be created. The new file gets the permissions of the one it replaces.
ALLEGRO_FILE *begin_replace(const char *name);
// Closes `f` and, when every byte reached the disk, puts the new file in the place of `name`.
// On any failure the new file is removed and `name` is left as it was. Returns true on success.
bool finish_replace(ALLEGRO_FILE *f, const char *name);
// Removes the half-written new file of `name` after `f` was abandoned; the old file stays.
void abandon_replace(ALLEGRO_FILE *f, const char *name);

enum READ_FILE {
    READ_FILE_OK,
    READ_FILE_MISSING,     // no such file
    READ_FILE_UNREADABLE,  // there, but it cannot be read (permissions, a disk error)
    READ_FILE_REFUSED      // not a regular file (a pipe, a device, a folder) or larger than the limit
};
// Opens `name` for reading when it is a regular file, into `fd` (blocking reads, closed on exec).
// A pipe, a device or a folder under the name is refused without ever being waited on. Every
// file the game reads from the disk or mounts is opened here first.
READ_FILE open_regular(const char *name, int *fd);
// Reads the whole file `name` into `out` when it is a regular file of at most `limit` bytes.
// Never blocks on a pipe or a device.
READ_FILE read_player_file(const char *name, size_t limit, std::vector<uint8_t> &out);

// Makes the files that al_fopen and every loader by name open from now on the disk's, as
// al_set_standard_file_interface would, but a name to be read that is not a regular file is
// refused with a line on standard output instead of being opened.
void use_disk_files();
// The disk's file interface that use_disk_files selects.
const ALLEGRO_FILE_INTERFACE *disk_file_interface();

// Mounts the data pack `name` at the root of PhysFS. The pack is opened once, here: every file read
// from it later reads that same open file, so a pack renamed, replaced or removed while the game
// runs (as a package upgrade does) is not looked for again by name. READ_FILE_OK when mounted;
// READ_FILE_REFUSED for a file that is not a regular file or not a pack PhysFS can read.
READ_FILE mount_pack(const char *name);
// Renames `name` to "<name>.damaged", so that what the player might still recover is not written
// over; true when it was renamed.
bool keep_aside(const char *name);

enum FOLDER_LOCK {
    FOLDER_LOCK_HELD,        // this process holds it until it ends
    FOLDER_LOCK_TAKEN,       // another process holds it
    FOLDER_LOCK_UNAVAILABLE  // the folder cannot be locked here
};
const char *const LOCK_FILE = "Vantor.lock";  // stands for a folder that cannot be listed
// Takes the lock of `folder` (flock on the folder itself, or on LOCK_FILE in it when the folder
// cannot be opened for listing; held until the process ends).
FOLDER_LOCK lock_folder(const char *folder);

// Removes the temporary files of `name` that a write cut short (the game killed, the power lost)
// left behind; only the holder of the folder's lock may. Returns how many were removed.
int remove_stale_replacements(const char *name);

// True when the n bytes at `s` are well-formed UTF-8 of code points up to U+10FFFF.
bool valid_utf8(const uint8_t *s, size_t n);
