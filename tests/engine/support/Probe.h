/*
 * The overridden hooks append the probe's tag and the hook's name, such as "a.Awake", to a log
 * that probes can share, so calls on different components form one sequence to compare.
 */
#pragma once
// A component that records its life-cycle calls into a shared log, for order checks.

#include <string>
#include <vector>

#include "engine/Component.h"

namespace testsupport {

class Probe : public engine::Component {
public:
    Probe(std::string tag, std::vector<std::string>& log) : tag_(std::move(tag)), log_(log) {}

protected:
    void Awake() override { log_.push_back(tag_ + ".Awake"); }
    void OnEnable() override { log_.push_back(tag_ + ".OnEnable"); }
    void Start() override { log_.push_back(tag_ + ".Start"); }
    void Update() override {
        // Off by default, as an entry for each frame would swamp the life-cycle order.
        if (logUpdates) log_.push_back(tag_ + ".Update");
    }
    void OnDisable() override { log_.push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { log_.push_back(tag_ + ".OnDestroy"); }
    void OnApplicationFocus(bool focus) override { log_.push_back(tag_ + (focus ? ".Focus" : ".Unfocus")); }
    void OnApplicationPause(bool paused) override { log_.push_back(tag_ + (paused ? ".Pause" : ".Resume")); }

public:
    bool logUpdates = false;

private:
    std::string tag_;
    // Not owned: it must outlive the probe, whose OnDestroy still writes to it.
    std::vector<std::string>& log_;
};

}  // namespace testsupport
