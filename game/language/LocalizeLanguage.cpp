/*
 * Holds one shared table with a block of key and text pairs per language, searched from front to
 * back.
 */
#include "LocalizeLanguage.h"

namespace game::language {

LocalizeLanguage& LocalizeLanguage::Shared() {
    // Built once, on the first call; later calls return the same table.
    static LocalizeLanguage table = [] {
        LocalizeLanguage t;
        for (int32_t id : {ENGLISH, VIETNAMESE, JAPANESE, KOREAN, CHINESE, FRENCH, GERMAN, ARABIC}) {
            t.listLanguage.push_back(CountryInfoLanguage{id, {}});
        }
        return t;
    }();
    return table;
}

std::string LocalizeLanguage::GetStringByKey(int32_t idLanguage, const std::string& key) const {
    for (const auto& block : listLanguage) {
        if (block.typeLanguage != idLanguage) continue;
        for (const auto& info : block.listInfo) {
            // The first entry with the key wins over later duplicates.
            if (info.key == key) return info.content;
        }
    }
    return "";
}

}  // namespace game::language
