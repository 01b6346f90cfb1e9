/*
 * Both queries walk from the node to the root and skip disabled groups, so nested groups combine:
 * two alphas of 0.5 give 0.25.
 */
#include "CanvasGroup.h"

namespace engine::ui {

float CanvasGroup::AlphaOf(const Node& node) {
    float alpha = 1.0f;
    for (const Node* n = &node; n; n = n->Parent()) {
        if (const auto* g = n->GetComponent<CanvasGroup>(); g && g->Enabled()) alpha *= g->alpha;
    }
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const Node& node) {
    for (const Node* n = &node; n; n = n->Parent()) {
        if (const auto* g = n->GetComponent<CanvasGroup>(); g && g->Enabled() && !g->interactable) return false;
    }
    return true;
}

}  // namespace engine::ui
