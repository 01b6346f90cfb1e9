/*
 * Writes a small content set and drives a complete duo game on it. The constructor writes the
 * assets, and StartDuo later starts the engine, builds the services and loads the duo scene, so a
 * test that wants other content must write it between the two. The helpers for the halves and the
 * results look up the current BonusManager at each call and therefore follow the game into a new
 * scene, while a reference kept by a test does not. Answers travel as pointer events aimed at a
 * button's centre, and nothing moves on until frames are run.
 */
#pragma once
// A duo scene with the real layout and services, small decks with hints in the content, and helpers
// that answer on either half through the real input path.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/content/DataUseInGame.h"
#include "game/widgets/JustButton.h"
#include "game/language/LanguageControl.h"
#include "game/play/BonusManager.h"
#include "game/play/FinishBonus.h"
#include "game/play/GameScene.h"
#include "game/play/GameSceneBonus.h"
#include "game/play/HalfContentController.h"
#include "game/services/ConfigIdsAds.h"
#include "game/shell/SoundManager.h"
#include "game/shell/VibrationManager.h"
#include "support/GameFixture.h"
#include "support/ProcessState.h"

namespace testsupport {

using game::play::BonusManager;
using game::play::HalfContentController;

class DuoFixture : public GameFixture {
protected:
    /// The countdown: 3, 2, 1 a second each, then "go" grows, shrinks and rises (0.5 + 0.5 + 0.25 s).
    static constexpr double COUNTDOWN_SECONDS = 4.25;

    // One word becomes two language rows, one for the word and one for its hint, plus a hint entry
    // that is tied to the word by its English text.
    struct Word {
        const char* english;
        const char* german;
        const char* hint;
    };

