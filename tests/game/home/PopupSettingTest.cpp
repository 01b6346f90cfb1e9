/*
 * Drives the settings popup over a small home scene built by hand: the language list, the close,
 * how-to and rating buttons, and the two links to the maker's site. OpenHome wires the controller,
 * one translated label and the popup together, and Open then shows the popup the way the settings
 * button does. Checks read the stored settings, the label's text, the device's opened pages and a
 * counter of translate events. The site address, the event handlers and the language tables are
 * process-wide, so the fixture sets them up before each test.
 */
#include <gtest/gtest.h>

#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/DataUseInGame.h"
#include "game/home/HomeController.h"
#include "game/widgets/JustButton.h"
#include "game/language/LanguageControl.h"
#include "game/language/LocalizedLabel.h"
#include "game/services/ConfigIdsAds.h"
#include "game/services/ManagerEvent.h"
#include "game/home/PopupSetting.h"
#include "support/GameFixture.h"
#include "support/ProcessState.h"

using game::home::HomeController;
using game::home::PopupSetting;
namespace L = game::language;

namespace {

int translateRaises = 0;
// A plain function, as RegEvent is given a function pointer, so the count lives outside the
// fixture.
void CountTranslate(const game::services::EventPayload&) { ++translateRaises; }

class Settings : public testsupport::GameFixture {
protected:
    Settings() {
        testsupport::ResetProcessState();
        translateRaises = 0;
        game::services::ManagerEvent::RegEvent(game::services::EventCMD::EVENT_TRANSLATE, &CountTranslate);
        game::services::ConfigIdsAds::makerSite = "https://tobrelin.game";
        // One key in two languages is enough to see a change of language: "ui_play" reads "Play"
        // in English and "Jouer" in French.
        for (auto& block : L::LocalizeLanguage::Shared().listLanguage) {
            if (block.typeLanguage == L::ENGLISH) block.listInfo = {{"ui_play", "Play"}};
            if (block.typeLanguage == L::FRENCH) block.listInfo = {{"ui_play", "Jouer"}};
        }
        // Not the first start: the how-to pages open over the dimmed home screen.
        game::content::DataUseInGame::Data().firstOpenGame = false;
    }
    // The site is static and is emptied so that it does not reach tests of other fixtures.
    ~Settings() override { game::services::ConfigIdsAds::makerSite.clear(); }

    // Call it after any change to the device language or the site. The home, label and popup
    // pointers belong to this engine's scene and are set anew by each call.
    void OpenHome() {
        StartEngine();
        LoadScene("HomeScene", [this](engine::Node& root) {
            root.CreateChild("LanguageControl").AddComponent<L::LanguageControl>();
            auto& homeController = root.CreateChild("HomeController").AddComponent<HomeController>();
            home = &homeController;
            home->mainUI = &root.CreateChild("mainUI");
            label = &home->mainUI->CreateChild("txtPlay").AddComponent<engine::ui::Text>();
            // The label under mainUI is what shows whether a change of language redraws the texts.
            label->GetNode().AddComponent<L::LocalizedLabel>().idString = "ui_play";
            home->howToPanel = &root.CreateChild("howToPanel");
            home->howToPanel->SetActive(false);
            home->imgGray = &root.CreateChild("imgGray");
            home->imgGray->SetActive(false);
            popup = &PopupSetting::Build(root);
            home->popupSetting = popup;
        });
        Seconds(0.1);
    }
    /// The settings button of the home screen.
    void Open() {
        home->ShowSetting(true);
        Seconds(0.3);  // grown
    }
    std::string Caption() const { return popup->dropLang->captionText->text; }
    // Works as a player would: the first tap opens the list, the second picks the entry. The
    // option counts from zero, so Choose(5) taps "Français".
    void Choose(int option) {
        Tap(popup->dropLang->GetNode());
        engine::Node* list = popup->dropLang->ListNode();
        ASSERT_NE(list, nullptr);
        engine::Node* item = list->FindChild("Content")->Child(option);
        ASSERT_NE(item, nullptr);
        Tap(*item);
    }
    // Looks at the node's own flag and not at its parents. The name has to be that of a node in
    // the scene, since the result of FindChild is used directly.
    bool Shown(const char* name) { return Engine().Scenes().ActiveRoot()->FindChild(name)->ActiveSelf(); }

