#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace velmora::engine {

using bt::Pose;
using bt::ToBt;
using bt::ToGlm;

namespace {

// Group/mask test, and never a pair between a body and a trigger it carries.
struct GroupFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        int owner0 = static_cast<btCollisionObject*>(p0->m_clientObject)->getUserIndex2();
        int owner1 = static_cast<btCollisionObject*>(p1->m_clientObject)->getUserIndex2();
        return owner0 == 0 || owner0 != owner1;
    }
};

// World pose and scale of an object from its matrix (one walk up the chain).
void Decompose(const glm::mat4& m, glm::vec3& position, glm::quat& rotation, glm::vec3& scale) {
    position = glm::vec3(m[3]);
    scale = {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
             glm::length(glm::vec3(m[2]))};
    glm::mat3 r(glm::vec3(m[0]) / std::max(scale.x, 1e-12f),
                glm::vec3(m[1]) / std::max(scale.y, 1e-12f),
                glm::vec3(m[2]) / std::max(scale.z, 1e-12f));
    rotation = glm::normalize(glm::quat_cast(r));
}

constexpr float kWorldHalfSize = 100000.0f;
constexpr unsigned kMaxColliders = 32768;

// Solid, responding objects other than the body itself, near the sweep.
struct SolidSweep : btCollisionWorld::ClosestConvexResultCallback {
    const btCollisionObject* self;
    btVector3 boxMin, boxMax;
    SolidSweep(const btCollisionObject* me, const btVector3& from, const btVector3& to, btScalar r)
        : ClosestConvexResultCallback(from, to), self(me) {
        boxMin = from;
        boxMin.setMin(to);
        boxMax = from;
        boxMax.setMax(to);
        boxMin -= btVector3(r, r, r);
        boxMax += btVector3(r, r, r);
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (other == self || !other->hasContactResponse()) return false;
        if (other->getUserIndex2() != 0 && other->getUserIndex2() == self->getUserIndex2())
            return false;
        return TestAabbAgainstAabb2(boxMin, boxMax, proxy->m_aabbMin, proxy->m_aabbMax);
    }
};

int GroupOf(const Rigidbody& body) { return body.isKinematic() ? bt::kKinematic : bt::kDynamic; }

}  // namespace

PhysicsWorld& PhysicsWorld::Instance() {
    static PhysicsWorld world;
    return world;
}

PhysicsWorld::PhysicsWorld() {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    // Sweep and prune: the track's colliders all slide together every step,
    // so their order along the axes barely changes and updates stay cheap
    // (a tree broadphase re-collides every moved box each step). Rays and
    // overlaps walk the few hundred boxes directly, cheaper than keeping a
    // second tree in step.
    broadphase_ = std::make_unique<bt32BitAxisSweep3>(
        btVector3(-kWorldHalfSize, -kWorldHalfSize, -kWorldHalfSize),
        btVector3(kWorldHalfSize, kWorldHalfSize, kWorldHalfSize), kMaxColliders, nullptr,
        /*disableRaycastAccelerator=*/true);
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get());
    filter_ = std::make_unique<GroupFilter>();
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    world_->setGravity(ToBt(gravity_));
    colliders_.reserve(1024);
    bodies_.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
    // Components may outlive us at exit: let them know the world is gone.
    for (Collider* c : colliders_) {
        if (c->object_ && c->object_->getBroadphaseHandle())
            world_->removeCollisionObject(c->object_.get());
        c->inWorld_ = false;
        c->body_ = nullptr;
    }
    for (Rigidbody* b : bodies_) {
        world_->removeRigidBody(b->body_.get());
        b->inWorld_ = false;
        b->colliders_.clear();
    }
}

const std::vector<Collider*>& PhysicsWorld::CollidersOf(const Rigidbody& body) {
    return body.colliders_;
}

void PhysicsWorld::Install() {
    // FrameLoop::Reset drops every system, so check; colliders call this on
    // every enable, and re-adding would sort the loop's systems each time.
    if (!FrameLoop::HasSystem(this)) FrameLoop::AddSystem(this, FramePhase::physics);
}

