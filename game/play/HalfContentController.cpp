#include "HalfContentController.h"

#include "BonusManager.h"
#include "engine/HtmlColor.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/widgets/JustButton.h"
#include "game/util/ListShuffle.h"

namespace game::play {

void HalfContentController::BindButtons() {
    if (bound_) return;
    bound_ = true;
    for (size_t i = 0; i < listButton.size(); ++i) {
        if (listButton[i]) listButton[i]->onClick.AddListener([this, i] { Answer(static_cast<int>(i)); });
    }
}

void HalfContentController::UpdateContent(const std::string& title, std::vector<std::string>& listOptions) {
    util::ListShuffle::Shuffle(listOptions);
    if (txtTitle) txtTitle->text = title;
    for (size_t i = 0; i < listText.size() && i < listOptions.size(); ++i) {
        if (listText[i]) listText[i]->text = listOptions[i];
    }
}

void HalfContentController::Answer(int index) {
    if (index < 0 || static_cast<size_t>(index) >= listButton.size() || !listButton[static_cast<size_t>(index)]) return;
    widgets::JustButton& button = *listButton[static_cast<size_t>(index)];
    if (engine::ui::Image* image = button.img()) image->SetSprite(spSelect);
    SetLocked(true, index);
    const size_t textIndex = static_cast<size_t>(index);
    const std::string answer = textIndex < listText.size() && listText[textIndex] ? listText[textIndex]->text : "";
    if (BonusManager::instance) BonusManager::instance->CheckAnswer(playerID, answer);
}

void HalfContentController::ShowStatus(bool correct, const std::string& text) {
    if (imgStatus) {
        platform::Color tint;
        if (engine::ParseHtmlColor(correct ? greenCode : redCode, tint)) imgStatus->color = tint;
        imgStatus->GetNode().SetActive(true);
    }
    if (txtStatus) txtStatus->text = text;
    if (imgStatusIcon) imgStatusIcon->SetSprite(correct ? spStatusCorrect : spStatusIncorrect);
    CancelInvoke("HideStatus");
    Invoke("HideStatus", STATUS_SECONDS, [this] {
        if (imgStatus) imgStatus->GetNode().SetActive(false);
    });
}

void HalfContentController::RefreshButton() {
    for (widgets::JustButton* button : listButton) {
        if (!button) continue;
        if (engine::ui::Image* image = button->img()) image->SetSprite(spNormal);
    }
    SetLocked(false, -1);
}

void HalfContentController::SetLocked(bool locked, int picked) {
    for (size_t i = 0; i < listButton.size(); ++i) {
        widgets::JustButton* button = listButton[i];
        if (!button) continue;
        button->interactable = !locked;
        // A locked button neither reacts nor shrinks; the pick stands out, the others fade.
        button->mEnabledFX = !locked;
        if (auto* group = button->GetNode().GetComponent<engine::ui::CanvasGroup>()) {
            group->alpha = locked && static_cast<int>(i) != picked ? LOCKED_ALPHA : 1.0f;
        }
    }
}

}  // namespace game::play
