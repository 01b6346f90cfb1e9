#include "Game.h"

#include "engine/SceneManager.h"
#include "shell/PlaceholderScene.h"

namespace game {

void Game::RegisterScenes(engine::SceneManager& scenes) {
    scenes.Register("PlaceholderScene", shell::PlaceholderScene::Build);
}

const char* Game::FirstScene() { return "PlaceholderScene"; }

}  // namespace game
