/*
 * Builds a camera's matrices, converts points between world and screen pixels, and keeps the list
 * of active cameras that main() searches. Both conversions use the same two matrices and the same
 * pixel size, with y measured downward from the top. The list holds plain pointers, entered on
 * enable and removed on disable or destruction.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene_object.h"
#include "engine/render/renderer.h"

namespace velmora::engine {
namespace {
std::vector<Camera*>& ActiveCameras() {
    static std::vector<Camera*> list;
    return list;
}
void Forget(Camera* c) {
    auto& list = ActiveCameras();
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
}
}  // namespace

int Camera::pixelWidth() const {
    const int full = targetTexture ? targetTexture->width() : Renderer::ScreenWidth();
    // Rounded, and at least 1 so that aspect() does not divide by zero.
    return std::max(1, int(float(full) * rect.z + 0.5f));
}

int Camera::pixelHeight() const {
    const int full = targetTexture ? targetTexture->height() : Renderer::ScreenHeight();
    return std::max(1, int(float(full) * rect.w + 0.5f));
}

float Camera::aspect() const { return float(pixelWidth()) / float(pixelHeight()); }

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    // Only position and rotation enter, so the object's scale does not distort the view.
    glm::mat4 world = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // The engine's world is left-handed (z ahead); GL cameras look down -z.
    return glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, -1.0f}) * glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix() const {
    const float a = aspect();
    if (orthographic)
        return glm::ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize,
                          orthographicSize, nearClipPlane, farClipPlane);
    return glm::perspective(glm::radians(fieldOfView), a, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = ProjectionMatrix() * view;
    // In perspective, w is near zero for points level with the camera; this keeps the division
    // finite.
    if (std::abs(clip.w) < 1e-6f) clip.w = 1e-6f;
    glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * float(pixelWidth()),
            (0.5f - ndc.y * 0.5f) * float(pixelHeight()), -view.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const glm::vec2 ndc(screen.x / float(pixelWidth()) * 2.0f - 1.0f,
                        1.0f - screen.y / float(pixelHeight()) * 2.0f);
    glm::mat4 inverseProjection = glm::inverse(ProjectionMatrix());
    glm::vec4 nearPoint = inverseProjection * glm::vec4(ndc, -1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    // The near-plane point is slid along the ray from the eye: at 0.3 ahead, a requested distance
    // of 3 scales it by 10. Orthographic rays are parallel, so x and y stay as they are.
    glm::vec3 viewPoint;
    if (orthographic)
        viewPoint = {nearPoint.x, nearPoint.y, -screen.z};
    else
        viewPoint = glm::vec3(nearPoint) * (screen.z / -nearPoint.z);
    return glm::vec3(glm::inverse(ViewMatrix()) * glm::vec4(viewPoint, 1.0f));
}

Camera* Camera::main() {
    auto& list = ActiveCameras();
    for (Camera* c : list)
        if (c->gameObject().tag() == "MainCamera" || c->gameObject().name() == "MainCamera")
            return c;
    Camera* best = nullptr;
    // The strict comparison lets the camera enabled earlier win a tie in depth.
    for (Camera* c : list)
        if (!c->targetTexture && (!best || c->depth > best->depth)) best = c;
    return best;
}

const std::vector<Camera*>& Camera::allCameras() { return ActiveCameras(); }

void Camera::OnEnable() {
    // Removing first keeps a camera from being listed twice.
    Forget(this);
    ActiveCameras().push_back(this);
}

void Camera::OnDisable() { Forget(this); }

// Covers destruction without a prior OnDisable, which would leave a dangling pointer in the list.
Camera::~Camera() { Forget(this); }

}  // namespace velmora::engine
