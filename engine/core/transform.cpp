/*
 * Turns an object's local position, Euler angles and scale into world values and back. No world
 * value is cached: the getters walk up the parent chain on each call, so a change to an ancestor
 * shows at once. World setters convert into the parent's frame and store the result in the local
 * fields, so ancestors need to be placed first.
 */
#include "engine/core/transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene_object.h"

namespace velmora::engine {

namespace {
// Folds degrees into [0, 360). fmod keeps the sign, so -450 becomes -90 and then 270; values
// within 0.0001 of a full turn snap to 0.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 359.9999f) d = 0.0f;
    return d;
}
}  // namespace

Transform* Transform::parent() const {
    SceneObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;  // Z applied first, then X, then Y
}

glm::vec3 Transform::QuatToEuler(const glm::quat& qIn) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // m = Ry * Rx * Rz; m[col][row]. Row 1, column 2 holds -sin(x).
    float sx = -m[2][1];
    // Rounding can push the sine slightly past 1, where asin returns NaN.
    sx = glm::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // gimbal lock: fold the roll into the yaw
        // Near pitch 90, yaw and roll turn about the same axis: yaw 30 with roll 10 comes back as
        // yaw 20 and roll 0.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::quat Transform::localRotation() const { return EulerToQuat(localEuler_); }
// The angles read back may differ from those that built q yet mean the same rotation: (100, 0, 0)
// returns as (80, 180, 180).
void Transform::SetLocalRotation(const glm::quat& q) { localEuler_ = QuatToEuler(q); }

glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation());
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    glm::mat4 m = LocalMatrix();
    for (Transform* p = parent(); p; p = p->parent()) m = p->LocalMatrix() * m;
    return m;
}

glm::vec3 Transform::position() const {
    Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const glm::vec3& world) {
    Transform* p = parent();
    localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const {
    glm::quat q = localRotation();
    for (Transform* p = parent(); p; p = p->parent()) q = p->localRotation() * q;
    return q;
}

void Transform::SetRotation(const glm::quat& world) {
    Transform* p = parent();
    // Cancels the parent's world rotation: under a parent at yaw 90, a world yaw of 120 is stored
    // as 30.
    SetLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale_;
    for (Transform* p = parent(); p; p = p->parent()) s *= p->localScale_;
    return s;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

// Leaves out scale and translation, so a unit vector keeps its length.
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }

}  // namespace velmora::engine
