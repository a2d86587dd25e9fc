#include "engine/core/frame_loop.h"

#include <algorithm>

#include "engine/core/engine_system.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/scenes.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace velmora::engine {

std::vector<FrameLoop::Entry>& FrameLoop::Systems() {
    static std::vector<Entry> systems;
    return systems;
}

double& FrameLoop::Accumulator() {
    static double accumulator = 0;
    return accumulator;
}

void FrameLoop::AddSystem(EngineSystem* system, int order) {
    auto& s = Systems();
    s.push_back({system, order});
    std::stable_sort(s.begin(), s.end(), [](auto& a, auto& b) { return a.order < b.order; });
}

void FrameLoop::RemoveSystem(EngineSystem* system) {
    std::erase_if(Systems(), [&](const Entry& e) { return e.system == system; });
}

bool FrameLoop::HasSystem(const EngineSystem* system) {
    for (const Entry& e : Systems())
        if (e.system == system) return true;
    return false;
}

void FrameLoop::Reset() {
    Systems().clear();
    Accumulator() = 0;
    Time::Reset();
}

void FrameLoop::RunFrame(float realSeconds) {
    MainThreadQueue::Drain();
    // A copy, as a system may remove itself; assigning into the same vector
    // reuses its storage, so frames do not allocate.
    static std::vector<Entry> systems;
    systems = Systems();
    for (auto& e : systems) e.system->BeginFrame();

    float unscaled = std::clamp(realSeconds, 0.0f, Time::maximumDeltaTime);
    Time::unscaledDeltaTime = unscaled;
    Time::smoothDeltaTime = Time::frameCount == 0 ? unscaled : Time::smoothDeltaTime * 0.9f + unscaled * 0.1f;
    Time::unscaledTime += unscaled;
    float scaled = unscaled * std::max(Time::timeScale, 0.0f);

    World::RunPendingStarts();
    Accumulator() += scaled;
    const double step = Time::fixedDeltaTime;
    Time::deltaTime = Time::fixedDeltaTime;
    Time::inFixedStep = true;
    while (step > 0 && Accumulator() + 1e-9 >= step) {
        Accumulator() -= step;
        Time::fixedTime += step;
        World::RunFixedUpdates();
        for (auto& e : systems) e.system->FixedStep(static_cast<float>(step));
    }
    Time::inFixedStep = false;

    Time::deltaTime = scaled;
    Time::time += scaled;
    World::RunTimersAndRoutines();
    World::RunPendingStarts();
    World::RunUpdates();
    for (auto& e : systems) e.system->AfterUpdate(scaled);
    World::RunLateUpdates();
    Scenes::ApplyPendingLoad();
    World::FlushDestroyed();
    for (auto& e : systems) e.system->EndFrame();
    ++Time::frameCount;
}

}  // namespace velmora::engine
