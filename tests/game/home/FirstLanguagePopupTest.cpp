#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/content/DataUseInGame.h"
#include "game/home/HomeController.h"
#include "game/widgets/JustButton.h"
#include "game/home/FirstLanguagePopup.h"
#include "game/language/LanguageControl.h"
#include "game/language/LocalizedLabel.h"
#include "support/GameFixture.h"
#include "support/ProcessState.h"

using game::content::DataUseInGame;
using game::home::HomeController;
using game::home::FirstLanguagePopup;
namespace L = game::language;

namespace {

class FirstLanguage : public testsupport::GameFixture {
protected:
    FirstLanguage() { FillTable(); }

    static void FillTable() {
        testsupport::ResetProcessState();
        for (auto& block : L::LocalizeLanguage::Shared().listLanguage) {
            if (block.typeLanguage == L::ENGLISH) block.listInfo = {{"ui_play", "Play"}};
            if (block.typeLanguage == L::GERMAN) block.listInfo = {{"ui_play", "Spielen"}};
            if (block.typeLanguage == L::ARABIC) block.listInfo = {{"ui_play", "العب"}};
        }
    }

    /// The home scene as far as the picker needs it: language service, home controller with its
    /// main view and how-to pages, a label elsewhere on the screen, and the picker.
    void OpenHome() {
        StartEngine();
        LoadScene("HomeScene", [this](engine::Node& root) {
            root.CreateChild("DataUseInGame").AddComponent<DataUseInGame>();
            root.CreateChild("LanguageControl").AddComponent<L::LanguageControl>();
            auto& home = root.CreateChild("HomeController").AddComponent<HomeController>();
            home.mainUI = &root.CreateChild("mainUI");
            label = &home.mainUI->CreateChild("txtPlay").AddComponent<engine::ui::Text>();
            label->text = "Play";
            label->GetNode().AddComponent<L::LocalizedLabel>().idString = "ui_play";
            home.howToPanel = &root.CreateChild("howToPanel");
            home.howToPanel->SetActive(false);
            home.imgGray = &root.CreateChild("imgGray");
            home.imgGray->SetActive(false);
            popup = &FirstLanguagePopup::Build(root);
            home.firstLangPopup = popup;
        });
        // As the start-up scene does before the home scene opens: the stored record is read.
        DataUseInGame::instance->LoadData();
        Seconds(0.5);  // started and grown
    }

    std::vector<bool> Ticks() const {
        std::vector<bool> shown;
        for (engine::Node* tick : popup->listTick) shown.push_back(tick->ActiveSelf());
        return shown;
    }
    static std::vector<bool> Only(int row) {
        std::vector<bool> shown(8, false);
        shown[static_cast<size_t>(row)] = true;
        return shown;
    }
    bool PopupShown() const { return popup->GetNode().ActiveSelf(); }
    bool HowToShown() { return Engine().Scenes().ActiveRoot()->FindChild("howToPanel")->ActiveSelf(); }

    FirstLanguagePopup* popup = nullptr;
    engine::ui::Text* label = nullptr;
};

}  // namespace

TEST_F(FirstLanguage, RowsFollowTheLanguageNumberingAndAreNamedInTheirOwnLanguage) {
    OpenHome();
    const char* names[] = {"English", "Tiếng Việt", "日本語", "한국어", "中文", "Français", "Deutsch", "العربية"};
    ASSERT_EQ(popup->listButtonItem.size(), 8u);
    ASSERT_EQ(popup->listTick.size(), 8u);
    EXPECT_EQ(popup->listLangOrder.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        engine::Node& row = popup->listButtonItem[i]->GetNode();
        EXPECT_EQ(row.Name(), "listButtonItem_" + std::to_string(i));
        EXPECT_EQ(popup->listTick[i]->Name(), "listTick_" + std::to_string(i));
        EXPECT_EQ(row.FindChild("txtName")->GetComponent<engine::ui::Text>()->text, names[i]);
    }
    // The names are fixed: a change of interface language leaves them as they are.
    L::LanguageControl::ChangeLanguage(L::GERMAN);
    Seconds(0.1);
    EXPECT_EQ(popup->listButtonItem[2]->GetNode().FindChild("txtName")->GetComponent<engine::ui::Text>()->text, "日本語");
}

