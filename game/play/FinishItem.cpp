/*
 * Fills one results row with the upper-cased word, at alpha 0.5 when status is 0 and otherwise 1.
 */
#include "FinishItem.h"

#include "engine/ui/Text.h"
#include "game/util/TextCase.h"

namespace game::play {

void FinishItem::SetWord(const std::string& word, int32_t status) {
    if (!txtWord) return;
    txtWord->text = word;
    txtWord->color.a = status != 0 ? 1.0f : 0.5f;
    txtWord->text = util::TextCase::Upper(txtWord->text);
}

}  // namespace game::play
