// Whole-process headless start: the executable starts, runs the splash on the virtual clock (its
// 3.5 s cost no real time), reaches the home scene and quits. Reports real time per run.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>

extern char** environ;

namespace {

void BM_HeadlessStartToHome(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "tobrelin-bench-start";
    std::filesystem::create_directories(dir);
    const std::string script = (dir / "script.txt").string();
    std::ofstream(script) << "wait 4\nexpect HomeScene visible\nquit\n";
    const std::string data = (dir / "data").string();
    const std::string log = (dir / "log.txt").string();
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        const char* argv[] = {TOBRELIN_EXE, "--headless", "--data-dir", data.c_str(), "--log", log.c_str(), "--script",
                              script.c_str(), nullptr};
        pid_t pid = 0;
        if (posix_spawn(&pid, TOBRELIN_EXE, nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
            state.SkipWithError("could not start tobrelin");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("tobrelin did not reach the home scene");
            break;
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HeadlessStartToHome)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
