/*
 * Owns the active scene's root and the roots kept across loads, and replaces the active one only
 * in EndOfFrame. LoadScene and LoadSceneAsync merely record a request; EndOfFrame advances the
 * background loads, picks at most one scene and hands it to Switch, which tears down the old tree
 * before building the new one. asyncLoads_ and asyncStarted_ are parallel arrays and must be
 * changed together.
 */
#include "SceneManager.h"

#include <algorithm>

#include "Log.h"
#include "Time.h"

namespace engine {

SceneManager::SceneManager() = default;
SceneManager::~SceneManager() { Clear(); }

void SceneManager::Register(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

bool SceneManager::IsRegistered(const std::string& name) const { return builders_.count(name) != 0; }

void SceneManager::LoadScene(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return;
    }
    // A second request in the same frame overwrites the first, so the last one wins.
    pendingLoad_ = name;
}

void SceneManager::ReloadActiveScene() {
    if (!activeName_.empty()) LoadScene(activeName_);
}

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    auto load = std::make_shared<AsyncSceneLoad>();
    load->sceneName = name;
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        // This load is never queued: its progress stays 0 and isDone stays false.
        return load;
    }
    asyncLoads_.push_back(load);
    asyncStarted_.push_back(Time::Now());
    return load;
}

// Takes ownership from the parent or from activeRoot_. Detaching the active root leaves
// ActiveRoot() null until the next switch. Null means the node is neither a child nor the active
// root.
std::unique_ptr<Node> SceneManager::Detach(Node& node) {
    if (node.parent_) return node.DetachFromParent();
    if (activeRoot_.get() == &node) return std::move(activeRoot_);
    return nullptr;
}

void SceneManager::DontDestroyOnLoad(Node& node) {
    for (const auto& kept : keptRoots_) {
        if (kept.get() == &node) return;
    }
    std::unique_ptr<Node> owned = Detach(node);
    if (!owned) {
        Log::Error("DontDestroyOnLoad: node " + node.Name() + " is not part of the active scene");
        return;
    }
    // A kept node stays live; as a root its active state depends on itself alone.
    owned->SetLiveRecursive(true);
    keptRoots_.push_back(std::move(owned));
    keptRoots_.back()->SyncLifecycle();
}

// The root must not be null. The returned reference survives growth of keptRoots_, since only the
// owning pointers move.
Node& SceneManager::AddKeptRoot(std::unique_ptr<Node> root) {
    Node& ref = *root;
    keptRoots_.push_back(std::move(root));
    ref.SetLiveRecursive(true);
    ref.SyncLifecycle();
    return ref;
}

void SceneManager::CollectRoots(std::vector<Node*>& out) const {
    out.clear();
    if (activeRoot_) out.push_back(activeRoot_.get());
    for (const auto& kept : keptRoots_) {
        if (!kept->IsDestroyPending()) out.push_back(kept.get());
    }
    // A stable insertion sort: a handful of roots, and no temporary buffer as stable_sort would take.
    for (size_t i = 1; i < out.size(); ++i) {
        // Only a strictly greater order is shifted, so equal roots keep their places: active 0,
        // kept 5, kept 0 becomes active 0, kept 0, kept 5.
        Node* item = out[i];
        size_t j = i;
        for (; j > 0 && out[j - 1]->sortingOrder > item->sortingOrder; --j) out[j] = out[j - 1];
        out[j] = item;
    }
}

// The name must be registered, or at() throws. ActiveRoot() is null while the builder runs, though
// ActiveSceneName() already gives the new name.
void SceneManager::Switch(const std::string& name) {
    if (activeRoot_) {
        activeRoot_->TearDown();
        activeRoot_.reset();
    }
    activeName_ = name;
    auto root = Node::Create(name);
    root->Stretch();
    // Build the whole tree before it goes live, so every Awake sees a finished scene.
    builders_.at(name)(*root);
    activeRoot_ = std::move(root);
    activeRoot_->SetLiveRecursive(true);
    activeRoot_->SyncLifecycle();
}

void SceneManager::EndOfFrame() {
    // Kept roots destroyed during the frame have been torn down by the engine; drop them now.
    keptRoots_.erase(std::remove_if(keptRoots_.begin(), keptRoots_.end(),
                                    [](const std::unique_ptr<Node>& n) { return n->tornDown_; }),
                     keptRoots_.end());
    std::string next;
    std::shared_ptr<AsyncSceneLoad> finishedAsync;
    for (size_t i = 0; i < asyncLoads_.size(); ++i) {
        auto& load = asyncLoads_[i];
        if (load->progress < AsyncSceneLoad::READY_PROGRESS) {
            // Ready once the load time has passed; seen by the game from the next frame on.
            const double elapsed = Time::Now() - asyncStarted_[i];
            // With 2 seconds configured and 0.5 elapsed, share is 0.25 and progress 0.225. A
            // configured time of 0 makes the load ready at the first check.
            const double share = backgroundLoadSeconds_ > 0 ? elapsed / backgroundLoadSeconds_ : 1.0;
            load->progress = share + Time::EPSILON_SECONDS >= 1.0 ? AsyncSceneLoad::READY_PROGRESS
                                                                  : AsyncSceneLoad::READY_PROGRESS * static_cast<float>(share);
        } else if (load->allowSceneActivation && !finishedAsync) {
            // Copied before the erase, which invalidates the load reference. Later loads that are
            // also ready stay queued for another frame.
            finishedAsync = load;
            asyncLoads_.erase(asyncLoads_.begin() + static_cast<long>(i));
            asyncStarted_.erase(asyncStarted_.begin() + static_cast<long>(i));
            // At index 0 this wraps around, and the loop's increment brings it back to 0, the
            // element that moved into the gap.
            --i;
        }
    }
    if (finishedAsync) next = finishedAsync->sceneName;
    if (!pendingLoad_.empty()) {
        // A direct request takes precedence over a finished background load. It is cleared before
        // Switch, so a LoadScene call made while the new scene is being built or woken is kept for
        // the next frame's end.
        next = pendingLoad_;
        pendingLoad_.clear();
    }
    if (next.empty()) return;
    Switch(next);
    // The load is marked done only when its own scene is the one switched to.
    if (finishedAsync && finishedAsync->sceneName == next) {
        finishedAsync->progress = 1.0f;
        finishedAsync->isDone = true;
    }
}

// Every root is torn down before the first is freed, so teardown code can still reach nodes in
// other roots. The builders and activeName_ are kept.
void SceneManager::Clear() {
    if (activeRoot_) activeRoot_->TearDown();
    for (auto& kept : keptRoots_) kept->TearDown();
    activeRoot_.reset();
    keptRoots_.clear();
    asyncLoads_.clear();
    asyncStarted_.clear();
    pendingLoad_.clear();
}

}  // namespace engine
