#pragma once
// A stand-in for the duo scene until its screens are built: a title, the chosen deck and a way back,
// in landscape.

#include "engine/Component.h"

namespace game::shell {

class PlaceholderScreen : public engine::Component {
public:
    static void BuildDuo(engine::Node& root);

protected:
    void Start() override;
};

}  // namespace game::shell