    DuoFixture() {
        // The ad unit ids, the topic and the play time are statics that outlive a single test in
        // the process, so shared state is reset before this fixture puts in its own values.
        ResetProcessState();
        // The ad policy's quiet times run on the device clock: let it move with the frames.
        clock.followFrames = true;
        game::services::ConfigIdsAds::RewardedAdUnitId = "rewarded";
        game::services::ConfigIdsAds::InterstitialAdUnitId = "interstitial";
        // "Mouse" and "Computer mouse" are both "Maus" in German.
        const std::vector<Word> words = {
            {"Ant", "Ameise", "Tiny and strong."},      {"Bee", "Biene", "Makes honey."},
            {"Cat", "Katze", "Purrs on your lap."},     {"Dog", "Hund", "Fetches sticks."},
            {"Eel", "Aal", "Long and slippery."},       {"Fox", "Fuchs", "Red and clever."},
            {"Mouse", "Maus", "Squeaks at cheese."},    {"Computer mouse", "Maus", "Clicks on a desk."},
        };
        // Each language row ends with a comma because the ui rows below always follow and close
        // the array. The hints have no such tail, so their comma goes in front of every entry but
        // the first.
        std::string language = "[";
        std::string hints = "[";
        int id = 0;
        for (const Word& w : words) {
            language += Row("w" + std::to_string(id), w.english, w.german) + ",";
            language += Row("h" + std::to_string(id), w.hint, std::string("DE ") + w.hint) + ",";
            hints += std::string(id ? "," : "") + R"({"id":)" + std::to_string(id + 1) + R"(,"word":")" + w.english +
                     R"(","hint":")" + w.hint + "\"}";
            ++id;
        }
        language += Row("ui_correct", "Correct", "Richtig") + "," + Row("ui_incorrect", "Incorrect", "Falsch") + "," +
                    Row("ui_go", "go", "los") + "," + Row("ui_player_1", "Player 1", "Spieler 1") + "," +
                    Row("ui_player_2", "Player 2", "Spieler 2") + "]";
        WriteAsset("content/Language.json", language);
        WriteAsset("content/Hint.json", hints + "]");
        // The decks differ in size because the number of questions depends on it. Mice and Same
        // hold words that share a German text; Same lists two words twice each, so all its options
        // read alike.
        WriteAsset("content/Word.json", R"([)"
                                        R"({"topic":"Zoo","word":["Ant","Bee","Cat","Dog","Eel","Fox"],"description":"d"},)"
                                        R"({"topic":"Four","word":["Ant","Bee","Cat","Dog"],"description":"d"},)"
                                        R"({"topic":"Trio","word":["Ant","Bee","Cat"],"description":"d"},)"
                                        R"({"topic":"Pair","word":["Ant","Bee"],"description":"d"},)"
                                        R"({"topic":"Solo","word":["Ant"],"description":"d"},)"
                                        R"({"topic":"Mice","word":["Mouse","Computer mouse","Ant","Bee"],"description":"d"},)"
                                        R"({"topic":"Same","word":["Mouse","Computer mouse","Mouse","Computer mouse"],"description":"d"}])");
        WriteAsset("content/Fact.json", R"([{"id":1,"topic":"t","fact":"f"}])");
        WriteAsset("content/Punishment.json", R"([{"id":1,"punishment":"p"}])");
    }
    // The arguments go into the JSON as they are, so they must not contain quotes or backslashes.
    // The columns other than English and German get one letter each, which makes a text in the
    // wrong language easy to spot.
    static std::string Row(const std::string& id, const std::string& en, const std::string& de) {
        return R"({"ID":")" + id + R"(","English":")" + en +
               R"(","Chinese":"z","Vietnamese":"v","Arabic":"a","Korean":"k","Japanese":"j","French":"f","German":")" + de +
               "\"}";
    }

    /// Loads the content and starts a duo game of the deck with the given length, in German.
    game::play::BonusManager& StartDuo(int playSeconds, const std::string& topic = "Zoo") {
        // The settings must be stored before the engine starts, so that the services find the
        // language when they come up.
        StoreSettings(R"({"language":7})");
        StartEngine();
        LoadScene("Services", [](engine::Node& root) {
            root.AddComponent<game::content::DataUseInGame>();
            root.CreateChild("LanguageControl").AddComponent<game::language::LanguageControl>();
            root.CreateChild("AdsController").AddComponent<game::ads::AdsController>();
            root.CreateChild("SoundManager").AddComponent<game::shell::SoundManager>();
            root.CreateChild("VibrationManager").AddComponent<game::shell::VibrationManager>();
        });
        game::content::DataUseInGame::instance->LoadData();
        engine::Node& services = *Engine().Scenes().ActiveRoot();
        // Loading the duo scene replaces this one, so the four services are moved out of it first.
        // The names must match the children created above, because the result of FindChild is
        // dereferenced without a check.
        for (const char* name : {"LanguageControl", "AdsController", "SoundManager", "VibrationManager"}) {
            Engine().Scenes().DontDestroyOnLoad(*services.FindChild(name));
        }
        // Topic and length are handed over through statics and must be set before the scene is
        // loaded. The topic is not checked here, so a test can ask for a deck that does not exist.
        game::content::DataUseInGame::currentTopic = topic;
        game::content::DataUseInGame::playTime = playSeconds;
        Engine().Scenes().Register("GameSceneBonus", game::play::GameSceneBonus::Build);
        Engine().Scenes().Register("GameScene", game::play::GameScene::Build);
        // An empty scene is enough for tests that only look at which scene is active.
        Engine().Scenes().Register("HomeScene", [](engine::Node&) {});
        Engine().Scenes().LoadScene("GameSceneBonus");
        Frames(2);  // the switch, then the manager's start (which begins the countdown)
        return Manager();
    }
    static game::play::BonusManager& Manager() { return *game::play::BonusManager::instance; }
    // Players count from 1 and the list from 0, so player 2 is element 1. A number other than 1 or
    // 2 makes at() throw instead of reading past a list of two.
    game::play::HalfContentController& Half(int player) { return *Manager().listHalfContent.at(static_cast<size_t>(player - 1)); }
    bool Playing() { return Manager().playGround->ActiveInHierarchy(); }
    /// Runs until the first question is on screen.
    void UntilPlay() {
        // Gives up after ten seconds of engine time without reporting a failure, so a test that
        // depends on play having begun should assert Playing() itself.
        const double start = engine::Time::Now();
        while (!Playing() && engine::Time::Now() - start < 10) Frames(1);
    }
    std::vector<std::string> Options(int player) {
        std::vector<std::string> texts;
        for (auto* text : Half(player).listText) texts.push_back(text->text);
        return texts;
    }
    /// The button of the player's half showing the answer (or, when right is false, another text).
    engine::Node& Option(int player, bool right) {
        auto& half = Half(player);
        // Compares the shown text and returns the first match. When several buttons read like the
        // answer, each of them counts as right and none can be found as wrong.
        for (size_t i = 0; i < half.listText.size(); ++i) {
            if ((half.listText[i]->text == Manager().currentAnswer) == right) return half.listButton[i]->GetNode();
        }
        // Records the failure but still returns a button, because the function has to hand back a
        // valid reference and the test runs on.
        ADD_FAILURE() << "no " << (right ? "right" : "wrong") << " option on half " << player;
        return half.listButton[0]->GetNode();
    }
    /// One finger on each node, all down in one frame and up in the next.
    void Touch(const std::vector<engine::Node*>& nodes) {
        // Finger ids start at 1 and follow the order of the nodes. No frame runs between the
        // presses, so the game sees them all in the same one; the releases must use the same ids.
        for (size_t i = 0; i < nodes.size(); ++i) Finger(platform::InputEvent::Type::PointerDown, *nodes[i], static_cast<int>(i) + 1);
        Frames(1);
        for (size_t i = 0; i < nodes.size(); ++i) Finger(platform::InputEvent::Type::PointerUp, *nodes[i], static_cast<int>(i) + 1);
        Frames(1);
    }
    void Finger(platform::InputEvent::Type type, const engine::Node& node, int id) {
        // The centre comes from the rectangle on the screen, so the same code works for the turned
        // half. A rectangle at 100, 200 that is 40 by 20 is touched at 120, 210.
        const platform::RectF r = node.ScreenRect();
        platform::InputEvent e;
        e.type = type;
        e.position = {r.x + r.w / 2, r.y + r.h / 2};
        e.pointerId = id;
        Engine().HandleEvent(e);
    }
    /// Both players answer (right or wrong) in the same frame; then the answers are resolved and
    /// the flashes, which cover the halves, are gone.
    void AnswerBoth(bool oneRight, bool twoRight) {
        // Both buttons are looked up before either is pressed, so they belong to the same
        // question.
        Touch({&Option(1, oneRight), &Option(2, twoRight)});
        Seconds(BonusManager::ANSWER_DELAY_SECONDS + HalfContentController::STATUS_SECONDS + 0.05);
    }
    int HeavyVibrations() const {
        int heavy = 0;
        // The call is tested first, so timings and amplitudes are read only for a one-shot. Each
        // match adds 1: heavy means 60 long at strength 200.
        for (const auto& r : haptics.requests) heavy += r.call == "oneshot" && r.timings[0] == 60 && r.amplitudes[0] == 200;
        return heavy;
    }
    int Count(const std::vector<std::string>& list, const std::string& item) const {
        return static_cast<int>(std::count(list.begin(), list.end(), item));
    }
    int LogCount(const std::string& prefix) const {
        // rfind with position 0 can match only at the start of the line, which makes this a prefix
        // test. "List before" counts the line "I List before remove: 6".
        return static_cast<int>(std::count_if(log.lines.begin(), log.lines.end(),
                                              [&](const std::string& l) { return l.rfind("I " + prefix, 0) == 0; }));
    }
    game::play::FinishBonus& Results() { return *Manager().finishPanel; }
    bool ResultsShown() { return Results().GetNode().ActiveInHierarchy(); }
};

}  // namespace testsupport
