#include "LocalizeLanguage.h"

namespace game::language {

LocalizeLanguage& LocalizeLanguage::Shared() {
    static LocalizeLanguage table = [] {
        LocalizeLanguage t;
        for (int32_t id : {ENGLISH, VIETNAMESE, JAPANESE, KOREAN, CHINESE, FRENCH, GERMAN, ARABIC}) {
            t.listLanguage.push_back(CountryInfoLanguage{id, {}});
        }
        return t;
    }();
    return table;
}

void LocalizeLanguage::RebuildIndexIfStale() const {
    bool stale = indexedShape_.size() != listLanguage.size();
    for (size_t i = 0; !stale && i < listLanguage.size(); ++i) stale = indexedShape_[i] != listLanguage[i].listInfo.size();
    if (!stale) return;
    index_.clear();
    indexedShape_.clear();
    for (const auto& block : listLanguage) {
        indexedShape_.push_back(block.listInfo.size());
        auto& keys = index_[block.typeLanguage];
        // emplace keeps the first pair of a key: the same answer as the walk in table order.
        for (const auto& info : block.listInfo) keys.emplace(info.key, &info.content);
    }
}

std::string LocalizeLanguage::GetStringByKey(int32_t idLanguage, const std::string& key) const {
    RebuildIndexIfStale();
    const auto language = index_.find(idLanguage);
    if (language == index_.end()) return "";
    const auto found = language->second.find(key);
    return found == language->second.end() ? "" : *found->second;
}

}  // namespace game::language
