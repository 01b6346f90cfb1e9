/*
 * Exercises file storage on real temporary folders, then checks that saved settings survive a
 * process being killed. The storage tests call PosixStorage directly and inspect the folder with
 * plain file helpers, so a result is not judged by the code under test alone. The flush tests fork
 * a helper program, stop it with SIGKILL, wait for it to end and only then open what it left on
 * disk. The helper derives its values from one generation number, so recomputing them here reveals
 * a file that mixes two generations.
 */
#include "platform/posix/PosixStorage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/SettingsStore.h"

#ifndef SETTINGS_FLUSH_LOOP_PATH
#error "SETTINGS_FLUSH_LOOP_PATH must name the settings_flush_loop helper (see tests/platform/helpers/CMakeLists.txt)"
#endif

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using namespace std::string_literals;

// Owns a fresh folder for one test and deletes it with its contents at scope end. It can't be
// copied, since two owners would delete the same folder.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp overwrites the trailing XXXXXX in place, so the pattern must be a writable
        // string and holds the real folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "tobrelin-storage-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder() {
        // The overload taking an error code reports failure without throwing, which matters inside
        // a destructor.
        std::error_code error;
        fs::remove_all(path_, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// A file that can't be opened gives an empty string, the same as an empty file, so tests check
// existence separately where it matters.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// Directory iteration has no fixed order, so callers compare the names without regard to order.
std::vector<std::string> FileNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
}

TEST(PosixStorage, WritesReadsAndReplacesFilesInANewNestedFolder) {
    TempFolder temp;
    const fs::path data = temp.Path() / "a" / "b";
    platform::PosixStorage storage(data.string());
    ASSERT_TRUE(fs::is_directory(data));
    EXPECT_FALSE(storage.Exists("f"));
    EXPECT_EQ(storage.Read("f"), std::nullopt);

    // The content is treated as raw bytes: the zero byte must not end it early and 0xff, which is
    // not valid UTF-8, must come back unchanged.
    std::string big(200000, 'x');
    big[7] = '\0';
    big[100] = '\xff';
    ASSERT_TRUE(storage.WriteAtomic("f", big));
    EXPECT_TRUE(storage.Exists("f"));
    EXPECT_EQ(storage.Read("f"), big);
    // An empty file reads as an empty string, which differs from the nullopt given for a missing
    // one.
    ASSERT_TRUE(storage.WriteAtomic("f", ""));
    EXPECT_EQ(storage.Read("f"), std::string());

    // A temporary file left by a killed run is replaced; a link under its name is not written through.
    WriteFile(data / "g.tmp", "stale half-written content");
    WriteFile(temp.Path() / "outside", "untouched");
    // Opening h.tmp for writing in the usual way would follow this link and overwrite the file
    // outside the folder.
    fs::create_symlink(temp.Path() / "outside", data / "h.tmp");
    ASSERT_TRUE(storage.WriteAtomic("g", "new"));
    ASSERT_TRUE(storage.WriteAtomic("h", "new"));
    EXPECT_EQ(ReadFile(temp.Path() / "outside"), "untouched");
    EXPECT_EQ(storage.Read("g"), "new");
    EXPECT_EQ(storage.Read("h"), "new");
    // The exact list also proves that the stale file and the link are gone from their temporary
    // names.
    EXPECT_THAT(FileNames(data), UnorderedElementsAre("f", "g", "h"));

    // A folder under the name is neither read nor replaced, and no temporary file stays behind.
    fs::create_directories(data / "dir" / "inner");
    EXPECT_EQ(storage.Read("dir"), std::nullopt);
    EXPECT_FALSE(storage.WriteAtomic("dir", "content"));
    EXPECT_TRUE(fs::is_directory(data / "dir" / "inner"));
    EXPECT_FALSE(fs::exists(data / "dir.tmp"));
}

TEST(PosixStorage, NamesReachingOutsideTheFolderAreRefused) {
    TempFolder temp;
    const fs::path data = temp.Path() / "data";
    platform::PosixStorage storage(data.string());
    // Each refused name would otherwise find something to read, replace or move.
    WriteFile(temp.Path() / "escape", "outside");
    fs::create_directory(data / "sub");
    WriteFile(data / "sub" / "x", "nested");
    WriteFile(data / "a", "plain");

    // The s suffix keeps the zero byte inside the last name. A plain literal would stop there and
    // become "a", which is an existing file with an allowed name.
    for (const std::string& name : {"../escape"s, "sub/x"s, "/escape"s, "."s, ".."s, ""s, "a\0b"s}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(storage.Exists(name));
        EXPECT_EQ(storage.Read(name), std::nullopt);
        EXPECT_FALSE(storage.WriteAtomic(name, "written"));
        // An empty result means nothing was moved, so no new name has to be looked for.
        EXPECT_EQ(storage.MoveAside(name), "");
    }
    EXPECT_THAT(FileNames(temp.Path()), UnorderedElementsAre("escape", "data"));
    EXPECT_THAT(FileNames(data), UnorderedElementsAre("sub", "a"));
    EXPECT_THAT(FileNames(data / "sub"), ElementsAre("x"));
    EXPECT_EQ(ReadFile(temp.Path() / "escape"), "outside");
    EXPECT_EQ(ReadFile(data / "sub" / "x"), "nested");
    EXPECT_EQ(ReadFile(data / "a"), "plain");
}