void PhysicsWorld::ResetSettings() { SetGravity({0.0f, -9.81f, 0.0f}); }

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    gravity_ = gravity;
    world_->setGravity(ToBt(gravity));
    for (Rigidbody* b : bodies_) {
        b->ApplyGravity();
        b->body_->activate(true);
    }
}

void PhysicsWorld::FixedStep(float fixedDelta) {
    SyncTransforms();
    for (Rigidbody* b : bodies_) {
        b->stepFromPosition_ = b->lastPosition_;
        b->stepFromRotation_ = b->lastRotation_;
    }
    world_->stepSimulation(fixedDelta, 0, fixedDelta);
    WriteBack();
    contacts_.Collect(*dispatcher_);
    contacts_.Deliver();
}

void PhysicsWorld::EndFrame() {
    float alpha = Time::fixedDeltaTime > 0
                      ? static_cast<float>((Time::time - Time::fixedTime) / Time::fixedDeltaTime)
                      : 1.0f;
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    for (Rigidbody* b : bodies_) {
        if (!b->interpolate_ || b->isKinematic_) continue;
        Transform& t = b->transform();
        // Moved by code since the step: show what the code asked for.
        if (t.position() != b->lastPosition_ || t.rotation() != b->lastRotation_) continue;
        b->shownPosition_ = glm::mix(b->stepFromPosition_, b->lastPosition_, alpha);
        b->shownRotation_ = glm::slerp(b->stepFromRotation_, b->lastRotation_, alpha);
        if (b->shownPosition_ == b->lastPosition_ && b->shownRotation_ == b->lastRotation_)
            continue;
        t.SetPosition(b->shownPosition_);
        if ((b->constraints_ & kFreezeRotation) != kFreezeRotation)
            t.SetRotation(b->shownRotation_);
        b->shownPosition_ = t.position();
        b->shownRotation_ = t.rotation();
        b->showingBlend_ = true;
    }
}

void PhysicsWorld::BeginFrame() {
    for (Rigidbody* b : bodies_) {
        if (!b->showingBlend_) continue;
        b->showingBlend_ = false;
        Transform& t = b->transform();
        // Untouched since it was drawn: back to the simulated pose.
        if (t.position() != b->shownPosition_ || t.rotation() != b->shownRotation_) continue;
        t.SetPosition(b->lastPosition_);
        if ((b->constraints_ & kFreezeRotation) != kFreezeRotation) t.SetRotation(b->lastRotation_);
        b->lastPosition_ = t.position();
        b->lastRotation_ = t.rotation();
    }
}

void PhysicsWorld::SyncForQuery() {
    if (lastSyncFrame_ != Time::frameCount) SyncTransforms();
}

void PhysicsWorld::SyncTransforms() {
    lastSyncFrame_ = Time::frameCount;
    if (reattach_) ReattachAll();
    for (Collider* c : colliders_)
        if (c->object_ && c->object_->getBroadphaseHandle()) SyncStandalone(*c);
    for (Rigidbody* b : bodies_) SyncBody(*b);
}

// --- colliders --------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& collider) {
    Install();
    if (collider.inWorld_) return;
    collider.inWorld_ = true;
    colliders_.push_back(&collider);
    AttachCollider(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (!collider.inWorld_) return;
    DetachCollider(collider);
    std::erase(colliders_, &collider);
    collider.inWorld_ = false;
}

