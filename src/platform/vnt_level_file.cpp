// Level files: reading one maze from the data pack or from the "Custom" folder on disk.
#include <allegro5/allegro.h>
#include <allegro5/allegro_physfs.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "level_text.h"
#include "vnt_level_file.h"
#include "vnt_file.h"
#include "vnt_main.h"
#include "vnt_media.h"

// Reads "Levels/<filename>" from the pack, or "Custom/<filename>" from disk, into `lp`. On anything
// but LEVEL_FILE_OK the record is unchanged.
LEVEL_FILE load_level_file(LEVEL *lp, const char *filename, bool disk_load)
{
    char path[TEXT_BUFFER];
    ALLEGRO_STATE file_state;
    if (disk_load) {
        // Custom levels live on disk; whatever interface was selected (the pack's, in play) comes
        // back on every way out.
        al_store_state(&file_state, ALLEGRO_STATE_NEW_FILE_INTERFACE);
        use_disk_files();
        snprintf(path, sizeof path, "Custom/%s", filename);
    } else {
        snprintf(path, sizeof path, "Levels/%s", filename);
    }
    printf("filepath = \"%s\"\n", path);

    ALLEGRO_FILE *file = al_fopen(path, "rb");
    if (!file) {
        if (disk_load) {
            printf("%s(%d): \"%s\" not found on disk.\n", "vnt_main", __LINE__, path);
            al_restore_state(&file_state);
        } else {
            printf("%s(%d): \"%s\" not found on in pak.\n", "vnt_main", __LINE__, path);
        }
        return LEVEL_FILE_MISSING;
    }

    // The whole file is read and judged before anything reaches the record: a file is untrusted,
    // and a short one must not leave a half-filled maze behind.
    uint8_t bytes[LEVEL_FILE_SIZE];
    size_t size = 0;
    while (size < sizeof bytes) {
        const size_t got = al_fread(file, bytes + size, sizeof bytes - size);
        if (got == 0)
            break;
        size += got;
    }
    al_fclose(file);
    if (disk_load)
        al_restore_state(&file_state);

    std::string why;
    const LEVEL_BYTES result = read_level_bytes(bytes, size, lp, game_loaded, why);
    if (result == LEVEL_BYTES_BAD_HEADER || result == LEVEL_BYTES_SHORT) {
        const bool id_right = size >= 5 && memcmp(bytes, MAP_ID, 5) == 0;
        if (!id_right) {
            char id[6] = {0};
            for (size_t i = 0; i < 5 && i < size; i++)
                id[i] = (char)bytes[i];
            printf("%s(%d): Invalid map type or version.\n", "vnt_main", __LINE__);
            printf("Map id was \"%s\", expected \"%s\".\n", id, MAP_ID);
        } else if (size > 5 && bytes[5] > MAP_VER) {
            printf("%s(%d): Invalid map type or version.\n", "vnt_main", __LINE__);
            printf("Map version was %d, expected 0 to %d.\n", bytes[5], MAP_VER);
        } else {
            printf("%s(%d): \"%s\" is not a usable level: %s.\n", "vnt_main", __LINE__, path, why.c_str());
        }
        return LEVEL_FILE_DAMAGED;
    }
    if (result == LEVEL_BYTES_BAD_VALUE) {
        printf("%s(%d): \"%s\" is not a usable level: %s.\n", "vnt_main", __LINE__, path, why.c_str());
        return LEVEL_FILE_DAMAGED;
    }
    if (lp->line_set >= max_linesets)
        lp->line_set = 0;
    // The pills left are those on the cells, whatever count the file stores: a count that
    // disagrees would make a level that can never be finished.
    if (!game_loaded)
        lp->pills = (uint16_t)count_grid_pills(*lp);
    return LEVEL_FILE_OK;
}

bool load_map(LEVEL *lp, const char *filename, bool disk_load)
{
    return load_level_file(lp, filename, disk_load) == LEVEL_FILE_OK;
}
