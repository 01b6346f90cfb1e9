#include <gtest/gtest.h>

#include "game/content/DataUseInGame.h"
#include "game/content/JsonHelper.h"
#include "support/GameFixture.h"
#include "support/ProcessState.h"

using game::content::DataUseInGame;
using game::content::LanguageDatas;
using game::content::WordData;
using game::content::JsonHelper;

namespace {

class ContentLoading : public testsupport::GameFixture {
protected:
    ContentLoading() { testsupport::ResetProcessState(); }
    void LoadAll() {
        StartEngine();
        DataUseInGame* store = nullptr;
        LoadScene("S", [&](engine::Node& root) { store = &root.AddComponent<DataUseInGame>(); });
        store->LoadData();
    }
    static std::string Row(const std::string& id, const std::string& english, const std::string& german) {
        return R"({"ID":")" + id + R"(","English":")" + english + R"(","Chinese":"zh-)" + id +
               R"(","Vietnamese":"vi","Arabic":"ar","Korean":"ko","Japanese":"ja","French":"fr","German":")" +
               german + "\"}";
    }
};

}  // namespace

TEST_F(ContentLoading, ArraysMapOntoRecordsInFileOrder) {
    const auto decks = JsonHelper::GetJsonList<WordData>(
        R"([{"topic":"Jobs","word":["Pilot","Baker"],"description":"Work","extra":true}])");
    ASSERT_TRUE(decks);
    ASSERT_EQ(decks->size(), 1u);
    EXPECT_EQ((*decks)[0].word, (std::vector<std::string>{"Pilot", "Baker"}));
    EXPECT_EQ((*decks)[0].description, "Work");

    const auto partial = JsonHelper::GetJsonList<LanguageDatas>(R"([{"ID":"k","English":"Hi"}])");
    ASSERT_TRUE(partial);
    EXPECT_EQ((*partial)[0].German, "") << "a missing column is an empty text";
}

TEST_F(ContentLoading, MissingAndMalformedFilesAreLoggedAndLeaveEmptyLists) {
    WriteAsset("content/Word.json", R"([{"topic":"Jobs","word":["Pilot"]}])");
    WriteAsset("content/Fact.json", R"([{"id":1,"fact":"x"},)");  // malformed
    WriteAsset("content/Language.json", "[" + Row("a", "Pilot", "Pilot") + "]");
    LoadAll();  // Punishment and Hint are missing
    EXPECT_TRUE(log.Has("I pPath : Word"));
    EXPECT_TRUE(log.Has("E FactData"));
    EXPECT_TRUE(log.Has("E File Punishment not found"));
    EXPECT_TRUE(log.Has("E PunishmentData")) << "the empty text fails to parse too";
    EXPECT_TRUE(log.Has("E File Hint not found"));
    const auto& data = *DataUseInGame::gameData;
    EXPECT_EQ(data.listWordData.size(), 1u);
    EXPECT_TRUE(data.listFact.empty());
    EXPECT_TRUE(data.listPunishment.empty());
    EXPECT_TRUE(data.listHintData.empty());
    for (const char* bad : {"", "{}", "[1,2]", "[{\"topic\":\"a\"}"}) {
        EXPECT_FALSE(JsonHelper::GetJsonList<WordData>(bad)) << bad;
    }
}

TEST_F(ContentLoading, GetIdWordTakesTheFirstExactMatch) {
    WriteAsset("content/Language.json",
               "[" + Row("first", "Cat", "Katze") + "," + Row("second", "Cat", "Kater") + "," + Row("upper", "CAT", "KATZE") + "]");
    LoadAll();
    EXPECT_EQ(DataUseInGame::GetIDWord("Cat"), "first");
    EXPECT_EQ(DataUseInGame::GetIDWord("CAT"), "upper");
    EXPECT_EQ(DataUseInGame::GetIDWord("cat"), "");
    EXPECT_EQ(DataUseInGame::GetIDWord(""), "");
}

TEST_F(ContentLoading, TheLanguageFillKeepsRowsAlignedAndAFilledTableIsNotRefilled) {
    WriteAsset("content/Language.json", "[" + Row("k0", "Zero", "Null") + "," + Row("k1", "One", "Eins") + "]");
    LoadAll();
    auto& table = game::language::LocalizeLanguage::Shared();
    ASSERT_EQ(table.listLanguage.size(), 8u);
    const auto& english = table.listLanguage[0];
    EXPECT_EQ(english.typeLanguage, game::language::ENGLISH);
    for (const auto& block : table.listLanguage) {
        ASSERT_EQ(block.listInfo.size(), 2u);
        for (size_t i = 0; i < 2; ++i) EXPECT_EQ(block.listInfo[i].key, english.listInfo[i].key);
    }
    EXPECT_EQ(table.GetStringByKey(game::language::GERMAN, "k1"), "Eins");

    // A later load with other rows leaves the filled table as it is.
    WriteAsset("content/Language.json", "[" + Row("k9", "Nine", "Neun") + "]");
    DataUseInGame::instance->LoadData();
    EXPECT_EQ(table.GetStringByKey(game::language::GERMAN, "k1"), "Eins");
    EXPECT_EQ(table.GetStringByKey(game::language::GERMAN, "k9"), "");
}
