/*
 * Keeps a Box2D world in step with scene objects, using raw pointers to the enabled bodies and
 * boxes. Each fixed step pushes transforms changed by code into Box2D, advances the simulation,
 * then copies awake dynamic bodies back to their transforms. A box hangs either on the Box2D body
 * of its object's Rigidbody2D or on a static body of its own, and moves between the two as that
 * Rigidbody2D comes and goes. The last position and angle kept on each component tell outside
 * moves from the simulation's own.
 */
#include "engine/physics2d/physics_world2d.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/frame_loop.h"
#include "engine/core/scene_object.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/rigidbody2d.h"

namespace velmora::engine {

namespace {
constexpr float kScale = PhysicsWorld2D::kUnitsPerMetre;
constexpr glm::vec2 kDefaultGravity{0.0f, -9.81f * kScale};

glm::vec2 PlaceOf(const Transform& t) { return glm::vec2(t.localPosition()); }
// In degrees; callers convert to radians for Box2D.
float AngleOf(const Transform& t) { return t.localEulerAngles().z; }
b2Vec2 Metres(const glm::vec2& units) { return b2Vec2(units.x / kScale, units.y / kScale); }
}  // namespace

PhysicsWorld2D& PhysicsWorld2D::Instance() {
    static PhysicsWorld2D world;
    return world;
}

PhysicsWorld2D::PhysicsWorld2D() : world_(std::make_unique<b2World>(Metres(kDefaultGravity))) {}

PhysicsWorld2D::~PhysicsWorld2D() {
    // The Box2D world frees every body; components that outlive it must not touch them.
    for (Rigidbody2D* b : bodies_) b->body_ = nullptr;
    for (BoxCollider2D* c : colliders_) {
        c->inWorld_ = false;
        c->fixture_ = nullptr;
        c->staticBody_ = nullptr;
        c->body_ = nullptr;
    }
}

void PhysicsWorld2D::Install() {
    // FrameLoop::Reset drops every system; registering again is cheap.
    FrameLoop::RemoveSystem(this);
    FrameLoop::AddSystem(this, FramePhase::physics2d);
}

void PhysicsWorld2D::SetGravity(const glm::vec2& unitsPerSecond2) {
    world_->SetGravity(Metres(unitsPerSecond2));
    // Box2D leaves sleeping bodies asleep when gravity changes, so without this a resting stack
    // would ignore the new value.
    for (Rigidbody2D* b : bodies_) b->body_->SetAwake(true);
}

glm::vec2 PhysicsWorld2D::gravity() const {
    b2Vec2 g = world_->GetGravity();
    return {g.x * kScale, g.y * kScale};
}

void PhysicsWorld2D::ResetSettings() { SetGravity(kDefaultGravity); }

// The body is created at the object's current place and recorded as such, so the next Sync sees no
// move. It starts out dynamic; ApplySettings then sets the real type and the other settings.
void PhysicsWorld2D::AddBody(Rigidbody2D& rb) {
    Install();
    if (rb.body_) return;
    const Transform& t = rb.transform();
    b2BodyDef def;
    def.type = b2_dynamicBody;
    rb.lastPosition_ = PlaceOf(t);
    rb.lastAngle_ = AngleOf(t);
    def.position = Metres(rb.lastPosition_);
    def.angle = glm::radians(rb.lastAngle_);
    rb.body_ = world_->CreateBody(&def);
    bodies_.push_back(&rb);
    rb.ApplySettings();
    // Boxes already on the object stop being static and join it.
    for (BoxCollider2D* c : colliders_)
        if (&c->gameObject() == &rb.gameObject()) {
            // Attach picks the new body because rb.body_ is already set. Neither call changes
            // colliders_, so the loop stays valid.
            Detach(*c);
            Attach(*c);
        }
}

// Boxes are detached while the body still exists, since DestroyBody would free their fixtures and
// leave dangling pointers. They are attached again only once rb.body_ is null, which makes Attach
// give each a static body.
void PhysicsWorld2D::RemoveBody(Rigidbody2D& rb) {
    if (!rb.body_) return;
    std::vector<BoxCollider2D*> own;
    for (BoxCollider2D* c : colliders_)
        if (c->body_ == &rb) {
            Detach(*c);
            // Detach clears c->body_, so the boxes to attach again must be remembered here.
            own.push_back(c);
        }
    world_->DestroyBody(rb.body_);  // wakes whatever rested on it
    rb.body_ = nullptr;
    std::erase(bodies_, &rb);
    for (BoxCollider2D* c : own) Attach(*c);
}

void PhysicsWorld2D::AddCollider(BoxCollider2D& c) {
    Install();
    if (c.inWorld_) return;
    c.inWorld_ = true;
    colliders_.push_back(&c);
    Attach(c);
}

void PhysicsWorld2D::RemoveCollider(BoxCollider2D& c) {
    if (!c.inWorld_) return;
    Detach(c);
    std::erase(colliders_, &c);
    c.inWorld_ = false;
}

// Size loses its sign because a mirrored box is as large, while the offset keeps it. Size (100,
// 50), offset (10, 0) and scale (-2, 1) give (200, 50, -20, 0).
glm::vec4 PhysicsWorld2D::ShapeOf(const BoxCollider2D& c) {
    glm::vec2 scale(c.transform().localScale());
    glm::vec2 size = glm::abs(c.size_ * scale);
    glm::vec2 offset = c.offset_ * scale;
    return {size.x, size.y, offset.x, offset.y};
}

void PhysicsWorld2D::Attach(BoxCollider2D& c) {
    Rigidbody2D* rb = c.gameObject().GetComponent<Rigidbody2D>();
    glm::vec4 shape = ShapeOf(c);
    // A Rigidbody2D without a Box2D body, such as a disabled one, does not count, and the box
    // becomes static.
    if (rb && rb->body_) {
        c.body_ = rb;
        BuildFixture(c, *rb->body_, shape);
        // Adding a fixture makes Box2D recompute mass from area, so the configured mass is put
        // back.
        rb->ApplyMass();
        return;
    }
    const Transform& t = c.transform();
    c.lastPosition_ = PlaceOf(t);
    c.lastAngle_ = AngleOf(t);
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = Metres(c.lastPosition_);
    def.angle = glm::radians(c.lastAngle_);
    c.staticBody_ = world_->CreateBody(&def);
    BuildFixture(c, *c.staticBody_, shape);
}

void PhysicsWorld2D::BuildFixture(BoxCollider2D& c, b2Body& on, const glm::vec4& shape) {
    b2PolygonShape box;
    // Box2D needs some thickness; half a unit is far below anything drawn.
    // Box2D keeps a skin of b2_polygonRadius around polygons: take it off so
    // stacked panels touch at their drawn edges.
    float skin = b2_polygonRadius * kScale;
    // With Box2D's usual skin of 0.01 m, or 1 unit, a width of 100 gives a half width of 50 - 1 =
    // 49 units, or 0.49 m.
    box.SetAsBox(std::max(shape.x * 0.5f - skin, 0.5f) / kScale,
                 std::max(shape.y * 0.5f - skin, 0.5f) / kScale, Metres({shape.z, shape.w}), 0);
    b2FixtureDef def;
    def.shape = &box;
    def.density = 1;
    def.friction = c.friction_;
    def.restitution = 0;
    c.fixture_ = on.CreateFixture(&def);
    // Sync compares against this to notice a changed size, offset or scale.
    c.lastShape_ = shape;
}

void PhysicsWorld2D::Detach(BoxCollider2D& c) {
    if (c.staticBody_) {
        // Destroying the static body frees its fixture too, so the fixture must not be destroyed
        // separately.
        world_->DestroyBody(c.staticBody_);
    } else if (c.fixture_) {
        c.fixture_->GetBody()->DestroyFixture(c.fixture_);
        if (c.body_) c.body_->ApplyMass();
    }
    c.staticBody_ = nullptr;
    c.fixture_ = nullptr;
    c.body_ = nullptr;
}

void PhysicsWorld2D::Sync() {
    for (Rigidbody2D* b : bodies_) {
        const Transform& t = b->transform();
        glm::vec2 p = PlaceOf(t);
        float a = AngleOf(t);
        // Exact comparison works because WriteBack stores the values as read back from the
        // transform.
        if (p == b->lastPosition_ && a == b->lastAngle_) continue;
        // Moved by code (a panel sent down a row): place it there.
        b->lastPosition_ = p;
        b->lastAngle_ = a;
        b->body_->SetTransform(Metres(p), glm::radians(a));
        b->body_->SetAwake(true);
    }
    for (BoxCollider2D* c : colliders_) {
        glm::vec4 shape = ShapeOf(*c);
        if (shape != c->lastShape_) {
            // The fixture is replaced on the same body, so the body's position and velocity
            // survive a resize.
            b2Body* on = c->fixture_->GetBody();
            on->DestroyFixture(c->fixture_);
            BuildFixture(*c, *on, shape);
            if (c->body_) c->body_->ApplyMass();
        }
        if (!c->staticBody_) continue;
        const Transform& t = c->transform();
        glm::vec2 p = PlaceOf(t);
        float a = AngleOf(t);
        if (p == c->lastPosition_ && a == c->lastAngle_) continue;
        c->lastPosition_ = p;
        c->lastAngle_ = a;
        c->staticBody_->SetTransform(Metres(p), glm::radians(a));
        // Moving a static box does not wake what rests on it.
        for (b2ContactEdge* e = c->staticBody_->GetContactList(); e; e = e->next)
            e->other->SetAwake(true);
    }
}

void PhysicsWorld2D::WriteBack() {
    for (Rigidbody2D* b : bodies_) {
        // Sleeping bodies have not moved, so their transforms are left untouched.
        if (b->bodyType_ != BodyType2D::Dynamic || !b->body_->IsAwake()) continue;
        Transform& t = b->transform();
        b2Vec2 p = b->body_->GetPosition();
        glm::vec3 local = t.localPosition();
        t.SetLocalPosition({p.x * kScale, p.y * kScale, local.z});
        // With rotation frozen, the object's own angles stay as they are.
        if (!b->freezeRotation_) {
            glm::vec3 e = t.localEulerAngles();
            t.SetLocalEulerAngles({e.x, e.y, glm::degrees(b->body_->GetAngle())});
        }
        // Read back from the transform instead of reusing p, so any rounding or angle conversion
        // there is not taken for a move by code in the next Sync.
        b->lastPosition_ = PlaceOf(t);
        b->lastAngle_ = AngleOf(t);
    }
}

void PhysicsWorld2D::FixedStep(float fixedDelta) {
    Sync();
    // Eight velocity and three position iterations per step.
    world_->Step(fixedDelta, 8, 3);
    WriteBack();
}

}  // namespace velmora::engine
