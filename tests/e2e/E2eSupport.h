#pragma once
// Runs the tobrelin executable headless on a script in a fresh data folder and hands back what it
// left: exit status, standard error, the settings file, dumps and screenshots.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace e2e {

/// What a fresh install goes through before the deck list: the ad consent over the splash, then on
/// the home screen the language picker (confirmed as ticked) and the full-screen how-to.
inline const std::string FIRST_START = "wait 1\n"
                                       "tap #btnAgree\n"
                                       "wait 4\n"
                                       "tap #btnChange\n"
                                       "wait 0.5\n"
                                       "tap #btnCloseHowTo\n"
                                       "wait 0.5\n";

struct RunResult {
    int status = -1;
    std::string output;  ///< standard output and standard error together
};

class Session {
public:
    Session() {
        static int counter = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("tobrelin-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "data");
    }
    ~Session() {
        if (!::testing::Test::HasFailure()) std::filesystem::remove_all(dir_);
    }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    std::string DataDir() const { return Path("data"); }

    /// Writes the script and runs the executable headless on it with the extra flags.
    RunResult Run(const std::string& script, const std::string& flags = "") const {
        const std::string scriptPath = Path("script.txt");
        std::ofstream(scriptPath) << script;
        const std::string command = std::string("'") + TOBRELIN_EXE + "' --headless --data-dir '" + DataDir() +
                                    "' --log '" + Path("app.log") + "' --script '" + scriptPath + "' " + flags +
                                    " 2>&1";
        RunResult result;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return result;
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
        const int raw = ::pclose(pipe);
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return result;
    }

    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    nlohmann::json Json(const std::string& name) const { return nlohmann::json::parse(ReadFile(Path(name))); }
    /// The settings file as the device keeps it ({} when there is none yet).
    nlohmann::json Settings() const {
        const std::string path = DataDir() + "/settings.json";
        if (!std::filesystem::exists(path)) return nlohmann::json::object();
        return nlohmann::json::parse(ReadFile(path));
    }
    std::string Log() const { return ReadFile(Path("app.log")); }

    /// The entry of a dump whose path is path, or null json.
    static nlohmann::json Node(const nlohmann::json& dump, const std::string& path) {
        for (const auto& n : dump["nodes"]) {
            if (n["path"] == path) return n;
        }
        return nullptr;
    }

private:
    std::filesystem::path dir_;
};

/// Width and height from a PNG header; false when the file is not a PNG.
inline bool PngSize(const std::string& bytes, int& width, int& height) {
    static const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 24 || bytes.compare(0, 8, std::string(reinterpret_cast<const char*>(SIGNATURE), 8)) != 0) {
        return false;
    }
    auto be32 = [&](size_t at) {
        return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    width = static_cast<int>(be32(16));
    height = static_cast<int>(be32(20));
    return true;
}

}  // namespace e2e
