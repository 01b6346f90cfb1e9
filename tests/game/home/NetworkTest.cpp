// The network check and the offline notice over the real home scene, through the real web client
// talking to a server of the test's own on 127.0.0.1.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "game/content/DataUseInGame.h"
#include "game/home/CardDetail.h"
#include "game/home/CardItem.h"
#include "game/home/HomeController.h"
#include "game/home/HomeScene.h"
#include "game/widgets/JustButton.h"
#include "game/home/FirstLanguagePopup.h"
#include "game/language/LanguageControl.h"
#include "game/services/ConfigIdsAds.h"
#include "game/services/ManagerEvent.h"
#include "game/home/NetworkController.h"
#include "game/home/PopupSetting.h"
#include "game/home/SystemPanel.h"
#include "game/util/WebAddress.h"
#include "platform/sdl/SdlHttp.h"
#include "support/GameFixture.h"
#include "support/LoopbackHttpServer.h"
#include "support/ProcessState.h"

using game::content::DataUseInGame;
using game::home::HomeController;
using game::services::ConfigIdsAds;
using game::home::NetworkController;
using game::home::SystemPanel;
using testsupport::LoopbackHttpServer;
using namespace std::chrono_literals;

namespace {

// File-wide because the handler below is registered as a plain function pointer and has no fixture
// to reach. The fixture's constructor sets it back to zero, and so do the loops that open the game
// more than once.
int translateRaises = 0;
void CountTranslate(const game::services::EventPayload&) { ++translateRaises; }

// The body is the same for every status, so a test tells its replies apart by status and delay
// alone. For example, Answer("200 OK", 800ms) is a success that arrives late.
LoopbackHttpServer::Reply Answer(const std::string& status, std::chrono::milliseconds delay = 0ms) {
    return {LoopbackHttpServer::Response(status, "<html>home</html>"), delay};
}

// Each test sets the check page's address, calls Open, then drives the notice's buttons and reads
// the log, the server's request count and translateRaises. The address has to be set before Open,
// because the launch test goes out while the home scene starts.
class Network : public testsupport::GameFixture {
protected:
    Network() {
        testsupport::ResetProcessState();
        // These two flags are static and outlive a scene, and even an engine. Left set, the first
        // would keep the next Open from sending a launch test and the second would keep the notice
        // hidden.
        NetworkController::launchTestSent = false;
        SystemPanel::playingOffline = false;
        translateRaises = 0;
        game::services::ManagerEvent::RegEvent(game::services::EventCMD::EVENT_TRANSLATE, &CountTranslate);
        // Builds a JSON array of twelve decks, "Deck 0" to "Deck 11". The comma goes in front of
        // each deck but the first, and the closing bracket is added when the asset is written.
        std::string decks = "[";
        for (int i = 0; i < 12; ++i) {
            decks += std::string(i ? "," : "") + R"({"topic":"Deck )" + std::to_string(i) +
                     R"(","word":["a","b"],"description":"About"})";
        }
        WriteAsset("content/Word.json", decks + "]");
    }
    // The address is static too, so it is emptied here and does not reach the next test of the
    // process.
    ~Network() override { ConfigIdsAds::networkCheckUrl.clear(); }
    void TearDown() override {
        // The web client goes first: its worker posts to the engine's queue.
        web.reset();
        GameFixture::TearDown();
    }

    /// The home scene opened with the stored settings; the check page is served by server (or the
    /// headless fake answers when no real client was made).
    void Open(bool firstOpenGame = false, bool realClient = true) {
        // With realClient the fixture's httpService is pointed at a real client before the engine
        // starts. The limits are handed over here, so a test that wants its own sets them before
        // it calls Open.
        if (realClient) {
            web = std::make_unique<platform::sdl::SdlHttp>(dispatcherShim, nullptr, limits);
            httpService = web.get();
        }
        // The game record is JSON stored as a string inside JSON, hence the escaped quotes. For a
        // first start the whole text is {"language":1,"gamedata":"{\"firstOpenGame\":true}"}.
        StoreSettings(std::string(R"({"language":1,"gamedata":"{\"firstOpenGame\":)") +
                      (firstOpenGame ? "true" : "false") + R"(}"})");
        StartEngine();
        // A small first scene holds the data and language components, so the record is loaded
        // before the home scene is built and reads it.
        LoadScene("Services", [](engine::Node& root) {
            root.AddComponent<DataUseInGame>();
            root.CreateChild("LanguageControl").AddComponent<game::language::LanguageControl>();
        });
        DataUseInGame::instance->LoadData();
        // LoadScene replaces the active scene, so the language control is marked to outlive it.
        Engine().Scenes().DontDestroyOnLoad(*Engine().Scenes().ActiveRoot()->FindChild("LanguageControl"));
        Engine().Scenes().Register("HomeScene", game::home::HomeScene::Build);
        Engine().Scenes().LoadScene("HomeScene");
        Frames(2);
    }
    /// Runs frames (each a sixtieth of a second on the game's clock) until done holds, for at most
    /// limit of real time.
    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 8000ms) {
        // Two clocks run here: frames advance the game's clock, while the server and the web
        // client need real time, which the sleep gives them. With at least 2 ms a pass, the
        // default 8000 ms allows at most about 4000 frames, some 67 seconds of game time. A
        // condition that already holds returns true without running a frame.
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Frames(1);
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }
    bool Checking() const { return NetworkController::instance && NetworkController::instance->IsChecking(); }
    bool NoticeShown() const { return SystemPanel::instance && SystemPanel::instance->networkPopup->ActiveInHierarchy(); }
    /// Waits for the launch test's notice and its opening animation.
    void ExpectNoticeAfterLaunch() {
        // A failed ASSERT leaves only this helper, not the test that called it. The wait after it
        // is on the game's clock and lets the card finish opening before a button is tapped.
        ASSERT_TRUE(PumpUntil([this] { return NoticeShown(); })) << "the launch test showed no notice";
        Seconds(0.4);
    }
    void PressTryAgain() { Tap(SystemPanel::instance->btnCloseNetwork->GetNode()); }
    /// Presses "Try Again" and waits until that test has reported (and the card has settled).
    void RetryAndWait() {
        // The wait is for the end of the check, whatever its result, so callers look at the notice
        // and the log themselves. When the press could start no check, nothing is waited for but
        // the last half second.
        PressTryAgain();
        ASSERT_TRUE(PumpUntil([this] { return !Checking(); }));
        Seconds(0.5);
    }
    // rfind with position 0 matches only at the start of a line. The prefix "I No network: "
    // therefore counts each failure, whatever reason follows it.
    int LogCount(const std::string& prefix) const {
        int n = 0;
        for (const auto& line : log.lines) n += line.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
    // A null node counts as not shown, so callers need no check of their own.
    bool Active(engine::Node* node) const { return node && node->ActiveInHierarchy(); }

    // Declared before web, so it is destroyed after the client that was given it.
    platform::sdl::HttpLimits limits;
    std::unique_ptr<platform::sdl::SdlHttp> web;
};

}  // namespace

