#pragma once
// Position, rotation and scale of a scene object relative to its parent.
// Rotation is kept as Euler angles in degrees, applied Z first, then X, then Y
// (roll, pitch, yaw), the one order used everywhere in the engine.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace velmora::engine {

class SceneObject;

class Transform {
  public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    SceneObject& gameObject() const { return owner_; }
    Transform* parent() const;

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::vec3& localEulerAngles() const { return localEuler_; }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& p) { localPosition_ = p; }
    void SetLocalEulerAngles(const glm::vec3& degrees) { localEuler_ = degrees; }
    void SetLocalScale(const glm::vec3& s) { localScale_ = s; }
    glm::quat localRotation() const;
    void SetLocalRotation(const glm::quat& q);

    // World space.
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    // Product of the scales up the chain (ignores skew, like any engine does).
    glm::vec3 lossyScale() const;

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 forward() const { return TransformDirection({0, 0, 1}); }
    glm::vec3 right() const { return TransformDirection({1, 0, 0}); }
    glm::vec3 up() const { return TransformDirection({0, 1, 0}); }

    void Translate(const glm::vec3& delta) { localPosition_ += delta; }
    void Rotate(const glm::vec3& degrees) { localEuler_ += degrees; }

    static glm::quat EulerToQuat(const glm::vec3& degrees);
    static glm::vec3 QuatToEuler(const glm::quat& q);  // degrees in [0, 360)

  private:
    SceneObject& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::vec3 localEuler_{0.0f};
    glm::vec3 localScale_{1.0f};
};

}  // namespace velmora::engine
