// Start-up from a fresh data folder: the splash, the home scene, and when the record is saved.

#include "E2eSupport.h"

using e2e::Session;

// The first run ends without a focus change and must leave no game record; the second loses focus
// before it quits and must leave one. Both use the same data folder.
TEST(StartUp, FreshStartReachesHomeSavesNothingOnLoadAndSavesOnFocusLoss) {
    Session s;
    const auto result = s.Run("wait 1\n"
                              "expect SplashScene/imgSplash visible\n"
                              "screenshot " + s.Path("splash.png") + "\n"
                              "wait 4\n"
                              "dump " + s.Path("home.json") + "\n"
                              "quit\n",
                              "--seed 3 --now \"2026-12-22 09:30\"");
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(s.Json("home.json")["scene"], "HomeScene");
    int w = 0, h = 0;
    EXPECT_TRUE(e2e::PngSize(Session::ReadFile(s.Path("splash.png")), w, h));
    const auto settings = s.Settings();
    EXPECT_FALSE(settings.contains("gamedata")) << settings.dump();
    // 22 December is day 356 of a common year: 334 days up to the end of November plus 22. The
    // default of 0 turns a missing key into a plain mismatch.
    EXPECT_EQ(settings.value("day_check_active", 0), 356) << "the day checks ran and were flushed";
    EXPECT_NE(s.Log().find("Enabling data collection."), std::string::npos);

    const auto second = s.Run("wait 5\nfocus lost\nquit\n");
    ASSERT_EQ(second.status, 0) << second.output;
    const auto after = s.Settings();
    ASSERT_TRUE(after.contains("gamedata")) << after.dump();
    const auto record = nlohmann::json::parse(after["gamedata"].get<std::string>());
    // Neither run taps anything, so the record still holds its starting values: first open not yet
    // done, and no deck made to move the number past 1.
    EXPECT_EQ(record["firstOpenGame"], true);
    EXPECT_EQ(record["customID"], 1);
}
