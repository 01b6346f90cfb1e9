// The simulated ad networks' settings and the desktop's reminders.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/IClock.h"
#include "platform/ILog.h"
#include "platform/sdl/DesktopNotifications.h"
#include "platform/sim/AdSimulationSettings.h"
#include "platform/sim/SimulatedSecondNetwork.h"

using platform::sim::AdSimulationSettings;

// Parse fills the settings passed to it and the checks read them back. With fill alone,
// FillOf(true) gives that general value, 0.5. Once mediation_fill=1 and second_fill=0 are given,
// FillOf(true) gives 1.0 and FillOf(false) gives 0.0, so the specific keys win over the general
// one.
TEST(AdSimulationSettings, EveryKeyParsesAndTodaysKeysKeepTheirMeaning) {
    AdSimulationSettings s;
    std::string error;
    ASSERT_TRUE(AdSimulationSettings::Parse("fill=0.5,latency=2,reward=close", s, error)) << error;
    EXPECT_EQ(s.fill, 0.5);
    EXPECT_EQ(s.latencySeconds, 2.0);
    EXPECT_EQ(s.reward, platform::sim::RewardOutcome::Close);
    EXPECT_EQ(s.FillOf(true), 0.5);
    ASSERT_TRUE(AdSimulationSettings::Parse("mediation_fill=1,second_fill=0,fail_first=3,banner=silent,reward_order=after,"
                                            "reward_gap=2,display=fail,consent=form_error,threaded=on",
                                            s, error))
        << error;
    EXPECT_EQ(s.FillOf(true), 1.0);
    EXPECT_EQ(s.FillOf(false), 0.0);
    EXPECT_EQ(s.failFirst, 3);
    EXPECT_TRUE(s.bannerSilent);
    EXPECT_EQ(s.rewardOrder, platform::sim::RewardOrder::After);
    EXPECT_EQ(s.rewardGapFrames, 2);
    EXPECT_TRUE(s.displayFails);
    EXPECT_EQ(s.consent, platform::sim::ConsentOutcome::FormError);
    EXPECT_TRUE(s.threaded);
    ASSERT_TRUE(AdSimulationSettings::Parse("off", s, error));
    EXPECT_EQ(s.fill, 0.0);
    // Each entry breaks a different rule: a fill above 1, a negative latency, a fraction where a
    // whole count is needed, a gap past its upper limit, an unknown word and an item with no
    // equals sign.
    for (const char* bad : {"fill=1.5", "latency=-1", "fail_first=2.5", "reward_gap=601", "banner=maybe", "nokey"}) {
        EXPECT_FALSE(AdSimulationSettings::Parse(bad, s, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(SimulatedSecondNetwork, FailFirstLoadsFailBeforeTheFirstFillAndADestroyedViewNeverAnswers) {
    AdSimulationSettings settings;
    // The two failures are counted over loads, so three loads in a row must answer false, false,
    // true.
    settings.failFirst = 2;
    // Answers wait for simulated time. The loads are requested after the 0.1 second tick, and the
    // later tick of 1.0 second passes the 0.5 second latency.
    settings.latencySeconds = 0.5;
    platform::sim::SimulatedSecondNetwork network("second", settings, 1);
    network.Initialize({});
    network.Tick(0.1);
    std::vector<bool> outcomes;
    for (int i = 0; i < 3; ++i) {
        network.LoadAppOpenAd("unit", {}, [&](std::shared_ptr<platform::IFullScreenAd> ad, std::optional<platform::AdError>) {
            outcomes.push_back(ad != nullptr);
        });
    }
    auto view = network.CreateBannerView("banner", {}, platform::AdPosition::BottomCenter);
    int answers = 0;
    // Success and failure raise the same counter, so an answer of either kind after Destroy would
    // show up.
    view->SetListener([&] { ++answers; }, [&](const platform::AdError&) { ++answers; });
    view->LoadAd({});
    view->Destroy();
    network.Tick(1.0);
    EXPECT_EQ(outcomes, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(network.LiveBannerViews(), 0);
}

namespace {
class FakeClock final : public platform::IClock {
public:
    int64_t UnixSeconds() override { return now; }
    platform::LocalDateTime ToLocal(int64_t) override { return {}; }
    // The date is dropped and the hour alone counts, so the test's reminders at 1:00 and 5:00 fall
    // due at 3600 and 18000 seconds.
    int64_t FromLocal(const platform::LocalDateTime& t) override { return t.hour * 3600; }
    int64_t now = 0;
};
class Lines final : public platform::ILog {
public:
    void Write(platform::LogLevel, const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};
}  // namespace

TEST(DesktopNotifications, ADueReminderWithoutASessionBusStaysSilent) {
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tobrelin-test-bus", 1);
    FakeClock clock;
    Lines log;
    {
        // The clock and the log are declared outside this scope because the notifications use both
        // and must be destroyed first.
        platform::sdl::DesktopNotifications notifications(clock, &log);
        notifications.Schedule("channel_id", "Hi", "Text", {2026, 1, 1, 1, 0, 0});
        notifications.Schedule("channel_id", "Later", "Text", {2026, 1, 1, 5, 0, 0});
        // 7200 seconds lies between the two due times, so the first reminder is due and the second
        // is still waiting.
        clock.now = 2 * 3600;
        notifications.Tick();
        // A second tick at the same time must not bring the reminder that was already due back
        // again.
        notifications.Tick();
        notifications.CancelAll();
        EXPECT_TRUE(notifications.scheduled.empty());
    }  // the worker finishes its jobs and stops
    // Lines has no lock, so it is read after the scope has ended and the worker can no longer
    // write to it.
    ASSERT_EQ(log.lines.size(), 1u) << "one line, then silence";
}
