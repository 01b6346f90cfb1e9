/*
 * Prepares a turn so that tests can begin from a live GameManager. The constructor only writes
 * content files; StartTurn stores settings, starts the engine, loads the services and then
 * GameScene, and UntilPlay steps frames through the intro. A test that wants other content must
 * write it before StartTurn, because that is where the content is loaded. The chosen deck and
 * length reach the scene through statics of DataUseInGame.
 */
#pragma once
// A turn scene with the real layout, its services, and a small deck in the content.

#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/DataUseInGame.h"
#include "game/language/LanguageControl.h"
#include "game/play/FinishPanel.h"
#include "game/play/GameManager.h"
#include "game/play/GameScene.h"
#include "game/shell/SoundManager.h"
#include "game/shell/VibrationManager.h"
#include "support/GameFixture.h"
#include "support/ProcessState.h"

namespace testsupport {

class TurnFixture : public GameFixture {
protected:
    /// Play starts 6.25 s after the intro; the scene loads one frame after the request.
    static constexpr double INTRO_SECONDS = 6.25;

    TurnFixture() {
        ResetProcessState();
        WriteAsset("content/Word.json", R"([{"topic":"Trio","word":["Ant","Bee","Cat"],"description":"d"}])");
        WriteAsset("content/Fact.json", R"([{"id":1,"topic":"t","fact":"Bees dance."}])");
        WriteAsset("content/Punishment.json", R"([{"id":1,"punishment":"Sing a song."}])");
        // The German texts differ from the English ones, so a check on Ameise or Richtig also
        // proves that the text was translated. The other languages hold fillers.
        WriteAsset("content/Language.json", "[" + Row("w_ant", "Ant", "Ameise") + "," + Row("w_bee", "Bee", "Biene") + "," +
                                                Row("w_cat", "Cat", "Katze") + "," + Row("ui_correct", "Correct", "Richtig") + "," +
                                                Row("ui_incorrect", "Incorrect", "Falsch") + "," +
                                                Row("ui_pof", "place on forehead", "an die Stirn") + "," +
                                                Row("ui_go", "go", "los") + "," + Row("f1", "Bees dance.", "Bienen tanzen.") + "," +
                                                Row("p1", "Sing a song.", "Sing ein Lied.") + "]");
    }
    // Joins its arguments into JSON without escaping, so they must hold no quotes or backslashes.
    // Row("w_ant", "Ant", "Ameise") ends in "German":"Ameise"}.
    static std::string Row(const std::string& id, const std::string& en, const std::string& de) {
        return R"({"ID":")" + id + R"(","English":")" + en +
               R"(","Chinese":"z","Vietnamese":"v","Arabic":"a","Korean":"k","Japanese":"j","French":"f","German":")" + de +
               "\"}";
    }
    /// Loads the content and starts a turn of the deck with the given length, in German.
    game::play::GameManager& StartTurn(int playSeconds, const std::string& topic = "Trio",
                                       const std::string& storedSettings = R"({"language":7})") {
        StoreSettings(storedSettings);
        StartEngine();
        LoadScene("Services", [](engine::Node& root) {
            root.AddComponent<game::content::DataUseInGame>();
            root.CreateChild("LanguageControl").AddComponent<game::language::LanguageControl>();
            root.CreateChild("SoundManager").AddComponent<game::shell::SoundManager>();
            root.CreateChild("VibrationManager").AddComponent<game::shell::VibrationManager>();
        });
        game::content::DataUseInGame::instance->LoadData();
        engine::Node& services = *Engine().Scenes().ActiveRoot();
        // These three must outlive the switch to GameScene. The names have to match the children
        // created above, since the result of FindChild is dereferenced.
        for (const char* name : {"LanguageControl", "SoundManager", "VibrationManager"}) {
            Engine().Scenes().DontDestroyOnLoad(*services.FindChild(name));
        }
        // Set before the scene loads, so that its start finds the deck and the length.
        game::content::DataUseInGame::currentTopic = topic;
        game::content::DataUseInGame::playTime = playSeconds;
        Engine().Scenes().Register("GameScene", game::play::GameScene::Build);
        Engine().Scenes().LoadScene("GameScene");
        Frames(2);  // the switch, then the controller's start (which begins the intro)
        turnStart = engine::Time::Now();
        return *game::play::GameManager::instance;
    }
    /// Runs until play has begun.
    void UntilPlay() {
        while (!game::play::GameManager::instance->canPlay && engine::Time::Now() - turnStart < 10) Frames(1);
    }
    // Goes through the static instance, so after a reload it reads the new turn's manager.
    std::string Status() { return game::play::GameManager::instance->txtStatus->text; }
    int Count(const std::vector<std::string>& list, const std::string& item) {
        return static_cast<int>(std::count(list.begin(), list.end(), item));
    }
    // Engine time as the intro starts. UntilPlay gives up 10 s after it, so a turn that never
    // begins fails a check instead of looping for ever.
    double turnStart = 0;
};

}  // namespace testsupport
