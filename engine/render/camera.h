#pragma once
// A view of the scene. Cameras render in ascending depth; each draws the
// renderers whose layer is in its culling mask, then the interface lists
// submitted for it. Looks along its +z (forward), x right, y up.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/render/render_texture.h"

namespace velmora::engine {

enum class CameraClear { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height, world units
    CameraClear clearFlags = CameraClear::Skybox;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float depth = 0.0f;
    uint32_t cullingMask = Layers::kEverything;
    RenderTexturePtr targetTexture;          // null: the screen
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};  // normalized viewport x, y (from bottom-left), w, h

    // Size of what it renders into, in pixels.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    glm::mat4 ViewMatrix() const;  // world to GL camera space (looking down -z)
    glm::mat4 ProjectionMatrix() const;
    // World point to screen pixels (origin top-left), z = depth ahead; without the bend.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // Screen pixels (origin top-left) at `distance` ahead into world space.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;

    // The current main camera: the first active camera tagged or named
    // "MainCamera" (each page root has one), else the deepest active camera drawing
    // to the screen; null when none is active.
    static Camera* main();
    // Active and enabled cameras, in the order they became active.
    static const std::vector<Camera*>& allCameras();

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;
};

}  // namespace velmora::engine
