#include "TranslationReply.h"

#include <nlohmann/json.hpp>

namespace game::language {

namespace {

/// True when no array or object in text is nested deeper than limit (strings are skipped).
bool NestingWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

}  // namespace

std::optional<std::vector<std::string>> TranslationReply::Read(std::string_view body) {
    if (body.empty() || body.size() > MAX_BYTES || !NestingWithin(body, MAX_DEPTH)) return std::nullopt;
    // Parsed without exceptions: a malformed text gives a discarded value (and the browser build
    // may run with exceptions switched off).
    const nlohmann::json root = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
    if (root.is_discarded() || !root.is_array() || root.empty()) return std::nullopt;
    const nlohmann::json& segments = root[0];
    if (!segments.is_array() || segments.empty()) return std::nullopt;
    std::vector<std::string> pieces;
    pieces.reserve(segments.size());
    for (const nlohmann::json& segment : segments) {
        if (!segment.is_array() || segment.empty() || !segment[0].is_string()) return std::nullopt;
        pieces.push_back(segment[0].get<std::string>());
    }
    return pieces;
}

}  // namespace game::language