// A failed connection and an error status must both count as offline. Each case makes three tests,
// one at launch and two by pressing, which gives three log lines, three translate events and,
// where a server answers, three requests.
TEST_F(Network, OfflineTheNoticeStaysAfterEveryPress) {
    struct Case {
        const char* name;
        bool refuse;  ///< nothing listens on the port; otherwise the page answers 500
    };
    for (const Case c : {Case{"connection refused", true}, Case{"server error 500", false}}) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server([](const std::string&, int) { return Answer("500 Internal Server Error"); });
        ConfigIdsAds::networkCheckUrl =
            c.refuse ? "http://127.0.0.1:1/" : server.Url("/");  // port 1: nobody listens there
        Open();
        ExpectNoticeAfterLaunch();
        for (int press = 0; press < 2; ++press) RetryAndWait();
        EXPECT_TRUE(NoticeShown());
        EXPECT_TRUE(SystemPanel::instance->IsShown());
        EXPECT_EQ(LogCount("I No network: "), 3);
        EXPECT_EQ(LogCount("I Have network"), 0);
        EXPECT_EQ(translateRaises, 3) << "every showing raises the translate event";
        EXPECT_FALSE(Active(HomeController::instance->howToPanel));
        if (!c.refuse) {
            EXPECT_EQ(server.Requests(), 3);
        }
        // Ends this case's game while its server still exists, then repeats the constructor's
        // resets. Without them the second case would send no launch test and its counts would
        // start at 3.
        TearDown();
        log.lines.clear();
        translateRaises = 0;
        NetworkController::launchTestSent = false;
        testsupport::ResetProcessState();
        game::services::ManagerEvent::RegEvent(game::services::EventCMD::EVENT_TRANSLATE, &CountTranslate);
    }
}

