/*
 * Checks how labels get their text from the language service. Each test sets the device language
 * or the stored settings first, then starts an engine with one LanguageControl and one
 * LocalizedLabel, because the language is picked at start. The label looks its key up after a
 * short wait, while ChangeLanguage and SetText act at once. All lookups go to one process-wide
 * table, whose English, French and Korean blocks the fixture replaces with a few known pairs.
 */
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "game/language/LanguageControl.h"
#include "game/language/LocalizedLabel.h"
#include "support/GameFixture.h"
#include "support/ProcessState.h"

using game::language::LanguageControl;
using game::language::LocalizedLabel;
using game::language::LocalizeLanguage;
namespace L = game::language;

namespace {

class Localisation : public testsupport::GameFixture {
protected:
    Localisation() {
        testsupport::ResetProcessState();
        auto& table = LocalizeLanguage::Shared();
        // Hands out a block's own list by reference, so the assignments below replace all its
        // pairs. An id without a block throws, since there would be nothing to refer to.
        auto block = [&](int32_t id) -> auto& {
            for (auto& b : table.listLanguage) {
                if (b.typeLanguage == id) return b.listInfo;
            }
            throw std::logic_error("no block");
        };
        // "only_en" has no French or Korean partner, which shows what a gap in a language does;
        // "dup" appears twice to show which pair a lookup takes.
        block(L::ENGLISH) = {{"play", "Play"}, {"only_en", "Only English"}, {"dup", "first"}, {"dup", "second"}};
        block(L::FRENCH) = {{"play", "Jouer"}};
        block(L::KOREAN) = {{"play", "플레이"}};
    }
    /// A scene with the language service and one label (text placed as "placed").
    LocalizedLabel& Start(const std::string& key, LocalizedLabel::Style style = LocalizedLabel::Style::None) {
        // Stored settings and the device language must be in place before this call; key and style
        // are set while the scene loads, before the label's first lookup.
        StartEngine();
        LocalizedLabel* label = nullptr;
        LoadScene("S", [&](engine::Node& root) {
            root.CreateChild("LanguageControl").AddComponent<LanguageControl>();
            auto& node = root.CreateChild("txtLabel");
            node.AddComponent<engine::ui::Text>().text = "placed";
            label = &node.AddComponent<LocalizedLabel>();
            label->idString = key;
            label->style = style;
        });
        return *label;
    }
    std::string Shown(LocalizedLabel& label) { return label.GetNode().GetComponent<engine::ui::Text>()->text; }
};

}  // namespace

TEST_F(Localisation, FirstStartMapsTheDeviceLanguageAndAStoredValueIsTakenAsIs) {
    using D = platform::DeviceLanguage;
    // Plain Chinese gives 5, but the Simplified and Traditional values give 1, the same as a
    // device language without a block of its own.
    const std::pair<D, int32_t> table[] = {
        {D::Arabic, 8}, {D::Chinese, 5},  {D::French, 6},           {D::German, 7},
        {D::Japanese, 3}, {D::Korean, 4}, {D::Vietnamese, 2},        {D::English, 1},
        {D::ChineseSimplified, 1}, {D::ChineseTraditional, 1}, {D::Hindi, 1}, {D::Portuguese, 1}, {D::Unknown, 1},
    };
    for (const auto& [device, expected] : table) EXPECT_EQ(LanguageControl::MapDeviceLanguage(device), expected);

    device.language = D::Korean;
    auto& label = Start("play");
    // The mapped value is already stored when the start is over, before the label has drawn
    // anything.
    EXPECT_EQ(settings->GetInt("language", -1), 4);
    Seconds(0.1);
    EXPECT_EQ(Shown(label), "플레이");
}

TEST_F(Localisation, StoredZeroGivesEmptyLookupsAndLabelsKeepTheirText) {
    // A stored 0 counts as a choice: the French of the device is not consulted, and no lookup
    // finds a text.
    StoreSettings(R"({"language":0})");
    device.language = platform::DeviceLanguage::French;
    auto& label = Start("play");
    EXPECT_EQ(LanguageControl::instance->idLanguageList, 0);
    EXPECT_EQ(LanguageControl::instance->GetStringByKey("play"), "");
    Seconds(0.1);
    EXPECT_EQ(Shown(label), "placed");
}

