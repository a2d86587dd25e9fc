#pragma once
// Scene queries and world settings of the 3D physics.
//
// Queries see colliders where the last physics step (or an earlier query in
// the same frame) put them; a query in a frame that had no step syncs first.
// Inactive and disabled colliders are never found.
//
// Rays ignore trigger volumes unless asked (pickups floating over the track
// must not count as ground or ceiling); overlaps include them (magnets and
// way clearing look for pickups). A ray never reports a collider that
// contains its origin, nor, when `ignore` is given, any collider on that
// object or below it, so a runner can probe from inside its own volume.
#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <vector>

#include "engine/core/layers.h"

namespace velmora::engine {

class Collider;
class Rigidbody;
class SceneObject;

enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0;
    Collider* collider = nullptr;
    SceneObject* gameObject = nullptr;  // the collider's object
    Rigidbody* rigidbody = nullptr;     // the collider's body, if any
    int layer = 0;
};

class Physics {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // How far an "unlimited" ray reaches: far beyond any scene.
    static constexpr float kMaxRayLength = 10000.0f;

    // The first hit along the ray; false when nothing is hit.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, uint32_t layerMask = Layers::kEverything,
                        const SceneObject* ignore = nullptr,
                        QueryTriggers triggers = QueryTriggers::Ignore);

    // Every collider whose volume reaches within `radius` of `center`,
    // ordered by creation.
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                                uint32_t layerMask = Layers::kEverything,
                                                QueryTriggers triggers = QueryTriggers::Collide);
    // The same into a caller's vector (cleared first); returns the count.
    static size_t OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                                uint32_t layerMask = Layers::kEverything,
                                QueryTriggers triggers = QueryTriggers::Collide);

    static void SetGravity(const glm::vec3& gravity);
    static glm::vec3 gravity();
    static void SyncTransforms();
};

}  // namespace velmora::engine
