#pragma once
// A box volume of `size` around the collider's centre, in the object's axes.
#include "engine/physics/collider.h"

namespace velmora::engine {

class BoxCollider : public Collider {
  public:
    const glm::vec3& size() const { return size_; }
    void SetSize(const glm::vec3& value) { size_ = value; }

  protected:
    glm::vec3 ScaledDimensions(const glm::vec3& lossyScale) const override;
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& dimensions) const override;
    glm::vec3 ClosestPointInFrame(const glm::vec3& local,
                                  const glm::vec3& dimensions) const override;
    glm::vec3 HalfExtentsInFrame(const glm::vec3& dimensions) const override;

  private:
    glm::vec3 size_{1.0f};
};

}  // namespace velmora::engine
