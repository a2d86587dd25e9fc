#pragma once
// What a contact callback receives. Collider and Collision are the types the
// core's Component hooks name; they live here with the physics.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/object_ref.h"

namespace velmora::engine {

class Collider;
class Rigidbody;
class SceneObject;

struct ContactPoint {
    glm::vec3 point{0.0f};   // world position, midway between the two surfaces
    glm::vec3 normal{0.0f};  // world normal pointing from the other collider towards this one
    float separation = 0;    // <= 0: penetration depth as a negative distance
};

// One side's view of a contact: everything is about the *other* participant.
// The other collider and object are handles: they read as none when the other
// side was destroyed (its contact end is still delivered), while its instance
// id and layer are kept as they were.
struct Collision {
    Ref<Collider> collider;       // the other collider
    Ref<SceneObject> gameObject;  // the object carrying the other collider
    Ref<Rigidbody> rigidbody;     // the other collider's body, if any
    int instanceId = 0;           // of gameObject
    int layer = 0;                // of gameObject
    Ref<Collider> thisCollider;   // our collider in this contact
    // Only points with distance <= 0; empty for contact end.
    std::vector<ContactPoint> contacts;
    // Our body's velocity minus the other's (zero for static colliders).
    glm::vec3 relativeVelocity{0.0f};
};

}  // namespace velmora::engine
