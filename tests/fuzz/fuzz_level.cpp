// Level files and text mazes are untrusted input: custom levels come from players. Feeds any bytes
// to the loader (as a custom level on disk, the way the game reads one), to the decompiler and
// validator of level files, and, read as text, to the maze compiler.
#include <allegro5/allegro.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "level_text.h"
#include "vnt_level_file.h"
#include "vnt_main.h"
#include "vnt_media.h"

namespace {

// What any loaded level must satisfy before the drawing and the rules index with it.
bool usable(const LEVEL &lv, bool header_only)
{
    auto in_grid = [](MAP m) { return m.x < MAPX && m.y < MAPY; };
    if (!in_grid(lv.player) || !in_grid(lv.pickup) || lv.background > LAST_BACKGROUND ||
        lv.line_set >= max_linesets || lv.map_ver > MAP_VER || strcmp(lv.map_id, MAP_ID) != 0)
        return false;
    for (const MAP &g : lv.ghost) {
        if (!in_grid(g))
            return false;
    }
    const bool no_teleports = lv.teleport[0].x == NO_TELEPORT && lv.teleport[0].y == NO_TELEPORT &&
                              lv.teleport[1].x == NO_TELEPORT && lv.teleport[1].y == NO_TELEPORT;
    if (!no_teleports && (!in_grid(lv.teleport[0]) || !in_grid(lv.teleport[1])))
        return false;
    if (header_only)
        return true;
    for (int y = 0; y < MAPY; y++) {
        for (int x = 0; x < MAPX; x++) {
            const TILE &t = lv.map[y][x];
            if (t.is_pill ? (t.tile == 0 || t.tile > LAST_POWER_PILL_TILE) : t.tile > LAST_WALL_TILE)
                return false;
        }
    }
    return true;
}

char work_dir[] = "/tmp/vnt_fuzz_level_XXXXXX";

void remove_work_dir()
{
    const std::string dir = work_dir;
    unlink((dir + "/Custom/level001.vnt").c_str());
    rmdir((dir + "/Custom").c_str());
    rmdir(dir.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    al_init();
    // the corpus paths the fuzzer is given are absolute, so the working folder may change
    if (!mkdtemp(work_dir) || chdir(work_dir) != 0 || mkdir("Custom", 0700) != 0)
        abort();
    atexit(remove_work_dir);
    // the loader's console lines would drown the fuzzer's
    if (!freopen("/dev/null", "w", stdout))
        abort();
    max_linesets = 12;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FILE *f = fopen("Custom/level001.vnt", "wb");
    if (!f)
        abort();
    if (size > 0 && fwrite(data, 1, size, f) != size)
        abort();
    fclose(f);

    LEVEL lv;
    memset(&lv, 0, sizeof lv);
    game_loaded = size % 2 == 1;
    if (load_map(&lv, "level001.vnt", true) && !usable(lv, game_loaded))
        abort();
    game_loaded = false;

    const std::vector<uint8_t> bytes(data, data + size);
    std::string text, errors;
    if (decompile_level(bytes, "fuzz.vnt", text, errors)) {
        LEVEL back{};
        parse_level_text(text, "fuzz.txt", back, errors);
    }
    validate_level_file(bytes, "fuzz.vnt", errors);

    // A maze the compiler accepts must also pass as a file.
    std::vector<uint8_t> file;
    if (compile_level_text(std::string(reinterpret_cast<const char *>(data), size), "fuzz.txt", file, errors)) {
        if (file.size() != LEVEL_FILE_SIZE || !validate_level_file(file, "fuzz.vnt", errors))
            abort();
    }
    return 0;
}
