#pragma once
// Scenes are registered builders that fill a root node named after the scene. A load replaces the
// active scene at the end of the frame; nodes kept across loads become roots of their own.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Node.h"

namespace engine {

/// A background load. progress reaches READY_PROGRESS when the scene is ready; it is switched to at
/// the end of the first frame in which it is ready and allowSceneActivation is true.
struct AsyncSceneLoad {
    /// The progress of a load that is ready and only waits for allowSceneActivation.
    static constexpr float READY_PROGRESS = 0.9f;
    std::string sceneName;
    float progress = 0.0f;
    bool allowSceneActivation = true;
    bool isDone = false;
};

class SceneManager {
public:
    using Builder = std::function<void(Node& root)>;

    SceneManager();
    ~SceneManager();

    void Register(const std::string& name, Builder builder);
    bool IsRegistered(const std::string& name) const;

    /// Switches to the scene at the end of this frame. Unknown names are logged and ignored.
    void LoadScene(const std::string& name);
    void ReloadActiveScene();
    /// Prepares the scene in the background; see AsyncSceneLoad.
    std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(const std::string& name);
    /// How long a background load takes to become ready (game seconds; 0: by the next frame).
    /// Scenes are built in one step, so this only stands in for a slow device in tests.
    void SetBackgroundLoadSeconds(double seconds) { backgroundLoadSeconds_ = seconds; }

    /// Root of the active scene, or null before the first load.
    Node* ActiveRoot() const { return activeRoot_.get(); }
    const std::string& ActiveSceneName() const { return activeName_; }

    /// Keeps the node (a root of the active scene or any node in it) across scene loads, as a root.
    void DontDestroyOnLoad(Node& node);
    /// Adds a root that lives across scene loads (an overlay of the app, say).
    Node& AddKeptRoot(std::unique_ptr<Node> root);
    /// Roots in draw order: the active scene's and the kept ones, by sortingOrder (stable).
    void CollectRoots(std::vector<Node*>& out) const;

    /// Engine: the switch step at the end of a frame.
    void EndOfFrame();
    /// Engine: destroys everything (engine shutdown).
    void Clear();

private:
    void Switch(const std::string& name);
    std::unique_ptr<Node> Detach(Node& node);

    std::map<std::string, Builder> builders_;
    std::unique_ptr<Node> activeRoot_;
    std::string activeName_;
    std::vector<std::unique_ptr<Node>> keptRoots_;
    std::string pendingLoad_;
    std::vector<std::shared_ptr<AsyncSceneLoad>> asyncLoads_;
    std::vector<double> asyncStarted_;
    double backgroundLoadSeconds_ = 0.0;
};

}  // namespace engine
