// Files on the disk that are not what they seem, and the pack once the game has started: a pipe,
// a folder or a device under a file's name is never waited on by any reader; the pack is read
// from the file mounted at start even when it is replaced or removed; a control given twice keeps
// its first keys; a resize during the demo is kept; a folder that cannot be listed is still locked.
#include <gtest/gtest.h>

#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_physfs.h>
#include <physfs.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "vnt_attract.h"
#include "vnt_config.h"
#include "vnt_controls.h"
#include "vnt_display.h"
#include "vnt_file.h"
#include "vnt_level_file.h"
#include "vnt_main.h"

namespace fs = std::filesystem;

namespace {

std::string read_file(const fs::path &p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_file(const fs::path &p, const std::string &bytes)
{
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

// Runs `body` in a child process stopped after `seconds` at the latest (a reader waiting on a pipe
// never comes back), as the user nobody when asked and the test runs as root. The child's answer
// is its exit status; a child that had to be stopped answers -1.
int in_child(const std::function<int()> &body, bool unprivileged = false, unsigned seconds = 10)
{
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        alarm(seconds);
        if (unprivileged && getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(100);
        const int answer = body();
        std::fflush(stdout);
        _exit(answer);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class DiskFiles : public ::testing::Test {
protected:
    fs::path old_dir, dir;

    static void SetUpTestSuite()
    {
        ASSERT_TRUE(al_init());
        ASSERT_TRUE(al_init_image_addon());
    }

    void SetUp() override
    {
        old_dir = fs::current_path();
        char tmpl[] = "/tmp/vantor_disk_files_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        fs::current_path(dir);
        fs::create_directory("Custom");
        al_set_standard_file_interface();
    }
    void TearDown() override
    {
        fs::current_path(old_dir);
        chmod(dir.c_str(), 0700);
        fs::remove_all(dir);
    }
};

struct NOT_A_FILE {
    const char *what;
    std::function<void(const char *)> make;
};

const NOT_A_FILE not_files[] = {
    {"a pipe", [](const char *name) { ASSERT_EQ(mkfifo(name, 0644), 0); }},
    {"a folder", [](const char *name) { fs::create_directory(name); }},
    {"a link to /dev/zero", [](const char *name) { fs::create_symlink("/dev/zero", name); }},
};

struct READER {
    const char *what;
    const char *file;
    std::function<bool()> refuses;  // true when the reader came back without the file
};

// Every reader of the game, and any later one that opens a file by name on the disk, refuses
// such a file at once with a line; none waits on a pipe or reads a device without end.
TEST_F(DiskFiles, EveryReaderRefusesWhatIsNotARegularFileWithoutWaiting)
{
    const READER readers[] = {
        {"a custom level", "Custom/level001.vnt",
         [] {
             LEVEL lv{};
             lv.pills = 77;
             return load_level_file(&lv, "level001.vnt", true) == LEVEL_FILE_MISSING && lv.pills == 77;
         }},
        {"a custom line set", "Custom/Line01.png",
         [] {
             use_disk_files();  // as the display's loading does
             return load_custom_line_set(1) == CUSTOM_LINE_SET_NONE;
         }},
        {"a picture loaded by name from the disk", "Custom/level001.png",
         [] {
             use_disk_files();
             return al_load_bitmap("Custom/level001.png") == nullptr;
         }},
        {"any file opened by name on the disk (a replay)", "Custom/game.vrp",
         [] {
             use_disk_files();
             return al_fopen("Custom/game.vrp", "rb") == nullptr;
         }},
        {"a player's file", "Vantor.sav",
         [] {
             std::vector<uint8_t> bytes;
             return read_player_file("Vantor.sav", 1 << 20, bytes) == READ_FILE_REFUSED;
         }},
        {"the pack", "Vantor.pak",
         [] { return PHYSFS_init(nullptr) && mount_pack("Vantor.pak") == READ_FILE_REFUSED; }},
    };
    for (const NOT_A_FILE &kind : not_files) {
        for (const READER &reader : readers) {
            kind.make(reader.file);
            testing::internal::CaptureStdout();
            const int answer = in_child([&] { return reader.refuses() ? 0 : 1; });
            const std::string out = testing::internal::GetCapturedStdout();
            EXPECT_EQ(answer, 0) << reader.what << ", " << kind.what
                                 << (answer == -1 ? ": the reader never came back" : ": not refused");
            if (reader.file != std::string("Vantor.sav") && reader.file != std::string("Vantor.pak")) {
                EXPECT_NE(out.find(std::string("\"") + reader.file + "\" is not a regular file"), std::string::npos)
                    << reader.what << ", " << kind.what << ": no line said so; the output was:\n" << out;
            }
            fs::remove(reader.file);
        }
    }
}

// Writing by name never waits on a pipe that has no reader, nor writes into one that has.
TEST_F(DiskFiles, WritingByNameRefusesAPipe)
{
    ASSERT_EQ(mkfifo("Custom/out.png", 0644), 0);
    EXPECT_EQ(in_child([] {
                  use_disk_files();
                  return al_fopen("Custom/out.png", "wb") == nullptr ? 0 : 1;
              }),
              0);
    use_disk_files();
    ALLEGRO_FILE *f = al_fopen("Custom/plain.txt", "wb");
    ASSERT_NE(f, nullptr) << "a plain new file can be written";
    EXPECT_EQ(al_fwrite(f, "level", 5), 5u);
    EXPECT_TRUE(al_fclose(f));
    f = al_fopen("Custom/plain.txt", "rb");
    ASSERT_NE(f, nullptr);
    char back[8] = {};
    EXPECT_EQ(al_fread(f, back, sizeof back), 5u);
    EXPECT_TRUE(al_feof(f));
    EXPECT_EQ(al_fsize(f), 5);
    EXPECT_TRUE(al_fclose(f));
    EXPECT_STREQ(back, "level");
    al_set_standard_file_interface();
}

std::string pack_member(const char *name)
{
    PHYSFS_File *f = PHYSFS_openRead(name);
    if (!f)
        return "(cannot be opened)";
    std::string bytes;
    char chunk[4096];
    PHYSFS_sint64 got;
    while ((got = PHYSFS_readBytes(f, chunk, sizeof chunk)) > 0)
        bytes.append(chunk, (size_t)got);
    PHYSFS_close(f);
    return got < 0 ? "(cannot be read)" : bytes;
}

// A package upgrade renames a new pack over the old one, or removes it: the game started with the
// old one goes on reading it, whatever lies under its name now.
TEST_F(DiskFiles, ThePackMountedAtStartIsReadToTheEnd)
{
    const char *run_dir = std::getenv("VANTOR_RUN_DIR");
    ASSERT_NE(run_dir, nullptr);
    fs::copy_file(fs::path(run_dir) / "Vantor.pak", "Vantor.pak");
    const int answer = in_child([] {
        if (!PHYSFS_init(nullptr) || mount_pack("Vantor.pak") != READ_FILE_OK)
            return 1;
        const char *member = "Graphics/Buttons/Resume.png";
        const std::string before = pack_member(member);
        if (before.size() < 100)
            return 2;
        // replaced: another file renamed over it
        write_file("Vantor.pak.new", "PK\x03\x04 not the pack any more");
        if (std::rename("Vantor.pak.new", "Vantor.pak") != 0)
            return 3;
        if (pack_member(member) != before)
            return 4;
        // removed
        fs::remove("Vantor.pak");
        if (pack_member(member) != before)
            return 5;
        // the loaders by name read it too
        al_set_physfs_file_interface();
        ALLEGRO_BITMAP *b = al_load_bitmap(member);
        if (!b)
            return 6;
        al_destroy_bitmap(b);
        return PHYSFS_deinit() ? 0 : 7;
    });
    EXPECT_EQ(answer, 0) << "1 not mounted, 2 no member, 3 not renamed, 4 not read after a replacement, "
                            "5 not read after a removal, 6 not loaded by name, 7 not released";
}

// Readers choose the disk through use_disk_files, never the library's plain interface, so that a
// reader added later is guarded without a word of its own.
TEST(DiskFileInterface, NoGameCodeOpensTheDiskAroundTheGuard)
{
    const char *source_dir = std::getenv("VANTOR_SOURCE_DIR");
    ASSERT_NE(source_dir, nullptr);
    int sources = 0;
    for (const auto &entry : fs::recursive_directory_iterator(fs::path(source_dir) / "src")) {
        if (!entry.is_regular_file() || entry.path().stem() == "vnt_file")  // the guard itself
            continue;
        sources++;
        const std::string text = read_file(entry.path());
        EXPECT_EQ(text.find("al_set_standard_file_interface"), std::string::npos)
            << entry.path() << " opens disk files without the guard: it should call use_disk_files()";
        EXPECT_EQ(text.find("PHYSFS_mount("), std::string::npos)
            << entry.path() << " mounts a pack by name: it should call mount_pack()";
    }
    EXPECT_GT(sources, 50);
}

// A control given twice: the first keys count, a line says so, and the settings file written
// later keeps the first, so the next start plays with the same keys.
TEST_F(DiskFiles, AControlGivenTwiceKeepsItsFirstKeysAloud)
{
    const std::string first_run =
        "[settings]\nvsync=2\nfullscreen=1\nshadows=1\nfrequency=0\nsound_on=1\nmusic_on=1\nsound_volume=7\n"
        "music_volume=5\nopengl=0\ntestbed=0\ndifficulty=1\nuser_levels=1\nsuicide=0\n";
    write_file("Vantor.ini", first_run + "[controls]\nscreenshot=Home\n# the same again\nscreenshot = End\n"
                                         "fire=Enter\np2.fire=K\np2.fire=M\n");
    SETTING s{};
    testing::internal::CaptureStdout();
    ASSERT_TRUE(load_config(&s));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "Vantor.ini: [controls] screenshot=End: screenshot is given twice: ignored.\n"
                   "Vantor.ini: [controls] p2.fire=M: p2.fire is given twice: ignored.\n");
    EXPECT_EQ(keys_of(controls, SHARED_KEYS).keys[CONTROL_SCREENSHOT][0], ALLEGRO_KEY_HOME);
    EXPECT_EQ(keys_of(controls, SHARED_KEYS).keys[CONTROL_FIRE][0], ALLEGRO_KEY_ENTER);
    EXPECT_EQ(keys_of(controls, 1).keys[CONTROL_FIRE][0], ALLEGRO_KEY_K);

    s.sound_volume = 0.3f;
    ASSERT_TRUE(store_settings(&s, STORE_VOLUMES));
    const std::string stored = read_file("Vantor.ini");
    EXPECT_NE(stored.find("screenshot=Home\n"), std::string::npos) << stored;
    EXPECT_EQ(stored.find("End"), std::string::npos) << stored;
    controls = default_controls();
}

// The window resized while the title's demo plays keeps its new size: the demo gives back the
// settings it changed, not the display's.
TEST_F(DiskFiles, AWindowResizedDuringTheDemoKeepsItsSize)
{
    default_settings(&setting);
    setting.fullscreen = 0;
    setting.w = setting.window_w = 800;
    setting.h = setting.window_h = 600;
    setting.sound_on = true;
    DEMO_SAVE saved;
    demo_begin(saved);
    EXPECT_FALSE(setting.sound_on);
    // what following the resize does
    setting.w = setting.window_w = 1000;
    setting.h = setting.window_h = 700;
    demo_end(saved);
    EXPECT_TRUE(setting.sound_on) << "the demo's own change is undone";
    EXPECT_EQ(setting.window_w, 1000);
    EXPECT_EQ(setting.window_h, 700);
    EXPECT_EQ(setting.w, 1000);
    EXPECT_EQ(setting.h, 700);
}

// A folder the player can write to but not list (mode 0333) is still held by one copy at a time.
TEST_F(DiskFiles, AFolderThatCannotBeListedIsLockedToo)
{
    fs::create_directory("box");
    chmod("box", 0333);
    if (getuid() == 0) {
        ASSERT_EQ(chown("box", 65534, 65534), 0);
    }
    chmod(dir.c_str(), 0711);  // the user nobody may pass through
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    std::fflush(stdout);
    const pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(100);
        char c = chdir("box") == 0 && lock_folder(".") == FOLDER_LOCK_HELD ? 'y' : 'n';
        if (write(ready[1], &c, 1) != 1 || read(release[0], &c, 1) != 1)
            _exit(1);
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 'y') << "the first copy holds no lock";
    EXPECT_EQ(in_child([] { return chdir("box") == 0 && lock_folder(".") == FOLDER_LOCK_TAKEN ? 0 : 1; }, true), 0)
        << "a second copy would run";
    ASSERT_EQ(write(release[1], "x", 1), 1);
    int status = 0;
    waitpid(first, &status, 0);
    EXPECT_EQ(in_child([] { return chdir("box") == 0 && lock_folder(".") == FOLDER_LOCK_HELD ? 0 : 1; }, true), 0)
        << "the lock outlives the copy that held it";
    for (int fd : {ready[0], ready[1], release[0], release[1]})
        close(fd);
    chmod("box", 0700);
}

}  // namespace
