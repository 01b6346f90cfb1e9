#include "DataUseInGame.h"

#include <unordered_map>

#include "GameDataJson.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "game/util/JsonHelper.h"

namespace game::content {

DataUseInGame* DataUseInGame::instance = nullptr;

namespace {

engine::SettingsStore* Store() { return engine::Engine::Exists() ? engine::Engine::Get().Settings() : nullptr; }

template <class T>
std::vector<T> LoadList(const char* resource) {
    // A list that fails to load is an empty list everywhere after it.
    auto list = util::JsonHelper::GetJsonList<T>(DataUseInGame::LoadFileData(resource));
    return list ? std::move(*list) : std::vector<T>{};
}

}  // namespace

const std::map<language::Language, std::string>& DataUseInGame::LangDict() {
    using L = language::Language;
    static const std::map<L, std::string> codes{
        {L::VIETNAMESE, "vi"}, {L::CHINESE, "zh-CN"}, {L::ENGLISH, "en"}, {L::ARABIC, "ar"}, {L::KOREAN, "ko"},
        {L::JAPANESE, "ja"},   {L::FRENCH, "fr"},     {L::GERMAN, "de"},  {L::HINDI, "hi"},  {L::NONE, "auto"},
    };
    return codes;
}

void DataUseInGame::Awake() {
    if (instance && instance != this) engine::Node::Destroy(&instance->GetNode());
    instance = this;
}

void DataUseInGame::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void DataUseInGame::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) SaveData();
}

GameData& DataUseInGame::Data() {
    if (!gameData) gameData.emplace();
    return *gameData;
}

void DataUseInGame::LoadData() {
    engine::SettingsStore* store = Store();
    const std::string stored = store ? store->GetString(GAMEDATA_KEY, "") : "";
    GameData data;
    if (!stored.empty()) {
        try {
            FromJson(Json::parse(stored), data);
        } catch (const std::exception& error) {
            // Never drop a player's decks without a trace: keep the text it could not read.
            data = GameData{};
            const int64_t now = engine::Engine::Get().Services().clock
                                    ? engine::Engine::Get().Services().clock->UnixSeconds()
                                    : 0;
            const std::string backupKey = GAMEDATA_BACKUP_PREFIX + std::to_string(now);
            store->SetString(backupKey, stored);
            store->Flush();
            engine::Log::Error(std::string("Saved game data could not be read (") + error.what() +
                               "); kept it under \"" + backupKey + "\" and started a new record");
        }
    }
    data.listWordData = LoadList<WordData>("Word");
    data.listFact = LoadList<FactData>("Fact");
    data.listPunishment = LoadList<PunishmentData>("Punishment");
    data.listDataLang = LoadList<LanguageDatas>("Language");
    data.listHintData = LoadList<HintData>("Hint");
    gameData = std::move(data);
    ++rowsGeneration_;
    if (languageScript && !languageScript->listLanguage.empty() && languageScript->listLanguage[0].listInfo.empty()) {
        LoadLanguage();
    }
}

void DataUseInGame::SaveData() {
    engine::SettingsStore* store = Store();
    if (!store || !gameData) return;
    store->SetString(GAMEDATA_KEY, ToJson(*gameData).dump());
}

const std::string* DataUseInGame::LookUpId(const std::string& word) {
    static std::unordered_map<std::string, size_t> firstRow;
    static const LanguageDatas* indexedData = nullptr;
    static size_t indexedSize = 0;
    static uint64_t indexedGeneration = 0;
    const auto& rows = gameData->listDataLang;
    if (indexedData != rows.data() || indexedSize != rows.size() || indexedGeneration != rowsGeneration_) {
        firstRow.clear();
        for (size_t i = 0; i < rows.size(); ++i) firstRow.emplace(rows[i].English, i);  // the first row wins
        indexedData = rows.data();
        indexedSize = rows.size();
        indexedGeneration = rowsGeneration_;
    }
    const auto found = firstRow.find(word);
    if (found == firstRow.end()) return nullptr;
    // Rows edited in place since the index was built: fall back to the walk in file order.
    if (rows[found->second].English != word) return nullptr;
    return &rows[found->second].ID;
}

std::string DataUseInGame::GetIDWord(const std::string& word) {
    if (!gameData) return "";
    if (const std::string* id = LookUpId(word)) return *id;
    for (const auto& row : gameData->listDataLang) {
        if (row.English == word) return row.ID;
    }
    return "";
}

std::string DataUseInGame::LoadFileData(const std::string& path) {
    platform::IResources* resources =
        engine::Engine::Exists() ? engine::Engine::Get().Services().resources : nullptr;
    std::optional<std::string> text = resources ? resources->LoadText(path) : std::nullopt;
    if (!text) {
        engine::Log::Error("File " + path + " not found");
        return "";
    }
    engine::Log::Info("pPath : " + path);
    return *text;
}

void DataUseInGame::LoadLanguage() {
    if (!languageScript) return;
    using namespace language;
    for (auto& block : languageScript->listLanguage) block.listInfo.clear();
    for (const auto& row : Data().listDataLang) {
        for (auto& block : languageScript->listLanguage) {
            const std::string* column = nullptr;
            switch (block.typeLanguage) {
                case ENGLISH: column = &row.English; break;
                case CHINESE: column = &row.Chinese; break;
                case VIETNAMESE: column = &row.Vietnamese; break;
                case ARABIC: column = &row.Arabic; break;
                case KOREAN: column = &row.Korean; break;
                case JAPANESE: column = &row.Japanese; break;
                case FRENCH: column = &row.French; break;
                case GERMAN: column = &row.German; break;
                default: break;
            }
            if (column) block.listInfo.push_back(InfoLanguage{row.ID, *column});
        }
    }
}

}  // namespace game::content
