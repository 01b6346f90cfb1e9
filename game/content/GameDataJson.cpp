#include "GameDataJson.h"

namespace game::content {
namespace {

void RequireObject(const Json& json, const char* record) {
    if (!json.is_object()) throw RecordShapeError(record);
}

void Read(const Json& json, const char* key, std::string& field) {
    const auto it = json.find(key);
    if (it != json.end() && it->is_string()) field = it->get<std::string>();
}

void Read(const Json& json, const char* key, int32_t& field) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_number()) return;
    field = it->is_number_float() ? static_cast<int32_t>(it->get<double>()) : it->get<int32_t>();
}

void Read(const Json& json, const char* key, bool& field) {
    const auto it = json.find(key);
    if (it != json.end() && it->is_boolean()) field = it->get<bool>();
}

void Read(const Json& json, const char* key, language::Language& field) {
    int32_t raw = static_cast<int32_t>(field);
    Read(json, key, raw);
    field = static_cast<language::Language>(raw);
}

void Read(const Json& json, const char* key, std::vector<std::string>& field) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_array()) return;
    field.clear();
    for (const auto& item : *it) field.push_back(item.is_string() ? item.get<std::string>() : std::string());
}

template <class T>
void Read(const Json& json, const char* key, std::vector<T>& field) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_array()) return;
    field.clear();
    for (const auto& item : *it) {
        T value;
        FromJson(item, value);
        field.push_back(std::move(value));
    }
}

template <class T>
Json List(const std::vector<T>& items) {
    Json array = Json::array();
    for (const auto& item : items) array.push_back(ToJson(item));
    return array;
}

}  // namespace

template <>
const char* RecordName<WordData>() { return "WordData"; }
template <>
const char* RecordName<FactData>() { return "FactData"; }
template <>
const char* RecordName<PunishmentData>() { return "PunishmentData"; }
template <>
const char* RecordName<HintData>() { return "HintData"; }
template <>
const char* RecordName<LanguageDatas>() { return "LanguageDatas"; }
template <>
const char* RecordName<CustomCardData>() { return "CustomCardData"; }
template <>
const char* RecordName<GameData>() { return "GameData"; }

Json ToJson(const WordData& v) {
    Json j;
    j["topic"] = v.topic;
    j["word"] = v.word;
    j["description"] = v.description;
    return j;
}

Json ToJson(const CustomCardData& v) {
    Json j;
    j["id"] = v.id;
    j["cardBackground"] = v.cardBackground;
    j["cardIcon"] = v.cardIcon;
    j["cardData"] = ToJson(v.cardData);
    return j;
}

Json ToJson(const FactData& v) {
    Json j;
    j["id"] = v.id;
    j["topic"] = v.topic;
    j["fact"] = v.fact;
    return j;
}

Json ToJson(const PunishmentData& v) {
    Json j;
    j["id"] = v.id;
    j["punishment"] = v.punishment;
    return j;
}

Json ToJson(const HintData& v) {
    Json j;
    j["id"] = v.id;
    j["word"] = v.word;
    j["hint"] = v.hint;
    return j;
}

Json ToJson(const LanguageDatas& v) {
    Json j;
    j["ID"] = v.ID;
    j["English"] = v.English;
    j["Chinese"] = v.Chinese;
    j["Vietnamese"] = v.Vietnamese;
    j["Arabic"] = v.Arabic;
    j["Korean"] = v.Korean;
    j["Japanese"] = v.Japanese;
    j["French"] = v.French;
    j["German"] = v.German;
    return j;
}

Json ToJson(const GameData& v) {
    Json j;
    j["listWordData"] = List(v.listWordData);
    j["firstOpenGame"] = v.firstOpenGame;
    j["listFavoriteCard"] = v.listFavoriteCard;
    j["listCustomData"] = List(v.listCustomData);
    j["listFact"] = List(v.listFact);
    j["listPunishment"] = List(v.listPunishment);
    j["playTimeCount"] = v.playTimeCount;
    j["rateTime"] = v.rateTime;
    j["isRated"] = v.isRated;
    j["isShowed"] = v.isShowed;
    j["customID"] = v.customID;
    j["currentLanguage"] = static_cast<int32_t>(v.currentLanguage);
    j["defaultLanguage"] = static_cast<int32_t>(v.defaultLanguage);
    j["listDataLang"] = List(v.listDataLang);
    j["listHintData"] = List(v.listHintData);
    return j;
}

void FromJson(const Json& j, WordData& out) {
    RequireObject(j, "WordData");
    Read(j, "topic", out.topic);
    Read(j, "word", out.word);
    Read(j, "description", out.description);
}

void FromJson(const Json& j, CustomCardData& out) {
    RequireObject(j, "CustomCardData");
    Read(j, "id", out.id);
    Read(j, "cardBackground", out.cardBackground);
    Read(j, "cardIcon", out.cardIcon);
    if (const auto it = j.find("cardData"); it != j.end() && it->is_object()) FromJson(*it, out.cardData);
}

void FromJson(const Json& j, FactData& out) {
    RequireObject(j, "FactData");
    Read(j, "id", out.id);
    Read(j, "topic", out.topic);
    Read(j, "fact", out.fact);
}

void FromJson(const Json& j, PunishmentData& out) {
    RequireObject(j, "PunishmentData");
    Read(j, "id", out.id);
    Read(j, "punishment", out.punishment);
}

void FromJson(const Json& j, HintData& out) {
    RequireObject(j, "HintData");
    Read(j, "id", out.id);
    Read(j, "word", out.word);
    Read(j, "hint", out.hint);
}

void FromJson(const Json& j, LanguageDatas& out) {
    RequireObject(j, "LanguageDatas");
    Read(j, "ID", out.ID);
    Read(j, "English", out.English);
    Read(j, "Chinese", out.Chinese);
    Read(j, "Vietnamese", out.Vietnamese);
    Read(j, "Arabic", out.Arabic);
    Read(j, "Korean", out.Korean);
    Read(j, "Japanese", out.Japanese);
    Read(j, "French", out.French);
    Read(j, "German", out.German);
}

void FromJson(const Json& j, GameData& out) {
    RequireObject(j, "GameData");
    Read(j, "listWordData", out.listWordData);
    Read(j, "firstOpenGame", out.firstOpenGame);
    Read(j, "listFavoriteCard", out.listFavoriteCard);
    Read(j, "listCustomData", out.listCustomData);
    Read(j, "listFact", out.listFact);
    Read(j, "listPunishment", out.listPunishment);
    Read(j, "playTimeCount", out.playTimeCount);
    Read(j, "rateTime", out.rateTime);
    Read(j, "isRated", out.isRated);
    Read(j, "isShowed", out.isShowed);
    Read(j, "customID", out.customID);
    Read(j, "currentLanguage", out.currentLanguage);
    Read(j, "defaultLanguage", out.defaultLanguage);
    Read(j, "listDataLang", out.listDataLang);
    Read(j, "listHintData", out.listHintData);
}

}  // namespace game::content
