#pragma once
// A capsule of `radius` whose total `height` (caps included) runs along the
// object's X (0), Y (1) or Z (2) axis.
#include "engine/physics/collider.h"

namespace velmora::engine {

class CapsuleCollider : public Collider {
  public:
    float radius() const { return radius_; }
    void SetRadius(float value) { radius_ = value; }
    float height() const { return height_; }
    void SetHeight(float value) { height_ = value; }
    int direction() const { return direction_; }
    void SetDirection(int axis) { direction_ = axis < 0 || axis > 2 ? 1 : axis; }

  protected:
    // dimensions = (radius, half length of the straight part, axis).
    glm::vec3 ScaledDimensions(const glm::vec3& lossyScale) const override;
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& dimensions) const override;
    glm::vec3 ClosestPointInFrame(const glm::vec3& local,
                                  const glm::vec3& dimensions) const override;
    glm::vec3 HalfExtentsInFrame(const glm::vec3& dimensions) const override;

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace velmora::engine
