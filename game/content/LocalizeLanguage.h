#pragma once
// The localisation table: one block per interface language, each an ordered list of key and text.

#include <string>
#include <unordered_map>
#include <vector>

#include "LanguageTypes.h"

namespace game::language {

struct InfoLanguage {
    std::string key;
    std::string content;
};

struct CountryInfoLanguage {
    int32_t typeLanguage = ENGLISH;  ///< a LANGUAGE_TXT value
    std::vector<InfoLanguage> listInfo;
};

class LocalizeLanguage {
public:
    /// The one table of the run, made with one empty block per LANGUAGE_TXT value (1 to 8, in order).
    static LocalizeLanguage& Shared();

    /// The content of the first pair with this key in a block of this language (blocks in table order,
    /// pairs in list order, exact comparison), or "" when there is none. No other language is tried.
    std::string GetStringByKey(int32_t idLanguage, const std::string& key) const;

    std::vector<CountryInfoLanguage> listLanguage;

private:
    /// Per language: the content of the first pair of each key in table order. The table is filled
    /// once at start-up; a change in its shape (block count or any list's length) rebuilds the index.
    void RebuildIndexIfStale() const;
    mutable std::unordered_map<int32_t, std::unordered_map<std::string, const std::string*>> index_;
    mutable std::vector<size_t> indexedShape_;
};

}  // namespace game::language
