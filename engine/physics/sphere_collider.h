/*
 * Declares a sphere collider that stores an unscaled radius and hands its base class scaled
 * dimensions to build shapes and answer queries from.
 */
#pragma once
// A ball of `radius` around the collider's centre.
#include "engine/physics/collider.h"

namespace velmora::engine {

class SphereCollider : public Collider {
  public:
    float radius() const { return radius_; }
    // The value is stored as given; its sign is dropped in ScaledDimensions.
    void SetRadius(float value) { radius_ = value; }

  protected:
    glm::vec3 ScaledDimensions(const glm::vec3& lossyScale) const override;
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& dimensions) const override;
    glm::vec3 ClosestPointInFrame(const glm::vec3& local,
                                  const glm::vec3& dimensions) const override;
    glm::vec3 HalfExtentsInFrame(const glm::vec3& dimensions) const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace velmora::engine
