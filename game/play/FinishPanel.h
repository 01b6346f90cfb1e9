/*
 * Declares the results panel, which one call fills with the turn's answers and four buttons then
 * drive. The widget pointers are plain references that the panel does not own and that its code
 * checks for null.
 */
#pragma once
// The turn's results: the answered words, the count, the title animation, a fact and a forfeit.

#include <vector>

#include "engine/Component.h"
#include "game/content/WordFinish.h"
#include "game/util/ComponentPool.h"

namespace engine::ui {
class AnimatedGraphic;
class Button;
class Text;
}  // namespace engine::ui

namespace game::play {

class FinishItem;

class FinishPanel : public engine::Component {
public:
    // Equals the length of the "start" animation built in GameScene.cpp; a shorter wait would cut
    // the title off before it settles.
    static constexpr float TITLE_START_SECONDS = 1.2f;
    static constexpr float POPUP_SECONDS = 0.25f;

    engine::ui::Button* btnPlayAgain = nullptr;
    engine::ui::Button* btnAllDeck = nullptr;
    engine::ui::Button* btnPunish = nullptr;
    engine::ui::Button* btnClosePunish = nullptr;
    util::ComponentPool<FinishItem> listWordDisplay;
    engine::Node* wordsParent = nullptr;
    engine::Node* punishmentContent = nullptr;
    engine::ui::Text* txtGot = nullptr;
    engine::ui::Text* txtFunfact = nullptr;
    engine::ui::Text* txtPunishment = nullptr;
    engine::Node* punishmentPopup = nullptr;
    engine::Node* imgPunish = nullptr;
    engine::ui::AnimatedGraphic* wordSkeleton = nullptr;

    int32_t wordCorrectCount = 0;

    void SetInfo(const std::vector<content::WordFinish>& listWordPass);
    void ShowPunishment();
    void ClosePunish();
    void PlayAgain();
    void ReturnDeck();

protected:
    void Awake() override;

private:
    engine::Routine TitleAnimation();
    // Set by the first Awake, so that a repeated one adds no second set of click listeners.
    bool wired_ = false;
};

}  // namespace game::play
