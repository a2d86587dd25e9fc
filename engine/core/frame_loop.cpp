/*
 * Drives one frame by calling the registered systems and World's passes in turn, publishing the
 * clock through Time's shared fields as it goes. Systems are kept sorted by phase when added, so a
 * frame simply walks the list. Scaled time that does not fill a whole fixed step stays in the
 * accumulator for later frames, until Reset drops it.
 */
#include "engine/core/frame_loop.h"

#include <algorithm>
#include <cassert>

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

void FrameLoop::AddSystem(EngineSystem* system, FramePhase phase) {
    auto& s = Systems();
    assert(std::none_of(s.begin(), s.end(), [&](const Entry& e) { return e.phase == phase; }) &&
           "one system per frame phase");
    // Inserting after equal phases keeps the order of addition where assertions are compiled out.
    auto after = std::upper_bound(s.begin(), s.end(), phase,
                                  [](FramePhase p, const Entry& e) { return p < e.phase; });
    s.insert(after, {system, phase});
}

void FrameLoop::RemoveSystem(EngineSystem* system) {
    std::erase_if(Systems(), [&](const Entry& e) { return e.system == system; });
}

bool FrameLoop::HasSystem(const EngineSystem* system) {
    for (const Entry& e : Systems())
        if (e.system == system) return true;
    return false;
}

std::vector<const EngineSystem*> FrameLoop::SystemsInOrder() {
    std::vector<const EngineSystem*> order;
    for (const Entry& e : Systems()) order.push_back(e.system);
    return order;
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
    // The copy also fixes this frame's membership: a system added now first runs next frame, and
    // one removed now is still called, so it must stay alive until the frame ends.
    systems = Systems();
    for (auto& e : systems) e.system->BeginFrame();

    // A long stall is cut to the maximum, which also bounds how many fixed steps follow.
    float unscaled = std::clamp(realSeconds, 0.0f, Time::maximumDeltaTime);
    Time::unscaledDeltaTime = unscaled;
    // The first frame seeds the average; later ones move it a tenth of the way, so 0.010 followed
    // by 0.020 gives 0.011.
    Time::smoothDeltaTime =
        Time::frameCount == 0 ? unscaled : Time::smoothDeltaTime * 0.9f + unscaled * 0.1f;
    Time::unscaledTime += unscaled;
    float scaled = unscaled * std::max(Time::timeScale, 0.0f);

    World::RunPendingStarts();
    Accumulator() += scaled;
    const double step = Time::fixedDeltaTime;
    // Code run by a fixed step reads the fixed step as its deltaTime; the frame's own value is set
    // after the loop.
    Time::deltaTime = Time::fixedDeltaTime;
    Time::inFixedStep = true;
    // With a step of 0.02, an accumulated 0.05 runs two steps and leaves 0.01. The tiny tolerance
    // keeps rounding from delaying a step that is due, and the test on `step` prevents an endless
    // loop at 0.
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
    // A second pass, so components created during fixed steps, timers or routines are started
    // before their first Update.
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
