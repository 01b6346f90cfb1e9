#pragma once
#include "engine/Component.h"

namespace game::shell {

/// Keeps the scene's screen scaler on the reference size of the current orientation (1920 x 1080
/// in landscape, 1080 x 1920 in portrait), matching height on screens wider than that shape and
/// width otherwise, so a scene that turns (play, then results) lays out right in both.
class OrientedCanvas : public engine::Component {
public:
    OrientedCanvas() { wantsLayout = true; }

protected:
    void Awake() override { Apply(); }
    void OnPreLayout() override { Apply(); }

private:
    void Apply();
};

}  // namespace game::shell
