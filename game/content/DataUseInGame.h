#pragma once
// The data store: the saved record, the process-wide values that carry choices between scenes, and
// the loading of the content files.

#include <map>
#include <optional>
#include <string>

#include "GameData.h"
#include "engine/Component.h"
#include "game/language/LocalizeLanguage.h"

namespace game::content {

class DataUseInGame : public engine::Component {
public:
    /// Settings key of the saved record.
    static constexpr const char* GAMEDATA_KEY = "gamedata";
    /// Prefix of the key under which an unreadable saved record is kept (followed by the time).
    static constexpr const char* GAMEDATA_BACKUP_PREFIX = "gamedata_unreadable_";

    /// The newest data store; a new one removes the object of the previous one.
    static DataUseInGame* instance;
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
    /// Writes the record under "gamedata" (the store reaches the disk at its next flush).
    static void SaveData();
    /// Key of the first language row whose English text equals word exactly, or "".
    static std::string GetIDWord(const std::string& word);
    /// Text of the packaged resource, or "" (logged) when there is none.
    static std::string LoadFileData(const std::string& path);
    /// Fills the localisation table from the record's language rows.
    void LoadLanguage();

    /// The record, made fresh when nothing was loaded yet (tests and scenes started on their own).
    static GameData& Data();

private:
    /// English text -> ID of its first row, for GetIDWord; rebuilt when the rows change shape.
    static const std::string* LookUpId(const std::string& word);
    static inline uint64_t rowsGeneration_ = 0;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
};

}  // namespace game::content
