#pragma once
// One frame of the engine, in a fixed order:
//   platform callbacks -> systems' BeginFrame -> time advances
//   -> pending Starts -> fixed steps (FixedUpdate, systems' FixedStep) as many
//      as the accumulated scaled time asks
//   -> timers and routines -> pending Starts -> Update -> systems' AfterUpdate
//   (animation) -> LateUpdate (the track streamer) -> scene change requested
//   -> destruction -> systems' EndFrame (render).
// At time scale 0 frame updates still run, with frame time 0; no fixed step
// runs and scaled timers and routine waits stand still.
#include <vector>

namespace velmora::engine {

class EngineSystem;

class FrameLoop {
public:
    static void AddSystem(EngineSystem* system, int order = 0);
    static void RemoveSystem(EngineSystem* system);
    static bool HasSystem(const EngineSystem* system);
    // Runs one frame that took `realSeconds` of wall-clock (or scripted) time.
    static void RunFrame(float realSeconds);
    static void Reset();  // drops systems, resets the clock

private:
    struct Entry {
        EngineSystem* system;
        int order;
    };
    static std::vector<Entry>& Systems();
    static double& Accumulator();
};

}  // namespace velmora::engine
