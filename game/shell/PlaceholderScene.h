#pragma once
// A small scene to start on while the real start-up scene is not there yet: a title and a button
// that counts its taps.

#include "engine/Component.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game::shell {

class PlaceholderScene : public engine::Component {
public:
    static void Build(engine::Node& root);

    engine::ui::Button* btnTap = nullptr;
    engine::ui::Text* txtCount = nullptr;

protected:
    void Awake() override;

private:
    int taps_ = 0;
};

}  // namespace game::shell
