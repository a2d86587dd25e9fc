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

// The systems' places in the frame, first to last: at each of the points
// above (BeginFrame, FixedStep, AfterUpdate, EndFrame) the systems run in
// this order. One system per phase, so the order never rests on which was
// installed first (a second one in a taken phase is a programming error:
// asserted in debug builds, run after the first otherwise).
enum class FramePhase {
    measure,          // tools that time or count whole frames (benchmarks, tests)
    script,           // the driver's scripted events, queued before input samples them
    network,          // web replies handed over before anything of the frame reads them
    input,            // this frame's touches, keys and swipes
    physics,          // drawn poses undone, simulation steps, interpolated poses drawn
    physics2d,        // the HUD panels that drop into stacks
    interfaceEvents,  // pointer routing, once input is sampled
    animation,        // clips write transforms after every Update
    interfaceBuild,   // canvases laid out into their draw lists
    presentation,     // the app's window and screenshots, once the lists are built
    render,           // the frame drawn
};

class FrameLoop {
  public:
    static void AddSystem(EngineSystem* system, FramePhase phase);
    static void RemoveSystem(EngineSystem* system);
    static bool HasSystem(const EngineSystem* system);
    // The installed systems, in the order they run.
    static std::vector<const EngineSystem*> SystemsInOrder();
    // Runs one frame that took `realSeconds` of wall-clock (or scripted) time.
    static void RunFrame(float realSeconds);
    static void Reset();  // drops systems, resets the clock

  private:
    struct Entry {
        EngineSystem* system;
        FramePhase phase;
    };
    static std::vector<Entry>& Systems();
    static double& Accumulator();
};

}  // namespace velmora::engine
