#pragma once
// Reads a bare JSON array of records, the form of the content files.

#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "game/content/GameDataJson.h"

namespace game::content {

class JsonHelper {
public:
    /// The records of a bare JSON array, or no list (with the record's name logged as an error) when
    /// the text cannot be read as one.
    template <class T>
    static std::optional<std::vector<T>> GetJsonList(const std::string& json) {
        // Wrapping the bare array as the value of one key lets it be read as a record of one list.
        const std::string wrapped = "{\"list\":" + json + "}";
        try {
            const auto parsed = Json::parse(wrapped);
            const auto& list = parsed.at("list");
            if (!list.is_array()) throw RecordShapeError("not a list");
            std::vector<T> out;
            out.reserve(list.size());
            for (const auto& item : list) {
                T value;
                FromJson(item, value);
                out.push_back(std::move(value));
            }
            return out;
        } catch (const std::exception&) {
            engine::Log::Error(RecordName<T>());
            return std::nullopt;
        }
    }
};

}  // namespace game::content
