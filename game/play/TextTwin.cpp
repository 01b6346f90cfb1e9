#include "TextTwin.h"

#include "engine/ui/Text.h"

namespace game::play {

void TextTwin::OnPreLayout() {
    if (source && companion) companion->SetActive(source->GetNode().ActiveInHierarchy());
    if (!source || !twin) return;
    const engine::Node& from = source->GetNode();
    engine::Node& to = twin->GetNode();
    to.SetActive(from.ActiveInHierarchy());
    twin->text = source->text;
    to.SetLocalScale(from.LocalScale());
    to.SetAnchoredPosition(from.AnchoredPosition());
}

}  // namespace game::play
