/*
 * The wait of one frame comes before the children are counted, so the fate of the node depends on
 * that later count.
 */
#include "DontDestroyObject.h"

#include "engine/Engine.h"

namespace game::shell {

void DontDestroyObject::Start() { StartRoutine(KeepOrRemove()); }

engine::Routine DontDestroyObject::KeepOrRemove() {
    co_await engine::NextFrame{};
    if (GetNode().ChildCount() > 0) {
        engine::Engine::Get().Scenes().DontDestroyOnLoad(GetNode());
    } else {
        engine::Node::Destroy(&GetNode());
    }
}

}  // namespace game::shell
