#pragma once
// Turns the simulation's contact manifolds into begin/end events per pair of
// colliders, and delivers them to the components of both sides.
//
// A pair begins when it has a contact point with distance <= 0 and ends when
// it has had no point within a small slack (kEndSlack) for two steps in a
// row. So a body resting on the ground does not flicker between begin and
// end as the solver settles it, nor when its volume is reshaped in place (a
// runner squashed for a roll can lose its points for one step). Only points
// with distance <= 0 are reported.
//
// Events are delivered right after each step; within one step every begin
// comes before any end, so a runner crossing from one track piece onto the
// next meets the new piece before it leaves the old one.
//
// A collider that leaves the simulation (disabled, deactivated, destroyed)
// ends every pair it is in: the end events are queued at once and delivered
// with the next step's events. Collision exits are always delivered (the
// other side's handles may read as none by then); a trigger exit is skipped
// when the other collider no longer exists, since it is passed by reference.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/object_ref.h"
#include "engine/physics/collision.h"

class btDispatcher;
class btPersistentManifold;

namespace velmora::engine {

class Collider;

class ContactTracker {
  public:
    static constexpr float kEndSlack = 0.01f;

    // Reads every manifold after a step and queues begin and end events.
    void Collect(btDispatcher& dispatcher);
    // The collider leaves the simulation: end its pairs.
    void Forget(const Collider& collider);
    // Delivers queued events (and those their handlers cause).
    void Deliver();
    void Clear();
    size_t activePairs() const { return active_.size(); }
    // Colliders currently touching `collider`.
    void TouchingOf(const Collider& collider, std::vector<Collider*>& out) const;

  private:
    enum class Kind { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit };
    struct Side {
        Ref<Collider> collider;
        Ref<SceneObject> object;
        Ref<SceneObject> bodyObject;
        Ref<Rigidbody> body;
        int instanceId = 0;
        int layer = 0;
        glm::vec3 velocity{0.0f};
    };
    struct Pair {
        uint64_t key;
        Collider* a;  // lower collider id
        Collider* b;
        int missed;  // steps in a row without points
    };
    struct PointEntry {
        uint64_t key;
        Collider* a;
        Collider* b;
        ContactPoint point;  // normal towards a
    };
    struct Event {
        Kind kind;
        Side a, b;
        size_t firstPoint = 0, pointCount = 0;  // in points_ (a's view)
    };

    void AddManifold(const btPersistentManifold& manifold);
    void Queue(Kind kind, Collider& a, Collider& b, const PointEntry* first, size_t count);
    static Side SideOf(Collider& collider);
    void DeliverTo(const Event& e, const Side& self, const Side& other, bool flip);

    std::vector<Pair> active_;  // sorted by key
    std::vector<Pair> next_;
    std::vector<PointEntry> entries_;
    std::vector<Event> events_;
    std::vector<Event> delivering_;
    // The events' points, each buffer with its event list; and the one
    // collision handed to the handlers. All keep their capacity, so a step
    // that starts and ends contacts allocates nothing once warm.
    std::vector<ContactPoint> points_, deliveringPoints_;
    Collision collision_;
};

}  // namespace velmora::engine
