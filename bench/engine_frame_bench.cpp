// One engine frame of a busy scene: 1,000 nodes, 50 running tweens, 100 pending timers, 20 routines.
// Also counts heap allocations per frame once the scene is built (expected: none).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/RecordingRenderer.h"

namespace {

std::atomic<long> allocations{0};

class Busy : public engine::Component {
public:
    engine::Routine Loop(float seconds) {
        for (;;) {
            co_await engine::WaitSeconds{seconds};
            ++ticks;
            co_await engine::NextFrame{};
        }
    }
    int ticks = 0;

protected:
    void Update() override { ++updates; }
    int updates = 0;
};

struct BusyScene {
    testsupport::RecordingRenderer renderer{1080, 1920};
    platform::Services services;
    std::unique_ptr<engine::Engine> engine;

    BusyScene() {
        services.renderer = &renderer;
        engine = std::make_unique<engine::Engine>(services, nullptr);
        engine->Scenes().Register("Busy", [](engine::Node& root) {
            // 10 panels of 99 leaves: 1,000 nodes with the root.
            for (int p = 0; p < 10; ++p) {
                auto& panel = root.CreateChild("panel" + std::to_string(p));
                for (int i = 0; i < 99; ++i) {
                    auto& leaf = panel.CreateChild("leaf" + std::to_string(i));
                    if (i % 3 == 0) leaf.AddComponent<engine::ui::Image>();
                    if (i % 3 == 1) leaf.AddComponent<engine::ui::Text>().text = "word";
                    if (i % 10 == 0) leaf.AddComponent<Busy>();
                }
            }
        });
        engine->Scenes().LoadScene("Busy");
        engine->Frame(1.0 / 60.0, false);
        engine::Node& root = *engine->Scenes().ActiveRoot();
        std::vector<Busy*> busy;
        root.GetComponentsInChildren(busy);
        for (int i = 0; i < 50; ++i) {
            engine::Node& target = *root.Child(i % 10)->Child(i);
            engine->Tweens().AnchorMove(target, {1000.0f, 1000.0f}, 1.0e6f);
        }
        for (int i = 0; i < 100; ++i) {
            busy[static_cast<size_t>(i) % busy.size()]->Invoke("t" + std::to_string(i % 7), 1.0e6f, [] {});
        }
        for (int i = 0; i < 20; ++i) busy[static_cast<size_t>(i)]->StartRoutine(busy[static_cast<size_t>(i)]->Loop(0.05f));
        for (int i = 0; i < 120; ++i) engine->Frame(1.0 / 60.0, false);  // warm up to working sizes
    }
};

void BM_EngineFrame(benchmark::State& state) {
    BusyScene scene;
    long framesRun = 0;
    const long before = allocations.load();
    for (auto _ : state) {
        scene.engine->Frame(1.0 / 60.0, false);
        ++framesRun;
    }
    const long allocated = allocations.load() - before;
    state.counters["allocs_per_frame"] = framesRun ? static_cast<double>(allocated) / static_cast<double>(framesRun) : 0;
    state.counters["tweens"] = static_cast<double>(scene.engine->Tweens().ActiveCount());
    state.counters["timers"] = static_cast<double>(scene.engine->Timers().PendingCount());
    state.counters["routines"] = static_cast<double>(scene.engine->Routines().RunningCount());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// Replaced global allocation functions count every allocation; GCC mistakes the matching free for a
// mismatch, hence the pragma.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

BENCHMARK_MAIN();
