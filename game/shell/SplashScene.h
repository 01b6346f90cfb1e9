#pragma once
// The start-up scene's controller: loads the saved state and the content, then shows the home scene
// once it has been ready for 2 s of counted frames plus 1.5 s, or at its first ready frame after 10 s.

#include <memory>

#include "engine/Component.h"
#include "engine/SceneManager.h"
#include "game/shell/SceneNames.h"

namespace game::shell {

class SplashScene : public engine::Component {
public:
    static constexpr const char* SCENE_NAME = SceneNames::SPLASH;
    static constexpr float MAX_SPLASH_SECONDS = 10.0f;
    static constexpr float READY_COUNT_SECONDS = 2.0f;
    static constexpr float DELAY_ACTIVE_SECONDS = 1.5f;

    /// Builds the start-up scene: splash picture, data store and the long-lived services.
    static void Build(engine::Node& root);

    float count = 0.0f;
    bool isOutOfLoading = false;
    std::shared_ptr<engine::AsyncSceneLoad> asyncOperation;

    void Load() { isOutOfLoading = true; }

protected:
    void Start() override;

private:
    engine::Routine LoadScene();
    engine::Routine DelayActive();
    bool delayStarted_ = false;
};

}  // namespace game::shell