void PhysicsWorld::AttachCollider(Collider& c) {
    Rigidbody* rb = c.gameObject().GetComponentInParent<Rigidbody>();
    if (rb && !rb->inWorld_) rb = nullptr;
    c.lastMatrix_ = c.transform().LocalToWorldMatrix();
    c.lastCenter_ = c.center_;
    c.frame_ = c.ComputeFrame();
    // A pooled piece's colliders come and go with it: the shape of the last
    // attachment is kept while its size still fits.
    if (!c.shape_ || c.frame_.dimensions != c.lastDimensionsKey_) {
        c.lastDimensionsKey_ = c.frame_.dimensions;
        c.RebuildShape(c.frame_.dimensions);
    }
    if (!c.isTrigger_ && rb) {
        c.body_ = rb;
        rb->colliders_.push_back(&c);
        RebuildCompound(*rb);
        return;
    }
    if (world_->getNumCollisionObjects() >= static_cast<int>(kMaxColliders) - 1) {
        // The broadphase has a fixed capacity: leave this one out, loudly.
        log::Error("physics: more than {} colliders; '{}' is left out", kMaxColliders - 1,
                   c.gameObject().name());
        return;
    }
    c.triggerOwner_ = c.isTrigger_ ? rb : nullptr;
    // The collision object, too, is kept from the last attachment.
    if (!c.object_) c.object_ = std::make_unique<btCollisionObject>();
    btCollisionObject* object = c.object_.get();
    object->setCollisionShape(c.shape_.get());
    object->setWorldTransform(Pose(c.frame_.position, c.frame_.rotation));
    object->setInterpolationWorldTransform(object->getWorldTransform());
    object->forceActivationState(ACTIVE_TAG);
    object->setUserPointer(&c);
    object->setUserIndex(bt::kCollider);
    object->setUserIndex2(rb ? static_cast<int>(rb->bodyId_) : 0);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    int group = bt::kStatic;
    if (c.isTrigger_) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        group = bt::kTrigger;
    }
    if (c.triggerOwner_) {
        flags = btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
        group = bt::kBodyTrigger;
        object->setActivationState(DISABLE_DEACTIVATION);
    }
    object->setCollisionFlags(flags);
    world_->addCollisionObject(object, group, bt::MaskOf(group));
    // The sweep-and-prune broadphase fills a proxy's box (which queries
    // read) only on an update, not when the proxy is created.
    world_->updateSingleAabb(object);
}

void PhysicsWorld::DetachCollider(Collider& c) {
    contacts_.Forget(c);
    if (Rigidbody* rb = c.body_) {
        std::erase(rb->colliders_, &c);
        c.body_ = nullptr;
        RebuildCompound(*rb);  // before the shape goes away
    }
    // Out of the world, but the object and the shape stay for the next
    // attachment.
    if (c.object_ && c.object_->getBroadphaseHandle())
        world_->removeCollisionObject(c.object_.get());
    c.triggerOwner_ = nullptr;
    c.childIndex_ = -1;
}

void PhysicsWorld::SyncStandalone(Collider& c) {
    glm::mat4 m = c.transform().LocalToWorldMatrix();
    if (m == c.lastMatrix_ && c.center_ == c.lastCenter_) {
        // Same place; only a changed size property can still matter.
        glm::vec3 scale{glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
                        glm::length(glm::vec3(m[2]))};
        if (c.ScaledDimensions(scale) == c.lastDimensionsKey_) return;
    }
    c.lastMatrix_ = m;
    c.lastCenter_ = c.center_;
    glm::vec3 position, scale;
    glm::quat rotation;
    Decompose(m, position, rotation, scale);
    c.frame_.rotation = rotation;
    c.frame_.position = position + rotation * (c.center_ * scale);
    c.frame_.dimensions = c.ScaledDimensions(scale);
    btCollisionObject* object = c.object_.get();
    if (c.frame_.dimensions != c.lastDimensionsKey_) {
        // Drop the pair algorithms that point at the old shape first.
        if (object->getBroadphaseHandle())
            broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(
                object->getBroadphaseHandle(), dispatcher_.get());
        c.lastDimensionsKey_ = c.frame_.dimensions;
        c.RebuildShape(c.frame_.dimensions);
        object->setCollisionShape(c.shape_.get());
    }
    object->setWorldTransform(Pose(c.frame_.position, c.frame_.rotation));
    object->setInterpolationWorldTransform(object->getWorldTransform());
    world_->updateSingleAabb(object);
    WakeBodiesTouching(c);
}

void PhysicsWorld::WakeBodiesTouching(const Collider& moved) {
    // A body resting on a moving floor must notice when the floor leaves.
    contacts_.TouchingOf(moved, scratch_);
    for (Collider* other : scratch_)
        if (other->body_ && !other->body_->isKinematic()) other->body_->body_->activate(true);
}

