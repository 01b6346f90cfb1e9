#pragma once
#include "engine/Node.h"

namespace game::play {

/// The duo scene: two players face to face over a phone lying flat in landscape, each on their own
/// half, then the results in portrait.
class GameSceneBonus {
public:
    static void Build(engine::Node& root);
};

}  // namespace game::play
