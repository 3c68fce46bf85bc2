// The pack build is reproducible: the same sources give the same pack, byte for byte.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Runs the pack tool through the shell in a fresh temporary directory and judges it by exit status
// and by the files it leaves. One test builds twice from the real sources and compares both
// results with the pack in the run directory; the other feeds in a bad level and reads the
// captured output. Both need VANTOR_RUN_DIR and VANTOR_SOURCE_DIR set.
std::vector<char> read_all(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    // The empty braces make the end-of-stream iterator. A file that cannot be opened gives an
    // empty vector, not an error.
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

TEST(PackBuild, TwoRunsGiveTheSameBytes)
{
    const char *run = std::getenv("VANTOR_RUN_DIR");
    const char *src = std::getenv("VANTOR_SOURCE_DIR");
    ASSERT_NE(run, nullptr);
    ASSERT_NE(src, nullptr);
    // The tool is found relative to the run directory: build/run leads to
    // build/tools/vnt_pack/vnt_pack.
    std::string tool = std::string(run) + "/../tools/vnt_pack/vnt_pack";
    ASSERT_EQ(access(tool.c_str(), X_OK), 0) << "no vnt_pack at " << tool;
    // mkdtemp overwrites the six X's in place, so this must be a writable array.
    char dir_template[] = "/tmp/vantor_pack_XXXXXX";
    ASSERT_NE(mkdtemp(dir_template), nullptr);
    std::string dir = dir_template;
    std::string a = dir + "/a.pak", b = dir + "/b.pak";
    for (const std::string &out : {a, b}) {
        std::string cmd = "'" + tool + "' '" + std::string(src) + "/pack' '" + out + "' > /dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    std::vector<char> first = read_all(a), second = read_all(b);
    // Two unreadable packs would both read as empty and compare equal; the size floor rules that
    // out.
    EXPECT_GT(first.size(), 100000u);
    EXPECT_TRUE(first == second) << "the two packs differ";
    // The built pack came from the same sources, so it must be the same too.
    std::vector<char> built = read_all(std::string(run) + "/Vantor.pak");
    EXPECT_TRUE(built == first) << "build/run/Vantor.pak differs from a fresh build of pack/";
    std::remove(a.c_str());
    std::remove(b.c_str());
    // rmdir removes only an empty directory, so both packs go first.
    rmdir(dir.c_str());
}

// A broken maze fails the build and names the problem; no pack is left behind.
TEST(PackBuild, ABrokenLevelFailsTheBuild)
{
    const char *run = std::getenv("VANTOR_RUN_DIR");
    const char *src = std::getenv("VANTOR_SOURCE_DIR");
    ASSERT_NE(run, nullptr);
    ASSERT_NE(src, nullptr);
    std::string tool = std::string(run) + "/../tools/vnt_pack/vnt_pack";
    char dir_template[] = "/tmp/vantor_pack_XXXXXX";
    ASSERT_NE(mkdtemp(dir_template), nullptr);
    std::string dir = dir_template;
    std::string cmd = "mkdir -p '" + dir + "/pack/levels' && cp '" + src + "/pack/fonts.list' '" + dir +
                      "/pack/' && printf 'this is not a maze\\n' > '" + dir + "/pack/levels/level001.txt'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::string out = dir + "/out.pak";
    std::string log = dir + "/log.txt";
    // The order of redirections matters: stderr follows stdout into the log, so the message is
    // caught on either stream.
    cmd = "'" + tool + "' '" + dir + "/pack' '" + out + "' > '" + log + "' 2>&1";
    EXPECT_NE(std::system(cmd.c_str()), 0);
    std::vector<char> text = read_all(log);
    std::string msg(text.begin(), text.end());
    EXPECT_NE(msg.find("level001.txt"), std::string::npos) << msg;
    EXPECT_NE(access(out.c_str(), F_OK), 0) << "a failed build left a pack";
    std::system(("rm -rf '" + dir + "'").c_str());
}

} // namespace
