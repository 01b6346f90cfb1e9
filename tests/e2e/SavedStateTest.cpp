// What the player saved is on the disk as soon as it is saved: a real game process killed with
// SIGKILL seconds after a deck and a favourite were made, with no focus change and no exit, leaves
// both for the next start.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "E2eSupport.h"

using e2e::Session;

namespace {

/// Starts the game headless on a script that is still running when this returns.
pid_t StartGame(const Session& s, const std::string& script) {
    std::ofstream(s.Path("script.txt")) << script;
    std::string exe = TOBRELIN_EXE;
    std::vector<std::string> args{exe,      "--headless", "--data-dir", s.DataDir(),
                                  "--log",  s.Path("app.log"), "--script", s.Path("script.txt")};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const int quiet = ::open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            ::dup2(quiet, STDOUT_FILENO);
            ::dup2(quiet, STDERR_FILENO);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return child;
}

/// Kills the game should the test stop before its own kill.
struct KillOnExit {
    pid_t pid;
    ~KillOnExit() {
        if (pid > 0 && ::kill(pid, SIGKILL) == 0) ::waitpid(pid, nullptr, 0);
    }
};

}  // namespace

TEST(SavedState, ADeckAndAFavouriteSurviveAKillSecondsLaterWithoutAFocusChange) {
    Session s;
    const std::string marker = s.Path("made.json");
    std::string script = e2e::FIRST_START +
                         "tap #btnFavorite\n"
                         "wait 0.5\n"
                         // The player's own decks come after the tab's decks: scroll down to them.
                         "drag #listCard_0 0 -1400 0.4\n"
                         "wait 1\n"
                         "tap #btnCustom\n"
                         "wait 6\n"
                         "type #inputName Kept Deck\n"
                         "type #inputDesc Made before the crash\n"
                         "tap #btnContinue1\n"
                         "wait 0.3\n"
                         "type #inputWord Zorblax\n"
                         "tap #btnAddWord\n"
                         "tap #btnContinue2\n"
                         "wait 0.3\n"
                         "tap #btnFinish\n"
                         "wait 1\n"
                         "dump " + marker + "\n";
    // Then the game goes on running, as a phone does until the crash comes.
    for (int i = 0; i < 3; ++i) script += "wait 86400\n";

    KillOnExit game{StartGame(s, script)};
    ASSERT_GT(game.pid, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!std::filesystem::exists(marker) && std::chrono::steady_clock::now() < deadline) {
        ASSERT_EQ(::waitpid(game.pid, nullptr, WNOHANG), 0) << "the game ended early:\n" << s.Log();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(std::filesystem::exists(marker)) << "the script never reached its dump:\n" << s.Log();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    ASSERT_EQ(::waitpid(game.pid, nullptr, WNOHANG), 0) << "the game must still be running when it is killed";
    ASSERT_EQ(::kill(game.pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(game.pid, &status, 0), game.pid);
    game.pid = 0;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    const auto settings = s.Settings();
    ASSERT_TRUE(settings.contains("gamedata")) << settings.dump();
    const auto record = nlohmann::json::parse(settings["gamedata"].get<std::string>());
    ASSERT_EQ(record["listCustomData"].size(), 1u) << record["listCustomData"].dump();
    EXPECT_EQ(record["listCustomData"][0]["cardData"]["topic"], "Kept Deck");
    EXPECT_EQ(record["listFavoriteCard"].size(), 1u) << record["listFavoriteCard"].dump();
    EXPECT_EQ(record["firstOpenGame"], false);

    // The next start finds them: no first-run picker, the deck on its card.
    const auto restarted = s.Run("wait 5\n"
                                 "expect #firstLangPopup hidden\n"
                                 "drag #listCard_0 0 -1400 0.4\n"
                                 "wait 1\n"
                                 "dump " + s.Path("home.json") + "\n"
                                 "quit\n");
    ASSERT_EQ(restarted.status, 0) << restarted.output;
    bool shown = false;
    const auto home = s.Json("home.json");
    for (const auto& node : home["nodes"]) {
        if (node["name"] == "txtTopicName" && node["text"] == "Kept Deck" && node["visible"].get<bool>()) shown = true;
    }
    EXPECT_TRUE(shown) << "the kept deck's card shows its name";
}
