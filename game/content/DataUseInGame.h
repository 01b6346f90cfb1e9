#pragma once
// The data store: the saved record, the process-wide values that carry choices between scenes, and
// the loading of the content files.

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>

#include "GameData.h"
#include "engine/Instance.h"
#include "game/content/LocalizeLanguage.h"

namespace engine {
class SettingsStore;
}

namespace game::content {

class DataUseInGame : public engine::Instance<DataUseInGame, engine::InstanceRule::NewestReplaces> {
public:
    /// Settings key of the saved record.
    static constexpr const char* GAMEDATA_KEY = "gamedata";
    /// Prefix of the key under which an unreadable saved record is kept (followed by the time).
    static constexpr const char* GAMEDATA_BACKUP_PREFIX = "gamedata_unreadable_";

    /// The record; empty until LoadData ran.
    static inline std::optional<GameData> gameData;
    static inline int32_t playTime = 0;  ///< seconds of the chosen turn
    static inline std::string currentTopic;
    static inline bool fromGameplay = false;
    /// Target-language codes of the on-line translation, one per Language value.
    static const std::map<language::Language, std::string>& LangDict();

    /// The localisation table the loader fills (the shared table unless a scene sets another).
    language::LocalizeLanguage* languageScript = &language::LocalizeLanguage::Shared();

    /// The start-up load: the stored record, then the five content files, then the language fill.
    void LoadData();
    /// Writes the record under "gamedata" and has the store write it to disk at the end of the frame.
    static void SaveData();

    /// customID at this value means no id is left for a new deck (ids run from 1 to one below it).
    static constexpr int32_t CUSTOM_ID_NONE_LEFT = std::numeric_limits<int32_t>::max();
    /// The id for a new custom deck, above every stored deck's id, with customID moved past it; none
    /// when the ids are used up.
    static std::optional<int32_t> TakeCustomID();
    /// Whether TakeCustomID would give an id.
    static bool CanTakeCustomID();
    /// Key of the first language row whose English text equals word exactly, or "".
    static std::string GetIDWord(const std::string& word);
    /// Text of the packaged resource, or "" (logged) when there is none.
    static std::string LoadFileData(const std::string& path);
    /// Fills the localisation table from the record's language rows.
    void LoadLanguage();

    /// The record, made fresh when nothing was loaded yet (tests and scenes started on their own).
    static GameData& Data();

private:
    /// Keeps a stored record text that could not be read whole under a backup key (flushed at
    /// once) and returns the key; a text already kept returns its earlier key.
    static std::string KeepUnreadableRecord(engine::SettingsStore& store, const std::string& text);
    /// After a load: customID above every deck's id, and every deck's id unique and at least 1.
    static void CheckCustomIds(GameData& data);
    /// customID raised above every deck's id (at least 1), at most CUSTOM_ID_NONE_LEFT.
    static int32_t FirstFreeCustomID(const GameData& data);

    /// English text -> ID of its first row, for GetIDWord; rebuilt when the rows change shape.
    static const std::string* LookUpId(const std::string& word);
    static inline uint64_t rowsGeneration_ = 0;

protected:
    void OnApplicationFocus(bool hasFocus) override;
};

}  // namespace game::content