TEST_F(FirstLanguage, GermanDeviceOpensOnGermanAndConfirmingUntouchedStoresItAgainWithoutRedrawing) {
    device.language = platform::DeviceLanguage::German;
    OpenHome();
    ASSERT_TRUE(PopupShown()) << "shown by the home screen on the first start";
    EXPECT_EQ(Ticks(), Only(6));
    EXPECT_EQ(popup->currentSelected, L::GERMAN);
    EXPECT_EQ(label->text, "Spielen");

    label->text = "stale";  // a redraw would put "Spielen" back
    Tap(popup->btnChange->GetNode());
    EXPECT_EQ(settings->GetInt("language"), L::GERMAN);
    EXPECT_EQ(label->text, "stale") << "the value did not change, so nothing is redrawn";
    Seconds(0.3);
    EXPECT_FALSE(PopupShown());
    EXPECT_TRUE(HowToShown());
}

TEST_F(FirstLanguage, TickingFrenchThenClosingKeepsTheLanguageAndStillOpensTheHowTo) {
    OpenHome();
    EXPECT_EQ(Ticks(), Only(0));
    Tap(popup->listButtonItem[5]->GetNode());
    EXPECT_EQ(Ticks(), Only(5));
    EXPECT_EQ(popup->currentSelected, L::FRENCH);
    EXPECT_EQ(settings->GetInt("language"), L::ENGLISH) << "ticking stores nothing";

    Tap(popup->btnClose->GetNode());
    Seconds(0.3);
    EXPECT_EQ(settings->GetInt("language"), L::ENGLISH);
    EXPECT_EQ(L::LanguageControl::instance->idLanguageList, L::ENGLISH);
    EXPECT_FALSE(PopupShown());
    // First start: the how-to pages alone, without the home view behind them.
    EXPECT_TRUE(HowToShown());
    EXPECT_FALSE(Engine().Scenes().ActiveRoot()->FindChild("mainUI")->ActiveSelf());
    EXPECT_FALSE(DataUseInGame::Data().firstOpenGame);
}

TEST_F(FirstLanguage, ConfirmingArabicRelabelsBeforeTheCardShrinksAway) {
    OpenHome();
    Tap(popup->listButtonItem[7]->GetNode());
    Tap(popup->btnChange->GetNode());
    EXPECT_EQ(settings->GetInt("language"), L::ARABIC);
    EXPECT_EQ(label->text, "العب");
    EXPECT_TRUE(PopupShown()) << "still shrinking";
    EXPECT_LT(popup->nCenter->LocalScale().x, 1.0f);
    Seconds(0.3);
    EXPECT_FALSE(PopupShown());
    EXPECT_TRUE(HowToShown());
}

TEST_F(FirstLanguage, ASecondCloseWhileItShrinksOpensTheHowToOnce) {
    OpenHome();
    popup->Change();
    popup->Close();
    Seconds(0.3);
    // A second ShowHowTo after the first start would bring the home view and the dimmer back.
    EXPECT_TRUE(HowToShown());
    EXPECT_FALSE(Engine().Scenes().ActiveRoot()->FindChild("imgGray")->ActiveSelf());
    EXPECT_FALSE(Engine().Scenes().ActiveRoot()->FindChild("mainUI")->ActiveSelf());
}

TEST_F(FirstLanguage, ARestartAfterClosingInAnyWayDoesNotShowThePickerAgain) {
    for (const bool confirm : {false, true}) {
        FillTable();
        storage.files.clear();
        OpenHome();
        ASSERT_TRUE(PopupShown());
        Tap((confirm ? popup->btnChange : popup->btnClose)->GetNode());
        Seconds(0.3);
        engine_.reset();  // the app exits; the store is written

        FillTable();
        OpenHome();
        EXPECT_FALSE(PopupShown()) << (confirm ? "confirmed" : "closed");
        EXPECT_FALSE(HowToShown());
        engine_.reset();
    }
}
