#pragma once
#include "engine/Component.h"

namespace engine::ui {
class Image;
}

namespace game::play {

/// The darkening cover of a replay: opaque black when shown, then fading by frame time / 400.
class ImageFade : public engine::Component {
public:
    engine::ui::Image* img = nullptr;

protected:
    void OnEnable() override;

private:
    engine::Routine Fade();
};

}  // namespace game::play
