#include "Game.h"

#include "engine/SceneManager.h"
#include "home/HomeScene.h"
#include "play/GameScene.h"
#include "play/GameSceneBonus.h"
#include "shell/SplashScene.h"

namespace game {

void Game::RegisterScenes(engine::SceneManager& scenes) {
    scenes.Register(shell::SplashScene::SCENE_NAME, shell::SplashScene::Build);
    scenes.Register("HomeScene", home::HomeScene::Build);
    scenes.Register("GameScene", play::GameScene::Build);
    scenes.Register("GameSceneBonus", play::GameSceneBonus::Build);
}

const char* Game::FirstScene() { return shell::SplashScene::SCENE_NAME; }

}  // namespace game