    HomeController* home = nullptr;
    PopupSetting* popup = nullptr;
    engine::ui::Text* label = nullptr;
};

}  // namespace

// With nothing stored, the device's language decides. Japanese is the third entry, so the value is
// 2, and the caption and the flag have to follow it.
TEST_F(Settings, OpeningListsTheLanguagesAndMarksTheCurrentOneWithItsFlag) {
    device.language = platform::DeviceLanguage::Japanese;  // third in the list
    OpenHome();
    EXPECT_EQ(PopupSetting::instance, nullptr) << "none until first shown";
    Open();
    EXPECT_EQ(PopupSetting::instance, popup);
    EXPECT_FALSE(Shown("mainUI"));
    std::vector<std::string> texts;
    for (const auto& option : popup->dropLang->options) texts.push_back(option.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"English", "Tiếng Việt", "日本語", "한국어", "中文", "Français", "Deutsch",
                                               "العربية"}));
    EXPECT_EQ(popup->dropLang->Value(), 2);
    EXPECT_EQ(Caption(), "日本語");
    EXPECT_EQ(popup->imgLang->sprite, "images/flag_ja");
    EXPECT_EQ(popup->imgLang->GetNode().Size(), (platform::Vec2{64, 32})) << "the picture's own size";
    EXPECT_EQ(popup->tempDrop, nullptr) << "marking the language in force is not a choice";
}

// Checks the whole path of a choice: the tap stores the language, redraws the label and changes
// the flag, all before the popup closes. Opening it again has to select the same entry, index 5.
TEST_F(Settings, ChoosingALanguageRelabelsAtOnceStoresItAndReopeningShowsItSelected) {
    OpenHome();
    Open();
    Seconds(0.1);
    EXPECT_EQ(label->text, "Play");
    Choose(5);
    EXPECT_EQ(settings->GetInt("language"), L::FRENCH);
    EXPECT_EQ(label->text, "Jouer");
    EXPECT_EQ(popup->imgLang->sprite, "images/flag_fr");
    EXPECT_EQ(popup->tempDrop, popup->dropLang);

    Tap(popup->btnClose->GetNode());
    Seconds(0.3);
    ASSERT_FALSE(popup->GetNode().ActiveSelf());
    Open();
    EXPECT_EQ(popup->dropLang->Value(), 5);
    EXPECT_EQ(Caption(), "Français");
}

TEST_F(Settings, ApplyingWithoutAChoiceOrWithTheLanguageInForceChangesNothing) {
    OpenHome();
    Open();
    Seconds(0.1);
    // A text no translation gives, so any redraw would show as a change.
    label->text = "stale";  // a redraw would put "Play" back
    // No entry was chosen yet, so tempDrop is null and there is nothing to apply.
    popup->PostChangeLang();
    popup->LangChange(popup->dropLang);  // English, already in force
    EXPECT_EQ(label->text, "stale");
    EXPECT_EQ(settings->GetInt("language"), L::ENGLISH);
    // A list showing a name that no entry has is skipped.
    popup->dropLang->options[0].text = "Klingon";
    popup->LangChange(popup->dropLang);
    EXPECT_EQ(settings->GetInt("language"), L::ENGLISH);
}

// The first Close starts the shrinking and the second, while it runs, must not start another. That
// is why the node is still active with a scale below 1, and why just one event is counted in the
// end.
TEST_F(Settings, CloseShrinksThenShowsTheHomeInterfaceAndRaisesTheTranslateEventOnce) {
    OpenHome();
    Open();
    Tap(popup->btnClose->GetNode());
    popup->Close();  // again while it shrinks
    EXPECT_TRUE(popup->GetNode().ActiveSelf());
    EXPECT_LT(popup->nCenter->LocalScale().x, 1.0f);
    Seconds(0.3);
    EXPECT_FALSE(popup->GetNode().ActiveSelf());
    EXPECT_TRUE(Shown("mainUI"));
    EXPECT_EQ(translateRaises, 1);
}