// --- bodies -----------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody& body) {
    Install();
    if (body.inWorld_) return;
    if (world_->getNumCollisionObjects() >= static_cast<int>(kMaxColliders) - 1) {
        log::Error("physics: more than {} objects; body '{}' is left out", kMaxColliders - 1,
                   body.gameObject().name());
        return;
    }
    body.inWorld_ = true;
    bodies_.push_back(&body);
    Transform& t = body.transform();
    body.lastPosition_ = t.position();
    body.lastRotation_ = t.rotation();
    body.stepFromPosition_ = body.lastPosition_;
    body.stepFromRotation_ = body.lastRotation_;
    btTransform pose = Pose(body.lastPosition_, body.lastRotation_);
    body.body_->setWorldTransform(pose);
    body.body_->setInterpolationWorldTransform(pose);
    body.ApplyMassAndMode();
    int group = GroupOf(body);
    world_->addRigidBody(body.body_.get(), group, bt::MaskOf(group));
    world_->updateSingleAabb(body.body_.get());
    body.ApplyGravity();
    // Colliders below it that were static until now join it.
    reattach_ = true;
    ReattachAll();
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    if (!body.inWorld_) return;
    body.inWorld_ = false;
    world_->removeRigidBody(body.body_.get());
    std::erase(bodies_, &body);
    // Its colliders become static (or leave with it a moment later).
    reattach_ = true;
    ReattachAll();
}

void PhysicsWorld::ReAddBody(Rigidbody& body) {
    world_->removeRigidBody(body.body_.get());
    int group = GroupOf(body);
    world_->addRigidBody(body.body_.get(), group, bt::MaskOf(group));
    world_->updateSingleAabb(body.body_.get());
    body.ApplyGravity();
    // Triggers it carries keep their groups; contacts that the new mode
    // rules out end at the next step.
}

void PhysicsWorld::ReattachAll() {
    reattach_ = false;
    // Detaching may rebuild compounds; work on a copy of the list.
    scratch_.assign(colliders_.begin(), colliders_.end());
    for (Collider* c : scratch_) {
        Rigidbody* rb = c->gameObject().GetComponentInParent<Rigidbody>();
        if (rb && !rb->inWorld_) rb = nullptr;
        Rigidbody* current = c->isTrigger_ ? c->triggerOwner_ : c->body_;
        if (rb == current && c->shape_) continue;
        DetachCollider(*c);
        AttachCollider(*c);
    }
    scratch_.clear();
}

void PhysicsWorld::SyncBody(Rigidbody& b) {
    Transform& t = b.transform();
    glm::vec3 position = t.position();
    glm::quat rotation = t.rotation();
    if (position != b.lastPosition_ || rotation != b.lastRotation_) {
        // Moved by code: teleport (kinematic bodies are always moved so).
        b.lastPosition_ = position;
        b.lastRotation_ = rotation;
        btTransform pose = Pose(position, rotation);
        b.body_->setWorldTransform(pose);
        b.body_->setInterpolationWorldTransform(pose);
        if (!b.isKinematic_) b.body_->activate(true);
        world_->updateSingleAabb(b.body_.get());
    }
    bool moved = false;
    for (Collider* c : b.colliders_) {
        ColliderFrame f = RelativeFrame(*c, position, rotation);
        if (f.dimensions != c->lastDimensionsKey_) {
            b.shapeDirty_ = true;
            break;
        }
        // The body's own motion leaves rounding noise in the relative pose.
        if (glm::distance(f.position, c->frame_.position) < 1e-5f &&
            glm::abs(glm::dot(f.rotation, c->frame_.rotation)) > 1.0f - 1e-7f)
            continue;
        c->frame_ = f;
        b.compound_->updateChildTransform(c->childIndex_, Pose(f.position, f.rotation), false);
        moved = true;
    }
    if (b.shapeDirty_) {
        RebuildCompound(b);
    } else if (moved) {
        b.compound_->recalculateLocalAabb();
        world_->updateSingleAabb(b.body_.get());
    }
}

ColliderFrame PhysicsWorld::RelativeFrame(const Collider& c, const glm::vec3& bodyPosition,
                                          const glm::quat& bodyRotation) {
    ColliderFrame f = c.ComputeFrame();
    glm::quat inverse = glm::inverse(bodyRotation);
    f.position = inverse * (f.position - bodyPosition);
    f.rotation = inverse * f.rotation;
    return f;
}

