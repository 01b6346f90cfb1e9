#pragma once
// Test fixture: an engine on a recording renderer, a virtual 60 fps clock and helpers to build a
// scene, step frames and tap nodes through the real hit testing.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RecordingRenderer.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "platform/InputEvent.h"

namespace testsupport {

class EngineFixture : public ::testing::Test {
protected:
    static constexpr double FRAME_SECONDS = 1.0 / 60.0;

    EngineFixture() : renderer(1080, 1920) {
        services.renderer = &renderer;
        engine = std::make_unique<engine::Engine>(services, nullptr);
    }
    ~EngineFixture() override { engine.reset(); }
    /// The engine goes first, before any member of a derived fixture that its last hooks may touch.
    void TearDown() override { engine.reset(); }

    /// Registers and loads a scene built by builder; returns its root after the switch.
    engine::Node& LoadScene(const std::string& name, std::function<void(engine::Node&)> builder) {
        engine->Scenes().Register(name, std::move(builder));
        engine->Scenes().LoadScene(name);
        engine->Frame(FRAME_SECONDS, false);
        return *engine->Scenes().ActiveRoot();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine->Frame(FRAME_SECONDS, false);
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    /// Press and release in the middle of the node's screen rectangle (one frame each).
    void Tap(const engine::Node& node) {
        const platform::RectF r = node.ScreenRect();
        TapAt({r.x + r.w / 2, r.y + r.h / 2});
    }
    void TapAt(platform::Vec2 screen) {
        Pointer(platform::InputEvent::Type::PointerDown, screen);
        Frames(1);
        Pointer(platform::InputEvent::Type::PointerUp, screen);
        Frames(1);
    }
    void Pointer(platform::InputEvent::Type type, platform::Vec2 screen, int pointerId = 0) {
        platform::InputEvent e;
        e.type = type;
        e.position = screen;
        e.pointerId = pointerId;
        engine->HandleEvent(e);
    }

    /// Call log for probes; lives in the fixture so it outlives the engine's final teardown.
    std::vector<std::string> log;
    RecordingRenderer renderer;
    platform::Services services;
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace testsupport
