// Start-up to the first frame, whole processes: the headless program (start and its first
// tick; with /1 also a screenshot of that frame, PNG written) against a bare SDL2 program that starts and draws
// one frame, the two run in turn so that each pair meets the same load.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Wall milliseconds of one run of the command; negative when it could not run or failed.
double runOnce(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int rc = posix_spawn(&pid, args[0], &quiet, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (rc != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_StartToFirstFrameHeadless(benchmark::State& state) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto dir = std::filesystem::temp_directory_path() / ("catgame-start-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "save");
    const std::string script = (dir / "first.txt").string();
    std::ofstream out(script);
    out << "wait 42\n";
    if (state.range(0)) out << "screenshot " << (dir / "first.png").string() << "\n";
    out << "quit\n";
    out.close();
    const std::vector<std::string> game = {CATGAME_EXE, "--headless", "--save-dir", (dir / "save").string(),
                                           "--script",  script};
    const std::vector<std::string> bare = {CATGAME_BARE_START};
    double g = 0, b = 0;
    for (auto _ : state) {
        double tg = runOnce(game), tb = runOnce(bare);
        if (tg < 0 || tb < 0) {
            state.SkipWithError("a program could not run");
            break;
        }
        g += tg;
        b += tb;
        state.SetIterationTime(tg / 1000);
    }
    std::filesystem::remove_all(dir);
    if (b > 0) {
        state.counters["bare_ms"] = b / static_cast<double>(state.iterations());
        state.counters["x_bare"] = g / b;
    }
}
BENCHMARK(BM_StartToFirstFrameHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15)->Arg(0)->Arg(1);

}  // namespace
