#pragma once
// The deck detail panel: the deck's description, the turn length in 30 s steps, play and duo.

#include <string>

#include "engine/Component.h"
#include "game/content/GameData.h"

namespace engine::ui {
class Text;
}

namespace game::widgets {
class JustButton;
}

namespace game::home {


class CardDetail : public engine::Component {
public:
    static constexpr int MIN_TIME_SECONDS = 30;
    static constexpr int MAX_TIME_SECONDS = 300;
    static constexpr int STEP_SECONDS = 30;
    static constexpr float OPEN_SECONDS = 0.3f;

    engine::ui::Text* txtTime = nullptr;
    engine::ui::Text* txtDescription = nullptr;
    widgets::JustButton* btnMinus = nullptr;
    widgets::JustButton* btnPlus = nullptr;
    widgets::JustButton* btnPlay = nullptr;
    widgets::JustButton* btnDuo = nullptr;
    widgets::JustButton* btnClose = nullptr;
    int defaultTime = 60;  ///< seconds; kept while the home scene lives
    engine::Node* nCenter = nullptr;
    std::string topic;

    void SetInfo(const content::WordData& data, platform::Vec2 worldPosition, bool custom);
    static std::string ConvertTime(int time);
    void Plus();
    void Minus();
    void Close();
    void Play();
    void PlayDuo();

protected:
    void Awake() override;

private:
    void Feedback();
};

}  // namespace game::home