// The server fails the launch test and then answers 200, so the first press is the one that
// succeeds. That success closes the notice, opens the how-to, saves the record and clears
// firstOpenGame. The main interface and the grey layer show only on a later start.
TEST_F(Network, BackOnLineThePressHidesTheNoticeAndOpensTheHowTo) {
    for (const bool firstOpenGame : {false, true}) {
        SCOPED_TRACE(firstOpenGame ? "first start: the how-to full screen" : "later start: over the dimmed home");
        // Atomic because the server's handler reads it while the test changes it between requests.
        std::atomic<bool> online{false};
        LoopbackHttpServer server([&](const std::string&, int) {
            return Answer(online ? "200 OK" : "503 Service Unavailable");
        });
        ConfigIdsAds::networkCheckUrl = server.Url("/");
        Open(firstOpenGame);
        HomeController& home = *HomeController::instance;
        EXPECT_EQ(Active(&home.firstLangPopup->GetNode()), firstOpenGame);
        ExpectNoticeAfterLaunch();

        online = true;
        DataUseInGame::Data().playTimeCount = 7;  // shows that the record is saved
        RetryAndWait();
        EXPECT_FALSE(NoticeShown());
        EXPECT_EQ(LogCount("I Have network"), 1);
        EXPECT_TRUE(Active(home.howToPanel));
        EXPECT_FALSE(Active(&home.firstLangPopup->GetNode()));
        EXPECT_EQ(Active(home.mainUI), !firstOpenGame);
        EXPECT_EQ(Active(home.imgGray), !firstOpenGame);
        // Read from the settings and not from memory, so it proves the save. On a first start Open
        // stored firstOpenGame as true, and the success must have turned it to false.
        const std::string stored = settings->GetString("gamedata");
        EXPECT_NE(stored.find("\"playTimeCount\":7"), std::string::npos) << stored;
        EXPECT_NE(stored.find("\"firstOpenGame\":false"), std::string::npos) << stored;
        EXPECT_EQ(translateRaises, 2) << "one for the notice, one for the success";
        TearDown();
        log.lines.clear();
        translateRaises = 0;
        NetworkController::launchTestSent = false;
        testsupport::ResetProcessState();
        game::services::ManagerEvent::RegEvent(game::services::EventCMD::EVENT_TRANSLATE, &CountTranslate);
    }
}

// The choice made in the settings is kept apart from the language in force. After the direct
// change to English, a successful check has to bring French back, both in the settings and in the
// language control.
TEST_F(Network, ASuccessAppliesTheLanguageLastChosenInTheSettingsAgain) {
    LoopbackHttpServer server([](const std::string&, int number) {
        // Requests are numbered from 1: the launch test is number 1 and fails, and later ones
        // succeed.
        return Answer(number == 1 ? "500 Oops" : "200 OK");
    });
    ConfigIdsAds::networkCheckUrl = server.Url("/");
    Open();
    ExpectNoticeAfterLaunch();
    // Hidden through its node and not with the play offline button, which would keep ShowNoNetwork
    // from bringing it back further down.
    SystemPanel::instance->networkPopup->SetActive(false);  // out of the way of the settings

    HomeController::instance->ShowSetting(true);
    Seconds(0.3);
    game::home::PopupSetting& popup = *game::home::PopupSetting::instance;
    // The index counts from zero, so 5 is the sixth entry of the list.
    popup.dropLang->SetValue(5);  // Français
    ASSERT_EQ(settings->GetInt("language"), game::language::FRENCH);
    HomeController::instance->ShowSetting(false);
    game::language::LanguageControl::ChangeLanguage(game::language::ENGLISH);  // changed behind its back

    SystemPanel::instance->ShowNoNetwork(true);
    Seconds(0.3);
    RetryAndWait();
    EXPECT_EQ(LogCount("I Have network"), 1);
    EXPECT_EQ(settings->GetInt("language"), game::language::FRENCH);
    EXPECT_EQ(game::language::LanguageControl::instance->idLanguageList, game::language::FRENCH);
}

