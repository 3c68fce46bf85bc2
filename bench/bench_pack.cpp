// How long the whole data pack takes to build: vnt_pack run on pack/ into a temporary file.
// The tool is found in the build folder beside this program; the sources through
// VANTOR_SOURCE_DIR or the build's CMake cache.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

std::string build_dir()
{
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return ".";
    std::string exe(buf, static_cast<size_t>(n));
    return exe.substr(0, exe.rfind('/'));
}

std::string source_dir(const std::string &build)
{
    if (const char *s = std::getenv("VANTOR_SOURCE_DIR"))
        return s;
    std::ifstream cache(build + "/CMakeCache.txt");
    std::string line;
    const std::string key = "CMAKE_HOME_DIRECTORY:INTERNAL=";
    while (std::getline(cache, line))
        if (line.compare(0, key.size(), key) == 0)
            return line.substr(key.size());
    return build + "/..";
}

void BM_PackBuild(benchmark::State &state)
{
    std::string build = build_dir();
    std::string tool = build + "/tools/vnt_pack/vnt_pack";
    std::string out = "/tmp/vantor_bench_" + std::to_string(getpid()) + ".pak";
    std::string cmd = "'" + tool + "' '" + source_dir(build) + "/pack' '" + out + "' > /dev/null";
    if (access(tool.c_str(), X_OK) != 0) {
        state.SkipWithError(("no vnt_pack at " + tool).c_str());
        return;
    }
    for (auto _ : state) {
        if (std::system(cmd.c_str()) != 0) {
            state.SkipWithError("vnt_pack failed");
            break;
        }
    }
    std::ifstream pak(out, std::ios::binary | std::ios::ate);
    state.counters["pack_MiB"] = static_cast<double>(pak.tellg()) / (1024.0 * 1024.0);
    std::remove(out.c_str());
}

} // namespace

BENCHMARK(BM_PackBuild)->Unit(benchmark::kSecond)->Iterations(3);
BENCHMARK_MAIN();