// Both buttons skip the shrinking and bring the home interface back at once. They differ in the
// how-to panel and the grey layer, which only the how-to button shows.
TEST_F(Settings, HowToAndRatingHideThePopupAtOnce) {
    struct Case {
        const char* button;
        bool howToShown;
    };
    for (const Case c : {Case{"btnHowto", true}, Case{"btnRate", false}}) {
        OpenHome();
        Open();
        Tap(*popup->nCenter->FindChild(c.button));
        EXPECT_FALSE(popup->GetNode().ActiveSelf()) << c.button;
        EXPECT_FLOAT_EQ(popup->nCenter->LocalScale().x, 1.0f) << "no shrink animation";
        EXPECT_TRUE(Shown("mainUI")) << c.button;
        EXPECT_EQ(Shown("howToPanel"), c.howToShown) << c.button;
        EXPECT_EQ(Shown("imgGray"), c.howToShown) << c.button;
        EXPECT_EQ(translateRaises, 0) << "not closed through the home screen's ShowSetting(false)";
        // Ends this case's engine so that the next OpenHome starts with a new scene and a popup
        // that was never shown.
        engine_.reset();
    }
}

TEST_F(Settings, TermsAndPrivacyOpenPagesOfTheMakersSiteOverHttps) {
    OpenHome();
    Open();
    Tap(popup->btnTerm->GetNode());
    Tap(popup->btnPolicy->GetNode());
    EXPECT_EQ(device.opened,
              (std::vector<std::string>{"https://tobrelin.game/termservice.txt", "https://tobrelin.game/privacy.txt"}));
    EXPECT_TRUE(popup->GetNode().ActiveSelf()) << "the popup stays open";
}

// SiteAddress joins site and path, or gives an empty string when the site is refused.
TEST_F(Settings, OnlyAPlainHttpsSiteIsUsedForTheAddresses) {
    struct Case {
        const char* site;
        const char* expected;
    };
    // A closing slash does not double in the result, and a port is kept. Plain http, a missing
    // scheme or host, a path, a query, user information, a space and a colon without a port are
    // each refused.
    const Case cases[] = {
        {"https://tobrelin.game", "https://tobrelin.game/privacy.txt"},
        {"https://tobrelin.game/", "https://tobrelin.game/privacy.txt"},
        {"https://www.tobrelin.game:8443", "https://www.tobrelin.game:8443/privacy.txt"},
        {"", ""},
        {"http://tobrelin.game", ""},
        {"tobrelin.game", ""},
        {"https://", ""},
        {"https://tobrelin.game/pages", ""},
        {"https://tobrelin.game?x=1", ""},
        {"https://someone@tobrelin.game", ""},
        {"https://tobrelin game", ""},
        {"https://tobrelin.game:", ""},
        {"javascript:alert(1)//https://tobrelin.game", ""},
    };
    for (const Case& c : cases) {
        game::services::ConfigIdsAds::makerSite = c.site;
        // Called on the class, so the table runs before any engine or popup exists.
        EXPECT_EQ(PopupSetting::SiteAddress(PopupSetting::PRIVACY_PATH), c.expected) << "site '" << c.site << "'";
    }
    // A refused site opens nothing.
    game::services::ConfigIdsAds::makerSite = "http://tobrelin.game";
    OpenHome();
    Open();
    Tap(popup->btnTerm->GetNode());
    EXPECT_TRUE(device.opened.empty());
}

// The second popup becomes the instance when it is activated, not when it is built. The weak
// reference turns empty once the older node is destroyed, which a raw pointer could not show.
TEST_F(Settings, TheNewestPopupReplacesAnOlderOneWhenShown) {
    OpenHome();
    Open();
    engine::Weak<engine::Node> first(&popup->GetNode());
    PopupSetting& second = PopupSetting::Build(*Engine().Scenes().ActiveRoot());
    second.GetNode().SetActive(true);
    Frames(1);
    EXPECT_EQ(PopupSetting::instance, &second);
    EXPECT_FALSE(first);
}
