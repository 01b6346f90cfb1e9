#include <gtest/gtest.h>

#include "game/content/DataUseInGame.h"
#include "game/content/GameDataJson.h"
#include "support/GameFixture.h"
#include "support/ProcessState.h"

using game::content::DataUseInGame;
using game::content::GameData;

namespace {

class SavedGame : public testsupport::GameFixture {
protected:
    SavedGame() {
        testsupport::ResetProcessState();
        WriteAsset("content/Word.json", R"([{"topic":"Animals","word":["Cat","Dog"],"description":"Pets"}])");
        WriteAsset("content/Fact.json", R"([{"id":1,"topic":"t","fact":"A fact."}])");
        WriteAsset("content/Punishment.json", R"([{"id":1,"punishment":"Sing."}])");
        WriteAsset("content/Language.json",
                   R"([{"ID":"w_cat","English":"Cat","Chinese":"猫","Vietnamese":"Mèo","Arabic":"قطة","Korean":"고양이","Japanese":"ネコ","French":"Chat","German":"Katze"}])");
        WriteAsset("content/Hint.json", R"([{"id":1,"word":"Cat","hint":"Says meow."}])");
    }
    DataUseInGame& StartWithStore() {
        StartEngine();
        DataUseInGame* store = nullptr;
        LoadScene("S", [&](engine::Node& root) { store = &root.CreateChild("DataUseInGame").AddComponent<DataUseInGame>(); });
        return *store;
    }
    std::string StoredGameData() { return settings->GetString("gamedata", ""); }
};

}  // namespace

TEST_F(SavedGame, FirstStartHasTheDefaultsAndTheFirstSaveWritesEveryFieldInOrder) {
    auto& store = StartWithStore();
    store.LoadData();
    const GameData& data = *DataUseInGame::gameData;
    EXPECT_TRUE(data.firstOpenGame);
    EXPECT_EQ(data.customID, 1);
    EXPECT_EQ(data.playTimeCount, 0);
    EXPECT_TRUE(data.listFavoriteCard.empty());
    EXPECT_TRUE(data.listCustomData.empty());
    EXPECT_EQ(data.currentLanguage, game::language::Language::ENGLISH);
    EXPECT_FALSE(settings->HasKey("gamedata")) << "nothing saves on load";

    DataUseInGame::gameData->playTimeCount += 1;
    DataUseInGame::SaveData();
    const std::string stored = StoredGameData();
    EXPECT_EQ(stored.rfind(R"({"listWordData":[{"topic":"Animals","word":["Cat","Dog"],"description":"Pets"}],)"
                           R"("firstOpenGame":true,"listFavoriteCard":[],"listCustomData":[],"listFact":[)",
                           0),
              0u)
        << stored;
    const auto json = game::content::Json::parse(stored);
    std::vector<std::string> keys;
    for (const auto& item : json.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"listWordData", "firstOpenGame", "listFavoriteCard", "listCustomData",
                                              "listFact", "listPunishment", "playTimeCount", "rateTime", "isRated",
                                              "isShowed", "customID", "currentLanguage", "defaultLanguage",
                                              "listDataLang", "listHintData"}));
    EXPECT_EQ(json["playTimeCount"], 1);
    EXPECT_EQ(json["currentLanguage"], 2);
    EXPECT_EQ(json["rateTime"], "");
}

TEST_F(SavedGame, MissingKeysKeepDefaultsUnknownKeysAreIgnoredAndStoredContentIsReplaced) {
    StoreSettings(R"({"gamedata":"{\"playTimeCount\":7,\"listFavoriteCard\":[\"Animals\"],\"mystery\":42,)"
                  R"(\"listWordData\":[{\"topic\":\"Old deck\",\"word\":[\"X\"]}],)"
                  R"(\"listCustomData\":[{\"id\":3,\"cardBackground\":2,\"cardIcon\":1,\"cardData\":{\"topic\":\"Mine\",\"word\":[\"a\",\"b\"]}}]}"})");
    auto& store = StartWithStore();
    store.LoadData();
    const GameData& data = *DataUseInGame::gameData;
    EXPECT_EQ(data.playTimeCount, 7);
    EXPECT_EQ(data.listFavoriteCard, (std::vector<std::string>{"Animals"}));
    EXPECT_TRUE(data.firstOpenGame) << "missing key keeps its default";
    EXPECT_EQ(data.customID, 4) << "a missing counter starts past the stored deck's id 3";
    ASSERT_EQ(data.listCustomData.size(), 1u);
    EXPECT_EQ(data.listCustomData[0].cardData.word, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(data.listCustomData[0].cardData.description, "");
    ASSERT_EQ(data.listWordData.size(), 1u);
    EXPECT_EQ(data.listWordData[0].topic, "Animals") << "stored content lists are never read";
}

TEST_F(SavedGame, AnUnreadableRecordIsKeptAsideAndANewOneStarts) {
    const std::string broken = R"({"listCustomData":[{"id":1,"cardData":{"topic":"My precious deck")";
    StoreSettings(nlohmann::json{{"gamedata", broken}}.dump());
    auto& store = StartWithStore();
    store.LoadData();
    EXPECT_TRUE(DataUseInGame::gameData->listCustomData.empty());
    std::string backupKey;
    for (const auto& line : log.lines) {
        if (line.rfind("E Saved game data could not be read", 0) == 0) {
            const auto start = line.find("\"") + 1;
            backupKey = line.substr(start, line.find("\"", start) - start);
        }
    }
    ASSERT_FALSE(backupKey.empty()) << "an error names where the text was kept";
    EXPECT_EQ(settings->GetString(backupKey, ""), broken);
    EXPECT_NE(storage.files["settings.json"].find("My precious deck"), std::string::npos) << "and it reached the disk";
}

TEST_F(SavedGame, LosingFocusSavesTheRecordAsItIsNow) {
    auto& store = StartWithStore();
    store.LoadData();
    DataUseInGame::gameData->listFavoriteCard.push_back("Animals");
    Focus(false);
    const auto json = nlohmann::json::parse(nlohmann::json::parse(storage.files["settings.json"])["gamedata"].get<std::string>());
    EXPECT_EQ(json["listFavoriteCard"], nlohmann::json::array({"Animals"}));
}
