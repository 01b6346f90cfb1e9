#pragma once
#include "engine/Node.h"

namespace game::home {

/// The home scene in portrait: decks on two tabs, the player's own decks, and the home panels.
class HomeScene {
public:
    static void Build(engine::Node& root);
};

}  // namespace game::home
