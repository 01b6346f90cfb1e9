#pragma once
#include "engine/Node.h"

namespace game::play {

/// The turn scene: the play screen in landscape and the results panel shown in portrait.
class GameScene {
public:
    static void Build(engine::Node& root);
};

}  // namespace game::play
