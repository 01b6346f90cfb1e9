// The ads as a player meets them on a first start: the consent answered late, an interstitial on
// the way back to the decks and none on a quick second return, an app-open ad on the return after
// next to the foreground, the collapsible banner on the home screen; and the reminder plan on disk.

#include "E2eSupport.h"

using e2e::Session;

namespace {

/// A turn of the first deck, finished as soon as its finish control shows, then back to the decks.
const std::string QUICK_TURN = "tap #listCard_0\n"
                               "wait 0.5\n"
                               "tap #btnPlay\n"
                               "wait 6.6\n"
                               "tap #btnFinish\n"
                               "wait 0.5\n";

}  // namespace

TEST(Ads, FirstStartWithLateConsentInterstitialQuietReturnAppOpenAndCollapsibleBanner) {
    Session s;
    const auto result = s.Run("wait 30\n"
                              "expect #btnAgree visible\n"
                              "tap #btnAgree\n"
                              "wait 0.5\n"
                              "tap #btnChange\n"
                              "wait 0.5\n"
                              "tap #btnCloseHowTo\n"
                              "wait 0.5\n"
                              "tap #listCard_0\n"
                              "wait 0.5\n"
                              "tap #btnMinus\n"
                              "tap #btnPlay\n"
                              "wait 10\n"
                              "expect #bannerAd visible\n"
                              "expect #collapsibleBannerAd hidden\n"
                              "wait 30\n"
                              "expect #finishPanel visible\n"
                              "tap #btnAllDeck\n"
                              "expect #txtAd text=Interstitial / mediation / GoHome\n"
                              "screenshot " + s.Path("interstitial.png") + "\n"
                              "wait 1\n"
                              "expect HomeScene/mainUI visible\n"
                              "wait 2.5\n"
                              "expect AdOverlay/panel hidden\n" +
                              QUICK_TURN +
                              "tap #btnAllDeck\n"
                              "wait 1\n"
                              "expect AdOverlay/panel hidden\n"
                              "expect HomeScene/mainUI visible\n"
                              "focus lost\n"
                              "wait 2\n"
                              "focus gained\n"
                              "wait 1\n"
                              "expect AdOverlay/panel hidden\n"
                              "focus lost\n"
                              "wait 2\n"
                              "focus gained\n"
                              "wait 0.5\n"
                              "expect #txtAd text=App open / second / ca-app-pub-0000000000000000/1000000001\n"
                              "wait 3\n"
                              "expect AdOverlay/panel hidden\n"
                              "expect #collapsibleBannerAd visible\n"
                              "expect #btnCollapseBanner visible\n"
                              "expect #bannerAd hidden\n"
                              "screenshot " + s.Path("banner.png") + "\n"
                              "dump " + s.Path("home.json") + "\n"
                              "tap #btnCollapseBanner\n"
                              "wait 0.2\n"
                              "expect #btnCollapseBanner hidden\n"
                              "expect #collapsibleBannerAd visible\n"
                              "quit\n",
                              "--seed 4 --now \"2026-12-22 09:30\"");
    ASSERT_EQ(result.status, 0) << result.output;

    // The banner sits at the bottom, clear of the deck list's controls it does not own.
    const auto home = s.Json("home.json");
    const auto banner = Session::Node(home, "AdOverlay/collapsibleBannerAd");
    ASSERT_FALSE(banner.is_null());
    const double bannerTop = banner["rect"][1].get<double>();
    EXPECT_NEAR(bannerTop + banner["rect"][3].get<double>(), 960.0, 1.0) << banner.dump();
    EXPECT_EQ(Session::Node(home, "AdOverlay/panel")["active"], false);

    const std::string log = s.Log();
    EXPECT_NE(log.find("Displayed app open ad"), std::string::npos);
    EXPECT_NE(log.find("Closed app open ad"), std::string::npos);

    // The plan of reminders, from 09:30 on 22 December: today 21:00, then two a day.
    const auto plan = s.Json("data/notifications.json");
    EXPECT_EQ(plan["channel"]["id"], "channel_id");
    EXPECT_EQ(plan["channel"]["name"], "Notifications Channel");
    ASSERT_EQ(plan["notifications"].size(), 19u);
    EXPECT_EQ(plan["notifications"][0]["at"], "2026-12-22 21:00");
    EXPECT_EQ(plan["notifications"][1]["at"], "2026-12-23 12:00");
    EXPECT_EQ(plan["notifications"][18]["at"], "2027-01-19 21:00");
}

TEST(Ads, SimulatedNetworksAreDrivenByTheAdsKeysAndRejectBadOnes) {
    Session s;
    // Nothing fills on the mediation service: the create-deck gate leaves the screen unchanged.
    const auto none = s.Run(e2e::FIRST_START + "drag #listCard_0 0 -1400 0.4\nwait 1\ntap #btnCustom\nwait 2\nexpect #createPanel hidden\nexpect AdOverlay/panel hidden\nquit\n",
                            "--ads mediation_fill=0,second_fill=0,threaded=on");
    EXPECT_EQ(none.status, 0) << none.output;
    struct Case {
        const char* flags;
        const char* message;
    };
    for (const Case c : {Case{"--ads reward_gap=-1", "--ads: reward_gap must be a whole number of frames"},
                         Case{"--ads consent=maybe", "--ads: consent must be none, required, error, form_error or denied"},
                         Case{"--ads threaded=2", "--ads: threaded must be on or off"},
                         Case{"--ads colour=red", "--ads: unknown key 'colour'"}}) {
        const auto bad = s.Run("quit\n", c.flags);
        EXPECT_EQ(bad.status, 2) << c.flags;
        EXPECT_NE(bad.output.find(c.message), std::string::npos) << bad.output;
    }
}
