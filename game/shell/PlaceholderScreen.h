#pragma once
// Stand-ins for the home, turn and duo scenes until their screens are built: a title, the deck list
// (home) or a way back (turn, duo), in the scene's orientation.

#include "engine/Component.h"
#include "engine/Screen.h"

namespace game::shell {

class PlaceholderScreen : public engine::Component {
public:
    static void BuildHome(engine::Node& root);
    static void BuildTurn(engine::Node& root);
    static void BuildDuo(engine::Node& root);

    engine::Orientation orientation = engine::Orientation::Portrait;

protected:
    void Start() override;
};

}  // namespace game::shell