TEST_F(Localisation, LabelWaitsTwentyMillisecondsOfRealTimeAndIsDroppedWhenHiddenFirst) {
    StoreSettings(R"({"language":1})");
    auto& label = Start("play");
    EXPECT_EQ(Shown(label), "placed");
    Frames(1);  // 16.7 ms
    EXPECT_EQ(Shown(label), "placed");
    // The second frame brings the wait to about 33 ms, past the 20 ms limit.
    Frames(1);
    EXPECT_EQ(Shown(label), "Play");

    label.GetNode().GetComponent<engine::ui::Text>()->text = "placed";
    engine::Time::SetTimeScale(0.0f);  // paused game time does not hold the label back
    label.GetNode().SetActive(false);
    label.GetNode().SetActive(true);
    // Hidden again before a frame has run, so the wait begun by the showing above must not write
    // its text during the next 0.1 s.
    label.GetNode().SetActive(false);
    Seconds(0.1);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(Shown(label), "placed") << "hidden before its wait ended";
    label.GetNode().SetActive(true);
    Seconds(0.1);
    EXPECT_EQ(Shown(label), "Play");
}

TEST_F(Localisation, StylesApplyOnlyToFoundTextsAndTheFirstPairOfAKeyWins) {
    StoreSettings(R"({"language":1})");
    auto& upper = Start("play", LocalizedLabel::Style::UpperCase);
    Seconds(0.1);
    EXPECT_EQ(Shown(upper), "PLAY");
    upper.idString = "missing";
    upper.GetNode().GetComponent<engine::ui::Text>()->text = "placed";
    // A direct call needs no wait, so the result can be checked without running a frame.
    upper.SetText();
    EXPECT_EQ(Shown(upper), "placed") << "no text: the placed one stays, without the style";
    EXPECT_EQ(LanguageControl::instance->GetStringByKey("dup"), "first");
    upper.style = LocalizedLabel::Style::LowerCase;
    upper.idString = "only_en";
    upper.SetText();
    EXPECT_EQ(Shown(upper), "only english");
}

TEST_F(Localisation, RefreshRedrawsOnlyOnAChangeAndNeverFallsBackToEnglish) {
    StoreSettings(R"({"language":1})");
    auto& label = Start("play");
    Seconds(0.1);
    auto& other = Engine().Scenes().ActiveRoot()->CreateChild("txtOther");
    other.AddComponent<engine::ui::Text>().text = "placed";
    auto& onlyEnglish = other.AddComponent<LocalizedLabel>();
    onlyEnglish.idString = "only_en";
    Seconds(0.1);
    EXPECT_EQ(LanguageControl::instance->listLabel.size(), 2u);

    // A text the service would never write works as a marker: it survives only if the label is not
    // redrawn.
    label.GetNode().GetComponent<engine::ui::Text>()->text = "changed by hand";
    LanguageControl::instance->RefreshInfoLanguage();  // same language: nothing redrawn
    EXPECT_EQ(Shown(label), "changed by hand");

    LanguageControl::ChangeLanguage(L::FRENCH);
    EXPECT_EQ(settings->GetInt("language", -1), L::FRENCH);
    EXPECT_EQ(Shown(label), "Jouer");
    EXPECT_EQ(onlyEnglish.GetNode().GetComponent<engine::ui::Text>()->text, "Only English")
        << "no French text: the English one stays on screen, and no lookup falls back";
    EXPECT_EQ(LanguageControl::instance->GetStringByKey("only_en"), "");

    // The label has to leave listLabel together with its node, or the next language change would
    // still reach it. The frame lets the destruction finish before the count is taken.
    engine::Node::Destroy(&other);
    Frames(1);
    LanguageControl::ChangeLanguage(L::KOREAN);
    EXPECT_EQ(LanguageControl::instance->listLabel.size(), 1u);
    EXPECT_EQ(Shown(label), "플레이");
}
