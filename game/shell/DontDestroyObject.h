#pragma once
#include "engine/Component.h"

namespace game::shell {

/// A container of long-lived services: one frame after it starts it is kept across scene loads if it
/// has a child, and removed otherwise.
class DontDestroyObject : public engine::Component {
protected:
    void Start() override;

private:
    engine::Routine KeepOrRemove();
};

}  // namespace game::shell
