#pragma once
// The stored JSON form of the records: every field under its own name, in field order; reading maps
// keys back by exact name, keeps defaults for missing keys and ignores unknown ones.

#include <nlohmann/json.hpp>

#include "GameData.h"

namespace game::content {

using Json = nlohmann::ordered_json;

/// Thrown by the readers when a value has a shape no field can take (an element that is no object).
struct RecordShapeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

Json ToJson(const WordData& value);
Json ToJson(const CustomCardData& value);
Json ToJson(const FactData& value);
Json ToJson(const PunishmentData& value);
Json ToJson(const HintData& value);
Json ToJson(const LanguageDatas& value);
Json ToJson(const GameData& value);

void FromJson(const Json& json, WordData& out);
void FromJson(const Json& json, CustomCardData& out);
void FromJson(const Json& json, FactData& out);
void FromJson(const Json& json, PunishmentData& out);
void FromJson(const Json& json, HintData& out);
void FromJson(const Json& json, LanguageDatas& out);
void FromJson(const Json& json, GameData& out);

/// The record's own name, as the content loader logs it.
template <class T>
const char* RecordName();

}  // namespace game::content
