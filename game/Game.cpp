/*
 * Ties each scene name to the function that builds the scene and names the splash scene as the
 * start; the name FirstScene returns is one that RegisterScenes has registered.
 */
#include "Game.h"

#include "engine/SceneManager.h"
#include "home/HomeScene.h"
#include "play/GameScene.h"
#include "play/GameSceneBonus.h"
#include "shell/SplashScene.h"
#include "game/shell/SceneNames.h"

namespace game {

void Game::RegisterScenes(engine::SceneManager& scenes) {
    scenes.Register(shell::SplashScene::SCENE_NAME, shell::SplashScene::Build);
    scenes.Register(shell::SceneNames::HOME, home::HomeScene::Build);
    scenes.Register(shell::SceneNames::GAME, play::GameScene::Build);
    scenes.Register(shell::SceneNames::GAME_BONUS, play::GameSceneBonus::Build);
}

const char* Game::FirstScene() { return shell::SplashScene::SCENE_NAME; }

}  // namespace game
