#pragma once
// The long-lived services of a game scene, set up as the start-up scene leaves them, over the SDL
// backend's offscreen renderer and quiet device stand-ins: what the scene benchmarks start from.

#include <memory>

#include "BenchSupport.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "game/content/DataUseInGame.h"
#include "game/language/LanguageControl.h"
#include "game/shell/SoundManager.h"
#include "game/shell/VibrationManager.h"
#include "platform/FileResources.h"
#include "platform/headless/HeadlessDevices.h"
#include "platform/sdl/SdlRenderer.h"

namespace benchsupport {

struct GameServices {
    QuietLog log;
    std::unique_ptr<platform::sdl::SdlRenderer> renderer;
    platform::FileResources resources{TOBRELIN_ASSETS};
    NullStorage storage;
    engine::SettingsStore settings{storage, &log};
    platform::headless::HeadlessAccelerometer accelerometer;
    platform::headless::HeadlessAudio audio;
    platform::headless::HeadlessHaptics haptics;
    platform::Services services;
    std::unique_ptr<engine::Engine> engine;

    /// Screen of widthPx x heightPx; the content is loaded and the services kept across scene loads.
    GameServices(int widthPx, int heightPx)
        : renderer(platform::sdl::SdlRenderer::CreateOffscreen(widthPx, heightPx, TOBRELIN_ASSETS, &log)) {
        engine::Log::SetSink(&log);
        services.renderer = renderer.get();
        services.resources = &resources;
        services.storage = &storage;
        services.accelerometer = &accelerometer;
        services.audio = &audio;
        services.haptics = &haptics;
        engine = std::make_unique<engine::Engine>(services, &settings);
        engine->Scenes().Register("Services", [](engine::Node& root) {
            root.AddComponent<game::content::DataUseInGame>();
            root.AddComponent<game::language::LanguageControl>();
            root.AddComponent<game::shell::SoundManager>();
            root.AddComponent<game::shell::VibrationManager>();
        });
        engine->Scenes().LoadScene("Services");
        engine->Frame(1.0 / 60.0, false);
        game::content::DataUseInGame::instance->LoadData();
        engine->Scenes().DontDestroyOnLoad(*engine->Scenes().ActiveRoot());
    }
    ~GameServices() {
        engine.reset();
        engine::Log::SetSink(nullptr);
    }
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;
};

}  // namespace benchsupport