void PhysicsWorld::RebuildCompound(Rigidbody& b) {
    btRigidBody* body = b.body_.get();
    if (!b.compound_) b.compound_ = std::make_unique<btCompoundShape>(false);
    btCompoundShape& compound = *b.compound_;
    // Refill the same compound: its revision changes, so the pair algorithms
    // rebuild their parts within the next step and contacts carry on (a new
    // compound would need fresh algorithms, and those miss one step: a
    // rolling runner would lose and regain the ground).
    while (compound.getNumChildShapes() > 0)
        compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    Transform& t = b.transform();
    glm::vec3 position = t.position();
    glm::quat rotation = t.rotation();
    for (size_t i = 0; i < b.colliders_.size(); ++i) {
        Collider* c = b.colliders_[i];
        c->frame_ = RelativeFrame(*c, position, rotation);
        if (c->frame_.dimensions != c->lastDimensionsKey_ || !c->shape_) {
            c->lastDimensionsKey_ = c->frame_.dimensions;
            c->RebuildShape(c->frame_.dimensions);
        }
        c->childIndex_ = static_cast<int>(i);
        compound.addChildShape(Pose(c->frame_.position, c->frame_.rotation), c->shape_.get());
    }
    btCollisionShape* shape = compound.getNumChildShapes() > 0
                                  ? static_cast<btCollisionShape*>(&compound)
                                  : b.empty_.get();
    if (body->getCollisionShape() != shape) {
        // Algorithms were chosen for the other kind of shape: drop them.
        if (b.inWorld_ && body->getBroadphaseHandle())
            broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(body->getBroadphaseHandle(),
                                                                        dispatcher_.get());
        body->setCollisionShape(shape);
    }
    b.shapeDirty_ = false;
    // The ball swept for fast motion: the middle of the volume, as thick as
    // most of its thinnest side.
    b.ccdRadius_ = 0;
    if (b.compound_->getNumChildShapes() > 0) {
        btVector3 min, max;
        b.compound_->getAabb(btTransform::getIdentity(), min, max);
        btVector3 size = max - min;
        b.ccdCenter_ = ToGlm((min + max) * 0.5f);
        b.ccdRadius_ = std::min(size.x(), std::min(size.y(), size.z())) * 0.4f;
    }
    b.ApplyMassAndMode();
    if (b.inWorld_) world_->updateSingleAabb(body);
}

void PhysicsWorld::ClampFastMotion(Rigidbody& b) {
    // Bullet sweeps only single convex shapes; bodies here are compounds, so
    // sweep a ball inside the volume ourselves: a fast fall (an impulse of
    // 20 x speed) must stop on a thin floor, not pass through it.
    btRigidBody* body = b.body_.get();
    if (b.ccdRadius_ <= 0) return;
    btVector3 from = Pose(b.stepFromPosition_, b.stepFromRotation_) * ToBt(b.ccdCenter_);
    btVector3 to = body->getWorldTransform() * ToBt(b.ccdCenter_);
    if ((to - from).length2() <= b.ccdRadius_ * b.ccdRadius_) return;
    btSphereShape ball(b.ccdRadius_);
    SolidSweep sweep(body, from, to, b.ccdRadius_);
    btTransform start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), to);
    world_->convexSweepTest(&ball, start, end, sweep);
    if (!sweep.hasHit()) return;
    btTransform clamped = body->getWorldTransform();
    clamped.setOrigin(clamped.getOrigin() + (from - to) * (1 - sweep.m_closestHitFraction));
    body->setWorldTransform(clamped);
    body->setInterpolationWorldTransform(clamped);
    world_->updateSingleAabb(body);
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody* b : bodies_) {
        if (b->isKinematic_ || !b->body_->isActive()) continue;
        ClampFastMotion(*b);
        const btTransform& pose = b->body_->getWorldTransform();
        glm::vec3 position = ToGlm(pose.getOrigin());
        glm::quat rotation = ToGlm(pose.getRotation());
        Transform& t = b->transform();
        if (position != b->lastPosition_) t.SetPosition(position);
        if ((b->constraints_ & kFreezeRotation) != kFreezeRotation &&
            glm::abs(glm::dot(rotation, b->lastRotation_)) < 1.0f - 1e-7f)
            t.SetRotation(rotation);
        b->lastPosition_ = t.position();
        b->lastRotation_ = t.rotation();
    }
}

}  // namespace velmora::engine
