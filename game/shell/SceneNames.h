#pragma once
// The names the scenes are registered and loaded by. Scripts and tests see them too (`dump`'s
// "scene"), so they never change.

namespace game::shell {

struct SceneNames {
    static constexpr const char* SPLASH = "SplashScene";
    static constexpr const char* HOME = "HomeScene";
    static constexpr const char* GAME = "GameScene";
    static constexpr const char* GAME_BONUS = "GameSceneBonus";
};

}  // namespace game::shell
