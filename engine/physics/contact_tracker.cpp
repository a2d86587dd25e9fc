/*
 * Compares the contact points of each step with the pairs remembered from earlier steps, and turns
 * the differences into queued events. Collect gathers points, groups them by pair key and merges
 * them against the sorted active list; Forget ends pairs outside that cycle. Both go through
 * Queue, which snapshots the two sides, and Deliver later empties the queue into component
 * handlers. The active list must stay sorted by key, since Collect searches and merges it in
 * order.
 */
#include "engine/physics/contact_tracker.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace velmora::engine {

namespace {
// Expects the lower id first, otherwise one pair would have two keys. Ids 3 and 7 give 3 * 2^32 +
// 7, so keys sort by the lower id, then by the higher.
uint64_t KeyOf(const Collider& a, const Collider& b) {
    return (static_cast<uint64_t>(a.colliderId()) << 32) | b.colliderId();
}
}  // namespace

void ContactTracker::Clear() {
    active_.clear();
    events_.clear();
    points_.clear();
}

void ContactTracker::AddManifold(const btPersistentManifold& m) {
    const btCollisionObject& o0 = *m.getBody0();
    const btCollisionObject& o1 = *m.getBody1();
    for (int i = 0; i < m.getNumContacts(); ++i) {
        const btManifoldPoint& p = m.getContactPoint(i);
        // Points up to the slack are kept even though they do not touch: one at 0.006 keeps an
        // active pair alive but cannot begin a new one, and one at 0.02 is dropped here.
        if (p.getDistance() > kEndSlack) continue;
        // The point's index selects the collider within a body's compound, so one manifold can
        // feed several pairs.
        Collider* c0 = bt::ColliderOf(o0, p.m_index0);
        Collider* c1 = bt::ColliderOf(o1, p.m_index1);
        if (!c0 || !c1 || c0 == c1) continue;
        ContactPoint cp;
        cp.point = bt::ToGlm((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
        cp.normal = bt::ToGlm(p.m_normalWorldOnB);  // from body1 towards body0
        cp.separation = p.getDistance();
        // Bullet's body order is not tied to collider ids. Swapping the colliders must also turn
        // the normal, so that it still points towards the first one.
        if (c0->colliderId() > c1->colliderId()) {
            std::swap(c0, c1);
            cp.normal = -cp.normal;
        }
        entries_.push_back({KeyOf(*c0, *c1), c0, c1, cp});
    }
}

void ContactTracker::Collect(btDispatcher& dispatcher) {
    entries_.clear();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
        AddManifold(*dispatcher.getManifoldByIndexInternal(i));
    // Stable by key in place: a stable_sort's scratch buffer would allocate on
    // every step, and a step holds only a handful of contact points.
    for (size_t i = 1; i < entries_.size(); ++i)
        for (size_t j = i; j > 0 && entries_[j].key < entries_[j - 1].key; --j)
            std::swap(entries_[j], entries_[j - 1]);

    next_.clear();
    for (size_t i = 0; i < entries_.size();) {
        size_t end = i;
        bool touching = false;
        while (end < entries_.size() && entries_[end].key == entries_[i].key) {
            // One touching point is enough for the pair, whatever the distance of its other
            // points.
            touching |= entries_[end].point.separation <= 0;
            ++end;
        }
        const PointEntry& e = entries_[i];
        // The search relies on active_ being sorted by key; entries_[i] is the first point of its
        // group and stands for the pair.
        auto it = std::lower_bound(active_.begin(), active_.end(), e.key,
                                   [](const Pair& p, uint64_t k) { return p.key < k; });
        bool wasActive = it != active_.end() && it->key == e.key;
        // Any point within the slack renews an active pair and resets its miss count to 0. A new
        // pair has to touch, so a near miss is neither stored nor announced.
        if (wasActive || touching) next_.push_back({e.key, e.a, e.b, 0});
        if (!wasActive && touching) {
            bool trigger = e.a->isTrigger() || e.b->isTrigger();
            Queue(trigger ? Kind::TriggerEnter : Kind::CollisionEnter, *e.a, *e.b, &entries_[i],
                  end - i);
        }
        i = end;
    }
    // Pairs without points now: a first miss is forgiven, a second ends them.
    size_t j = 0;
    // Fixed before forgiven pairs are appended, so the walk below sees only the sorted front part.
    // Both lists rise by key, which lets j move forward without restarting.
    const size_t present = next_.size();
    for (const Pair& p : active_) {
        while (j < present && next_[j].key < p.key) ++j;
        if (j < present && next_[j].key == p.key) continue;
        // A pair with no points in step 5 is carried over with missed = 1. If step 6 has none
        // either it ends; if a point returns, the loop above stores it with 0 again.
        if (p.missed == 0) {
            next_.push_back({p.key, p.a, p.b, 1});
            continue;
        }
        bool trigger = p.a->isTrigger() || p.b->isTrigger();
        Queue(trigger ? Kind::TriggerExit : Kind::CollisionExit, *p.a, *p.b, nullptr, 0);
    }
    // The forgiven pairs are few: insert them in place (inplace_merge takes
    // a scratch buffer each step).
    for (size_t i = present; i < next_.size(); ++i)
        for (size_t k = i; k > 0 && next_[k].key < next_[k - 1].key; --k)
            std::swap(next_[k], next_[k - 1]);
    // Swapping hands the old buffer to next_ for reuse at the next step.
    active_.swap(next_);
}

void ContactTracker::Forget(const Collider& collider) {
    auto involved = [&](const Pair& p) { return p.a == &collider || p.b == &collider; };
    // Events are queued before the erase because Queue needs both colliders alive to snapshot
    // them. Afterwards no active pair holds a raw pointer to this collider. Erasing keeps the
    // order of the rest, so the list stays sorted.
    for (const Pair& p : active_)
        if (involved(p)) {
            bool trigger = p.a->isTrigger() || p.b->isTrigger();
            Queue(trigger ? Kind::TriggerExit : Kind::CollisionExit, *p.a, *p.b, nullptr, 0);
        }
    std::erase_if(active_, involved);
}

void ContactTracker::TouchingOf(const Collider& collider, std::vector<Collider*>& out) const {
    out.clear();
    for (const Pair& p : active_) {
        if (p.a == &collider) out.push_back(p.b);
        if (p.b == &collider) out.push_back(p.a);
    }
}

// Copies id, layer and velocity at queue time, because the object may be gone, or the body moving
// differently, when the event is delivered.
ContactTracker::Side ContactTracker::SideOf(Collider& collider) {
    Side s;
    s.collider = &collider;
    SceneObject& object = collider.gameObject();
    s.object = &object;
    s.instanceId = object.GetInstanceID();
    s.layer = object.layer();
    if (Rigidbody* body = collider.attachedRigidbody()) {
        s.body = body;
        s.bodyObject = &body->gameObject();
        s.velocity = body->velocity();
    }
    return s;
}

void ContactTracker::Queue(Kind kind, Collider& a, Collider& b, const PointEntry* first,
                           size_t count) {
    // Points are referred to by offset rather than by pointer, since points_ may reallocate as
    // later events append to it.
    Event e{kind, SideOf(a), SideOf(b), points_.size(), 0};
    for (size_t i = 0; i < count; ++i)
        if (first[i].point.separation <= 0) points_.push_back(first[i].point);
    // Counted after filtering, so points inside the slack but not touching are left out; with
    // three points of which one is apart, this is 2.
    e.pointCount = points_.size() - e.firstPoint;
    events_.push_back(e);
}

void ContactTracker::DeliverTo(const Event& e, const Side& self, const Side& other, bool flip) {
    SceneObject* receivers[2] = {self.object.Get(), self.bodyObject.Get()};
    // When the collider sits on the body's own object, both entries are the same and its
    // components would be called twice.
    if (receivers[1] == receivers[0]) receivers[1] = nullptr;
    bool trigger = e.kind == Kind::TriggerEnter || e.kind == Kind::TriggerExit;
    Collision& collision = collision_;
    // The shared collision is refilled for each side, so a handler that wants to keep its contents
    // must copy them.
    collision.contacts.clear();
    if (!trigger) {
        collision.collider = other.collider;
        collision.gameObject = other.object;
        collision.rigidbody = other.body;
        collision.instanceId = other.instanceId;
        collision.layer = other.layer;
        collision.thisCollider = self.collider;
        collision.relativeVelocity = self.velocity - other.velocity;
        const auto from = deliveringPoints_.begin() + static_cast<std::ptrdiff_t>(e.firstPoint);
        collision.contacts.assign(from, from + static_cast<std::ptrdiff_t>(e.pointCount));
        // Stored normals point towards a. For b's view they are reversed in this copy only,
        // leaving the buffer intact.
        if (flip)
            for (ContactPoint& p : collision.contacts) p.normal = -p.normal;
    }
    for (SceneObject* receiver : receivers) {
        if (!receiver) continue;
        // Handlers may add components: index, and re-read the size.
        for (size_t i = 0; i < receiver->components().size(); ++i) {
            Component* c = receiver->components()[i].get();
            // Checked for each component right before its call, since an earlier handler may have
            // disabled it or asked for its destruction.
            if (!c->isActiveAndEnabled() || c->IsDestroyRequested()) continue;
            switch (e.kind) {
                case Kind::CollisionEnter:
                    c->OnCollisionEnter(collision);
                    break;
                case Kind::CollisionExit:
                    c->OnCollisionExit(collision);
                    break;
                case Kind::TriggerEnter:
                    if (Collider* o = other.collider.Get()) c->OnTriggerEnter(*o);
                    break;
                case Kind::TriggerExit:
                    if (Collider* o = other.collider.Get()) c->OnTriggerExit(*o);
                    break;
            }
        }
    }
}

void ContactTracker::Deliver() {
    // Handlers may end more contacts (disabling colliders): those are
    // delivered in the same pass. Each round removes pairs, so it ends.
    while (!events_.empty()) {
        delivering_.clear();
        // Handlers can queue new events while this list is being walked, so they go into the
        // emptied events_. The points must be swapped along with it, because each event's offsets
        // are valid only in its own buffer.
        delivering_.swap(events_);
        deliveringPoints_.clear();
        deliveringPoints_.swap(points_);
        for (const Event& e : delivering_) {
            DeliverTo(e, e.a, e.b, false);
            DeliverTo(e, e.b, e.a, true);
        }
    }
    delivering_.clear();
}

}  // namespace velmora::engine
