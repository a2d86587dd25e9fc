/*
 * Answers ray and sphere queries against the Bullet world and maps hits back to colliders. Each
 * query first syncs the world, lets Bullet narrow down the candidates, then applies layer, trigger
 * and exact shape tests per collider. That last stage is needed because one body can carry several
 * colliders with different layers. The remaining functions forward to PhysicsWorld.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace velmora::engine {

namespace {

bool Accepts(const Collider& c, uint32_t mask, QueryTriggers triggers) {
    if (c.isTrigger() && triggers == QueryTriggers::Ignore) return false;
    return (Layers::Bit(c.gameObject().layer()) & mask) != 0;
}

// Closest accepted hit; filters per collider, since a body's compound
// holds several colliders under one simulated object.
struct ClosestAccepted : btCollisionWorld::RayResultCallback {
    glm::vec3 origin{0.0f};
    uint32_t mask = 0;
    QueryTriggers triggers = QueryTriggers::Ignore;
    const SceneObject* ignore = nullptr;
    Collider* best = nullptr;
    btVector3 normal{0, 0, 0};

    btVector3 from{0, 0, 0};
    btVector3 invDirection{0, 0, 0};
    unsigned signs[3] = {0, 0, 0};

    // Every object comes here (the broadphase keeps no ray tree): cull by
    // box first. Groups and masks are not used for queries.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Only boxes crossed before the best hit so far pass, so the cull tightens as closer hits
        // are accepted.
        btVector3 bounds[2] = {proxy->m_aabbMin, proxy->m_aabbMax};
        btScalar lambda = 0;
        return btRayAabb2(from, invDirection, signs, bounds, lambda, 0, m_closestHitFraction);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        // Each rejection returns the current fraction unchanged, so a refused collider does not
        // shorten the ray and those behind it can still be hit. On equal fractions the earlier hit
        // stays.
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        // For a compound, Bullet reports the child's index in this field; -1 stands for a hit
        // without shape info.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = bt::ColliderOf(*r.m_collisionObject, child);
        if (!c || !Accepts(*c, mask, triggers)) return m_closestHitFraction;
        if (ignore && c->gameObject().IsChildOf(ignore)) return m_closestHitFraction;
        // Tests the collider's real volume from its current transform, so a ray starting inside
        // one passes through it.
        if (c->ContainsPoint(origin)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        best = c;
        // Bullet may give the normal in the object's own space; the basis rotates it into the
        // world.
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

struct CollectProxies : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

}  // namespace

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                      float maxDistance, uint32_t layerMask, const SceneObject* ignore,
                      QueryTriggers triggers) {
    float len = glm::length(direction);
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!(len > 0) || !(maxDistance > 0)) return false;
    glm::vec3 dir = direction / len;
    // The default distance is infinite, and an infinite end point could not be used for the
    // fractions below.
    float reach = std::min(maxDistance, kMaxRayLength);
    PhysicsWorld& world = PhysicsWorld::Instance();
    world.SyncForQuery();
    btVector3 from = bt::ToBt(origin);
    btVector3 to = bt::ToBt(origin + dir * reach);
    ClosestAccepted cb;
    cb.from = from;
    btVector3 d = to - from;
    for (int i = 0; i < 3; ++i) {
        // A zero component gets a huge finite value: with infinity, an origin lying exactly on a
        // box face would give 0 * infinity, which is NaN. The signs tell the box test which face
        // is the near one on each axis.
        cb.invDirection[i] = d[i] == 0 ? BT_LARGE_FLOAT : 1 / d[i];
        cb.signs[i] = cb.invDirection[i] < 0;
    }
    cb.origin = origin;
    cb.mask = layerMask;
    cb.triggers = triggers;
    cb.ignore = ignore;
    world.bullet().rayTest(from, to, cb);
    if (!cb.best) return false;
    // The fraction runs from 0 to 1 along the shortened ray, and dir has unit length: 0.25 of a
    // reach of 20 is 5 units.
    hit.distance = cb.m_closestHitFraction * reach;
    hit.point = origin + dir * hit.distance;
    // A zero normal is passed on as it is, since normalizing it would divide by zero.
    hit.normal = bt::ToGlm(cb.normal.length2() > 0 ? cb.normal.normalized() : cb.normal);
    hit.collider = cb.best;
    hit.gameObject = &cb.best->gameObject();
    hit.rigidbody = cb.best->attachedRigidbody();
    hit.layer = hit.gameObject->layer();
    return true;
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius,
                                              uint32_t layerMask, QueryTriggers triggers) {
    std::vector<Collider*> out;
    OverlapSphere(center, radius, out, layerMask, triggers);
    return out;
}

size_t Physics::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                              uint32_t layerMask, QueryTriggers triggers) {
    out.clear();
    // Refuses negative and NaN radii, with out already emptied.
    if (!(radius >= 0)) return 0;
    PhysicsWorld& world = PhysicsWorld::Instance();
    world.SyncForQuery();
    // Kept between calls to reuse its capacity, one per thread; the pointers from the last query
    // are cleared before use.
    static thread_local std::vector<const btCollisionObject*> candidates;
    candidates.clear();
    CollectProxies cb;
    cb.out = &candidates;
    // This finds boxes that overlap the sphere's box, which is too generous: with radius 1 a
    // corner lies about 1.73 from the centre. The distance test in consider settles it.
    world.bullet().getBroadphase()->aabbTest(bt::ToBt(center - glm::vec3(radius)),
                                             bt::ToBt(center + glm::vec3(radius)), cb);
    auto consider = [&](Collider* c) {
        if (!Accepts(*c, layerMask, triggers)) return;
        if (glm::distance(c->ClosestPoint(center), center) <= radius) out.push_back(c);
    };
    for (const btCollisionObject* o : candidates) {
        // The user index tells what the user pointer really is, so it must be checked before
        // either cast. A body is opened up into its colliders, each judged on its own.
        if (o->getUserIndex() == bt::kCollider) {
            consider(static_cast<Collider*>(o->getUserPointer()));
        } else if (o->getUserIndex() == bt::kBody) {
            auto* body = static_cast<Rigidbody*>(o->getUserPointer());
            for (Collider* c : world.CollidersOf(*body)) consider(c);
        }
    }
    // Ids are handed out in rising order, so sorting by them gives creation order instead of
    // whatever order the broadphase visited.
    std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) {
        return a->colliderId() < b->colliderId();
    });
    return out.size();
}

void Physics::SetGravity(const glm::vec3& gravity) { PhysicsWorld::Instance().SetGravity(gravity); }

glm::vec3 Physics::gravity() { return PhysicsWorld::Instance().gravity(); }

void Physics::SyncTransforms() { PhysicsWorld::Instance().SyncTransforms(); }

}  // namespace velmora::engine
