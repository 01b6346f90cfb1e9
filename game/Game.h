#pragma once
// The game as the app sees it: its scenes and the one it starts on.

namespace engine {
class SceneManager;
}

namespace game {

class Game {
public:
    /// Registers every scene of the game by name.
    static void RegisterScenes(engine::SceneManager& scenes);
    /// The first scene of the app.
    static const char* FirstScene();
};

}  // namespace game