TEST_F(Network, APressWhileATestWaitsLeavesOnlyTheLatestToReport) {
    // The launch test fails; the first press's test would succeed, late; the second press's fails.
    LoopbackHttpServer server([](const std::string&, int number) {
        if (number == 2) return Answer("200 OK", 800ms);
        return Answer("500 Oops");
    });
    ConfigIdsAds::networkCheckUrl = server.Url("/");
    Open();
    ExpectNoticeAfterLaunch();
    PressTryAgain();
    // The second press has to wait until the server holds the first one's request. Otherwise the
    // numbering in the handler, which picks the late success, could meet the wrong test.
    ASSERT_TRUE(PumpUntil([&] { return server.Requests() == 2; }));
    EXPECT_TRUE(Checking());
    PressTryAgain();
    ASSERT_TRUE(PumpUntil([&] { return server.Requests() == 3 && !Checking(); }));
    Seconds(0.6);
    EXPECT_TRUE(NoticeShown()) << "the stale success must not hide the notice";
    EXPECT_EQ(LogCount("I Have network"), 0);
    // One line from the launch test and one from the second press. The first press's test was
    // replaced and reports nothing.
    EXPECT_EQ(LogCount("I No network: "), 2);
    EXPECT_FALSE(Active(HomeController::instance->howToPanel));
}

TEST_F(Network, APageThatNeverAnswersEndsAsOfflineWithinTheClientsLimit) {
    LoopbackHttpServer server([](const std::string&, int) { return LoopbackHttpServer::Reply{"", 0ms, true}; });
    ConfigIdsAds::networkCheckUrl = server.Url("/");
    // Both limits are well below the 8000 ms that PumpUntil waits, so the client gives up first
    // and the notice appears in time.
    limits.connectTimeoutMs = 1000;
    limits.timeoutMs = 1500;
    Open();
    EXPECT_TRUE(Checking());
    ExpectNoticeAfterLaunch();
    ASSERT_EQ(LogCount("I No network: "), 1);
    // The reason follows the prefix on the same line, which tells a timeout from any other failure
    // that also shows the notice.
    for (const auto& line : log.lines) {
        if (line.rfind("I No network: ", 0) == 0) {
            EXPECT_NE(line.find("timed out"), std::string::npos) << line;
        }
    }
}

// Play offline has to do two things: stop the check that is still waiting, and keep the notice
// away until the next launch, even when ShowNoNetwork(true) is called or the home scene loads
// again.
TEST_F(Network, PlayOfflineHidesTheNoticeForTheRestOfTheLaunchAndTheDecksPlay) {
    LoopbackHttpServer server([](const std::string&, int number) {
        // Only the first press's reply is late, which leaves time to tap play offline while that
        // check is still waiting.
        return Answer("500 Oops", number == 2 ? 600ms : 0ms);
    });
    ConfigIdsAds::networkCheckUrl = server.Url("/");
    Open();
    ExpectNoticeAfterLaunch();
    PressTryAgain();
    Tap(SystemPanel::instance->btnPlayOffline->GetNode());
    EXPECT_FALSE(Checking()) << "the waiting test is stopped";
    ASSERT_TRUE(PumpUntil([&] { return server.Requests() == 2; }));
    // The condition never holds, so this runs for the full 1200 ms, twice the reply's delay of 600
    // ms, and its false result is expected.
    PumpUntil([] { return false; }, 1200ms);  // the stopped test's reply comes and goes
    EXPECT_FALSE(NoticeShown());
    SystemPanel::instance->ShowNoNetwork(true);
    Frames(2);
    EXPECT_FALSE(NoticeShown());
    EXPECT_EQ(translateRaises, 1) << "only the launch's notice";

    // The home screen again (back from a turn): no second launch test, no notice, decks open.
    Engine().Scenes().LoadScene("HomeScene");
    Seconds(1);
    // Still the launch test and the one press: launchTestSent outlives the reload, so the new home
    // scene asks for nothing.
    EXPECT_EQ(server.Requests(), 2);
    EXPECT_FALSE(NoticeShown());
    HomeController& home = *HomeController::instance;
    Tap(home.listCard[0]->btnChoose->GetNode());
    Seconds(0.5);
    EXPECT_TRUE(Active(&home.cardDetail->GetNode()));
}

// Runs on the fixture's headless client, which records requests in http.requests, so no connection
// is made to the address. A success at launch is silent: no log line, no translate event and no
// how-to, unlike a success after a press.
TEST_F(Network, AReachablePageAtLaunchShowsNothingAndIsAskedForItsStatusOnly) {
    ConfigIdsAds::networkCheckUrl = "https://www.example.org/";
    Open(false, false);  // the headless client answers 200
    Seconds(1);
    ASSERT_EQ(http.requests.size(), 1u);
    EXPECT_EQ(http.requests[0].url, "https://www.example.org/");
    EXPECT_FALSE(http.requests[0].readBody);
    EXPECT_FALSE(NoticeShown());
    EXPECT_EQ(translateRaises, 0);
    EXPECT_EQ(LogCount("I Have network"), 0) << "the launch test's success says nothing";
    EXPECT_FALSE(Active(HomeController::instance->howToPanel));
}

