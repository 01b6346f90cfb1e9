#pragma once
// The duo results: the winner's and the loser's character on their circles with their scores, and
// the ways on: home, or a new game on the same deck after a rewarded video.

#include <string>

#include "engine/Component.h"

namespace engine::ui {
class AnimatedGraphic;
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game::play {

class FinishBonus : public engine::Component {
public:
    static constexpr const char* HOME_PLACEMENT = "GoHome";
    static constexpr const char* PLAY_AGAIN_PLACEMENT = "PlayAgainNewMode";

    engine::ui::Button* btnHome = nullptr;
    engine::ui::Button* btnPlayAgain = nullptr;
    engine::ui::Image* imgCharWin = nullptr;
    engine::ui::Image* imgCircleWin = nullptr;
    engine::ui::Text* txtScoreWin = nullptr;
    engine::ui::Image* imgCharLose = nullptr;
    engine::ui::Image* imgCircleLose = nullptr;
    engine::ui::Text* txtScoreLose = nullptr;
    /// The players' names under their characters (may be absent).
    engine::ui::Text* txtNameWin = nullptr;
    engine::ui::Text* txtNameLose = nullptr;
    /// The winner's little dance, started with every showing (may be absent).
    engine::ui::AnimatedGraphic* animWin = nullptr;
    std::string spWin1;
    std::string spLose1;
    std::string spCircle1;
    std::string spWin2;
    std::string spLose2;
    std::string spCircle2;

    /// winID 1 shows player 1 as the winner, any other value player 2.
    void SetInfo(int winID, int player1Word, int player2Word);
    /// Asks for the "GoHome" interstitial and loads the home scene in the same step.
    void GoHome();
    /// Behind a rewarded video: a completed one starts a new duo game; none ready does nothing.
    void PlayAgain();
    /// The video's answer: true loads the duo scene again.
    void AgainCallback(bool completed);

protected:
    void Start() override;
};

}  // namespace game::play
