#pragma once
// Owner of every scene object, and the engine's per-frame passes over them.
// The game is single-threaded: everything here runs on the main thread.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object_ref.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/timer_queue.h"

namespace velmora::engine {

class Component;
class SceneObject;

class World {
  public:
    // Creates an active object; a null parent makes it a root of the current scene.
    static SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    // Destruction takes effect at the end of the frame (or after `delay`
    // scaled seconds); afterwards every Ref to it reads as none.
    static void Destroy(SceneObject* object, float delay = 0);
    static void Destroy(Component* component);
    // Keeps a root object and its subtree across scene changes.
    static void DontDestroyOnLoad(SceneObject* object);
    // First active object with that name, searching every root's tree in preorder.
    static SceneObject* Find(std::string_view name);
    // First active object with that tag.
    static SceneObject* FindWithTag(std::string_view tag);
    static const std::vector<std::unique_ptr<SceneObject>>& Roots() { return State().roots; }
    static int CurrentSceneId() { return State().currentScene; }
    static size_t ObjectCount() { return State().objectCount; }

    // Frame passes, called by FrameLoop in its fixed order.
    static void RunPendingStarts();
    static void RunFixedUpdates();
    static void RunUpdates();
    static void RunLateUpdates();
    static void RunTimersAndRoutines();
    static void FlushDestroyed();

    static TimerQueue& Timers() { return State().timers; }
    static RoutineScheduler& Routines() { return State().routines; }

    // Starts a new scene: destroys every object outside the persistent scene
    // at once, then later roots belong to the new scene id.
    static void BeginNewScene();
    // Destroys everything at once and resets ids (tests, shutdown).
    static void Reset();

  private:
    friend class SceneObject;
    friend class Component;
    friend class BuildScope;
    struct DelayedDestroy {
        Ref<SceneObject> object;
        double due;
    };
    struct Data {
        std::vector<std::unique_ptr<SceneObject>> roots;
        std::vector<Component*> updaters[3];  // Update, FixedUpdate, LateUpdate
        bool updatersDirty[3] = {false, false, false};
        std::vector<Ref<Component>> pendingStarts;
        std::vector<Ref<SceneObject>> destroyObjects;
        std::vector<Ref<Component>> destroyComponents;
        std::vector<DelayedDestroy> delayedDestroys;
        std::vector<Ref<Component>> buildDirty;
        // The starts being run while new ones queue; swapped with
        // pendingStarts so both keep their capacity.
        std::vector<Ref<Component>> startsRunning;
        bool runningStarts = false;
        // Working lists of ActivationChanged, one pair per nesting depth (an
        // OnEnable may activate other objects); a deque keeps outer ones in place.
        struct ActivationScratch {
            std::vector<SceneObject*> changed;
            std::vector<SceneObject*> stack;
        };
        std::deque<ActivationScratch> activationScratch;
        size_t activationDepth = 0;
        TimerQueue timers;
        RoutineScheduler routines;
        int buildDepth = 0;
        int currentScene = 1;
        int nextInstanceId = 1;
        size_t objectCount = 0;
    };
    static Data& State();

    static void Register(Component* component);
    static void Unregister(Component* component);
    static void ActivationChanged(SceneObject& object);
    static void SyncComponent(Component& component);
    static void DestroyNow(SceneObject& object);
    static void DestroyComponentNow(Component& component);
    static void DisableTree(SceneObject& object);
    static std::unique_ptr<SceneObject> Detach(SceneObject& object);
    static void RunList(int which);
};

// Defers on-create and on-enable hooks of everything created inside the scope
// to its end, in creation order, so builders can wire fields first. Scopes nest.
class BuildScope {
  public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace velmora::engine