// The new name is the old one plus a local timestamp. If that is taken a number is added, starting
// at 2, so with the plain name and -2 both occupied the copy must end in -3.
TEST(PosixStorage, MoveAsideNeverReusesATakenName) {
    TempFolder temp;
    platform::PosixStorage storage(temp.Path().string());
    // Earlier corrupt copies under this second's name (and the next two, should the clock tick).
    std::set<std::string> earlier;
    const std::time_t now = std::time(nullptr);
    // Three seconds with two names each make six occupied names, so the expected suffix stays -3
    // even if up to two seconds pass before the move.
    for (std::time_t second = now; second <= now + 2; ++second) {
        std::tm local{};
        ::localtime_r(&second, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        for (const std::string& name : {"s.corrupt-"s + stamp, "s.corrupt-"s + stamp + "-2"}) {
            // Each older file holds its own name as content, so overwriting or swapping one of
            // them would be noticed.
            WriteFile(temp.Path() / name, "older " + name);
            earlier.insert(name);
        }
    }
    ASSERT_TRUE(storage.WriteAtomic("s", "newest"));

    const std::string aside = storage.MoveAside("s");
    // The exact second isn't known here, so the length is compared first. It also guarantees that
    // cutting two characters off below is valid.
    ASSERT_EQ(aside.size(), std::string("s.corrupt-YYYYMMDD-HHMMSS-3").size()) << aside;
    // Without its last two characters the name must be one of the occupied ones:
    // s.corrupt-20260101-120000-3 becomes s.corrupt-20260101-120000.
    EXPECT_TRUE(earlier.count(aside.substr(0, aside.size() - 2))) << aside;
    EXPECT_EQ(aside.substr(aside.size() - 2), "-3");
    EXPECT_EQ(ReadFile(temp.Path() / aside), "newest");
    EXPECT_FALSE(storage.Exists("s"));
    for (const std::string& name : earlier) EXPECT_EQ(ReadFile(temp.Path() / name), "older " + name);
    // The first move took the file away, so a second one finds nothing and returns an empty name.
    EXPECT_EQ(storage.MoveAside("s"), "");
}

// The values the settings_flush_loop helper writes for one generation (keep the two in step).
std::string TextFor(int generation, int index) {
    // The piece holds quotes, a backslash and multi-byte characters, so it must be escaped and
    // restored correctly in JSON. Whole pieces are added until the text has at least 1000 * (index
    // + 1) bytes, for example 6000 or a little more for index 5.
    const std::string piece = "{\"generation\":" + std::to_string(generation) + ",\"index\":" + std::to_string(index) +
                              ",\"word\":\"Mèo 猫 قطة\\n\"}";
    std::string text;
    while (text.size() < 1000u * static_cast<size_t>(index + 1)) text += piece;
    return text;
}

/// What is wrong with a settings file written by the helper, or "" when every key belongs to its generation.
std::string InconsistencyIn(const nlohmann::json& file) {
    // The generation is read first because every other expected value is computed from it. The
    // first mismatch is returned as text, so a failing test shows which key is wrong.
    if (!file.is_object()) return "not an object";
    const auto generation = file.find("generation");
    if (generation == file.end() || !generation->is_number_integer()) return "no integer generation";
    const int g = generation->get<int>();
    // 21 keys are one generation, seven ints, seven floats and six texts. Counting them catches
    // extra keys, which the lookups below would not see.
    if (file.size() != 21) return "holds " + std::to_string(file.size()) + " keys";
    for (int k = 0; k < 7; ++k) {
        const auto value = file.find("int" + std::to_string(k));
        // For generation 10 and k = 2 the value is 10 * 5 - 2 = 48.
        if (value == file.end() || !value->is_number_integer() || value->get<int>() != g * (k + 3) - k) {
            return "int" + std::to_string(k) + " is not of generation " + std::to_string(g);
        }
    }
    for (int k = 0; k < 7; ++k) {
        const auto value = file.find("float" + std::to_string(k));
        // For generation 3 and k = 2 this is 1.5 + 0.5 = 2.0. Multiples of 0.25 are exact in a
        // float at such sizes, so the values can be compared without a tolerance.
        const float expected = static_cast<float>(g) * 0.5f + static_cast<float>(k) * 0.25f;
        if (value == file.end() || !value->is_number_float() || static_cast<float>(value->get<double>()) != expected) {
            return "float" + std::to_string(k) + " is not of generation " + std::to_string(g);
        }
    }
    for (int k = 0; k < 6; ++k) {
        const auto value = file.find("text" + std::to_string(k));
        if (value == file.end() || !value->is_string() || value->get<std::string>() != TextFor(g, k)) {
            return "text" + std::to_string(k) + " is not of generation " + std::to_string(g);
        }
    }
    return "";
}

class RecordingLog final : public platform::ILog {
public:
    void Write(platform::LogLevel /*level*/, const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

// Each round starts the helper on the same folder and kills it after a random delay, so kills land
// at different points of a flush. Whatever the moment, the settings file must be complete and no
// older than in the round before.
TEST(SettingsFlush, KillAtAnyMomentLeavesTheOldOrTheNewFile) {
    constexpr int KILLS = 40;
    TempFolder temp;
    const fs::path settingsPath = temp.Path() / "settings.json";
    // execv takes pointers to writable characters, so the arguments live in non-const strings that
    // must outlast the loop.
    std::string helperPath = SETTINGS_FLUSH_LOOP_PATH;
    std::string folderArg = temp.Path().string();
    char* const childArgs[] = {helperPath.data(), folderArg.data(), nullptr};

    const unsigned seed = std::random_device{}();
    // A failure prints the seed, with which the same series of delays can be drawn again.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(5, 80);

    bool written = false;
    int lastGeneration = 0;
    for (int kill = 1; kill <= KILLS; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        // The child either becomes the helper or leaves through _exit, which skips destructors.
        // Otherwise it would delete the temporary folder that the parent still uses.
        if (child == 0) {
            ::execv(childArgs[0], childArgs);
            ::_exit(127);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        // Waiting collects the child and ensures it has stopped writing before the file is
        // examined.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A helper that failed to start or stopped on an error would exit with a status instead of
        // this signal, and the round would prove nothing.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the helper ended by itself, status " << status;

        // A missing file is fine while no flush has finished. After the first one, it would mean
        // that replacing the file leaves a gap with neither the old nor the new content.
        if (!fs::exists(settingsPath)) {
            ASSERT_FALSE(written) << "settings.json is gone after it was written once";
            continue;
        }
        written = true;
        // The last argument turns exceptions off, so broken JSON arrives as a discarded value and
        // the next check can report it.
        const nlohmann::json file = nlohmann::json::parse(ReadFile(settingsPath), nullptr, false);
        ASSERT_FALSE(file.is_discarded()) << "settings.json does not parse";
        ASSERT_EQ(InconsistencyIn(file), "");
        const int generation = file["generation"].get<int>();
        // Equal is allowed because a kill may come before the new run finishes its first flush,
        // leaving the previous generation in place.
        ASSERT_GE(generation, lastGeneration) << "an older generation came back";
        lastGeneration = generation;
    }
    ASSERT_TRUE(written) << "the helper never completed a flush";

    // The store reads the survivor cleanly, ignoring any temporary file the kills left behind.
    platform::PosixStorage storage(temp.Path().string());
    RecordingLog log;
    engine::SettingsStore store(storage, &log);
    store.Load();
    EXPECT_THAT(log.lines, IsEmpty());
    EXPECT_EQ(store.GetInt("generation"), lastGeneration);
    EXPECT_EQ(store.GetString("text5"), TextFor(lastGeneration, 5));
    for (const std::string& name : FileNames(temp.Path())) {
        EXPECT_TRUE(name == "settings.json" || name == "settings.json.tmp") << name;
    }
}

// The helper saves once and keeps running, so the text can reach the disk only through the
// requested flush, not through a clean exit.
TEST(SettingsFlush, ASavedChangeSurvivesAKillSecondsLaterWithoutAnyFocusChange) {
    TempFolder temp;
    const std::string saved = "{\"listCustomData\":[{\"id\":1,\"cardData\":{\"topic\":\"Ours 🎉\"}}]}";
    std::string helperPath = SETTINGS_FLUSH_LOOP_PATH;
    std::string mode = "--save-then-run";
    std::string folderArg = temp.Path().string();
    std::string textArg = saved;
    char* const childArgs[] = {helperPath.data(), mode.data(), folderArg.data(), textArg.data(), nullptr};

    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::execv(childArgs[0], childArgs);
        ::_exit(127);
    }
    ::close(out[1]);
    std::string said;
    char buffer[64];
    ssize_t n = 0;
    // A read may return only part of the message, so the pieces are collected until the full line
    // is there. The parent has closed its own write end, so a helper that dies early ends the loop
    // with a zero-byte read instead of blocking it.
    while (said.find("saved\n") == std::string::npos && (n = ::read(out[0], buffer, sizeof buffer)) > 0) {
        said.append(buffer, static_cast<size_t>(n));
    }
    ::close(out[0]);
    // The helper keeps running frames; seconds pass with no focus change before the kill.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    // The kill and the wait come before the check of the message, so a wrong message does not
    // leave the helper running.
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_EQ(said, "saved\n");
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the helper ended by itself, status " << status;

    platform::PosixStorage storage(temp.Path().string());
    RecordingLog log;
    engine::SettingsStore store(storage, &log);
    store.Load();
    EXPECT_THAT(log.lines, IsEmpty());
    EXPECT_EQ(store.GetString("gamedata"), saved);
}

}  // namespace