TEST_F(Network, ANewPanelOrCheckerReplacesTheOlderOne) {
    ConfigIdsAds::networkCheckUrl = "https://www.example.org/";
    Open(false, false);
    SystemPanel* firstPanel = SystemPanel::instance;
    NetworkController* firstChecker = NetworkController::instance;
    ASSERT_NE(firstPanel, nullptr);
    ASSERT_NE(firstChecker, nullptr);
    engine::Node& root = *Engine().Scenes().ActiveRoot();
    // A second panel and a second checker join the ones the home scene made. The newest must
    // become the instance and the older node must leave the tree, which is why the children are
    // counted by name after two frames.
    SystemPanel& second = SystemPanel::Build(root);
    auto& secondChecker = root.CreateChild("NetworkController").AddComponent<NetworkController>();
    Frames(2);
    EXPECT_EQ(SystemPanel::instance, &second);
    EXPECT_EQ(NetworkController::instance, &secondChecker);
    int panels = 0, checkers = 0;
    for (int i = 0; i < root.ChildCount(); ++i) {
        panels += root.Child(i)->Name() == "SystemPanel" ? 1 : 0;
        checkers += root.Child(i)->Name() == "NetworkController" ? 1 : 0;
    }
    EXPECT_EQ(panels, 1);
    EXPECT_EQ(checkers, 1);
    // The second checker finds launchTestSent already set and sends nothing.
    EXPECT_EQ(http.requests.size(), 1u) << "one launch test per launch";
}

// A refused address is logged and never requested. At launch that shows no notice, and after a
// press it leaves an open notice as it was.
TEST_F(Network, ACheckPageThatIsNotAPlainWebAddressIsRefused) {
    for (const char* address : {"file:///etc/passwd", "https://user@evil.example/", ""}) {
        SCOPED_TRACE(address);
        ConfigIdsAds::networkCheckUrl = address;
        Open(false, false);
        Seconds(0.5);
        EXPECT_TRUE(http.requests.empty());
        EXPECT_TRUE(log.Has(std::string("E The network check page is not a plain http(s) address: '") + address + "'"));
        EXPECT_FALSE(NoticeShown()) << "no page, no verdict at launch";
        // No notice came up at launch, so it is opened by hand to have a "Try Again" button to
        // press.
        SystemPanel::instance->ShowNoNetwork(true);
        Seconds(0.3);
        RetryAndWait();
        EXPECT_TRUE(NoticeShown()) << "a test that cannot be made does not close the notice";
        EXPECT_TRUE(http.requests.empty());
        TearDown();
        log.lines.clear();
        NetworkController::launchTestSent = false;
        testsupport::ResetProcessState();
    }
}

TEST(WebAddress, OnlyPlainHttpAddressesPass) {
    using game::util::WebAddress;
    // An origin is the narrower form: scheme and host, with at most a closing slash in these rows.
    // Each address that passes as an origin here also passes as a URL, but not the other way
    // round.
    struct Case {
        const char* address;
        bool url;
        bool origin;
    };
    const Case cases[] = {
        {"https://www.apple.com/", true, true},
        {"HTTPS://Translate.Example.com", true, true},
        {"http://127.0.0.1:8080/check?x=1&y=%2F", true, false},
        {"https://example.com/a%zz", false, false},
        {"https://example.com/a b", false, false},
        {"https://example.com/#top", false, false},
        {"https://example.com/\"quote\"", false, false},
        {"https://user@evil.example/", false, false},
        {"https://example.com:80@evil.example/", false, false},
        {"https://example.com:123456/", false, false},
        {"https://.example.com/", false, false},
        {"https:///path", false, false},
        {"ftp://example.com/", false, false},
        {"javascript:alert(1)", false, false},
        {"https://exämple.com/", false, false},
        {"https://example.com/\n", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WebAddress::IsPlainUrl(c.address), c.url) << c.address;
        EXPECT_EQ(WebAddress::IsPlainOrigin(c.address), c.origin) << c.address;
    }
}
