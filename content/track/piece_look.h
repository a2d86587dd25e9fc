#pragma once
// The look of the city: low-poly, flat-shaded parts in a small palette, so a
// player reads lanes, obstacles and pickups at a glance. Parts of one model
// are merged into one mesh, shared by every copy of the model.
//
// This header names no drawing type, so builders that also add colliders
// can use it.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace velmora::engine {
class SceneObject;
class Material;
}  // namespace velmora::engine

namespace velmora::content::look {

using Rgb = glm::u8vec4;

// Palette.
inline constexpr Rgb kAsphalt{58, 60, 68, 255};
inline constexpr Rgb kLaneLine{235, 235, 225, 255};
inline constexpr Rgb kRail{150, 150, 160, 255};
inline constexpr Rgb kSleeper{110, 82, 60, 255};
inline constexpr Rgb kSidewalk{170, 168, 160, 255};
inline constexpr Rgb kCurb{200, 196, 185, 255};
inline constexpr Rgb kGrass{96, 160, 84, 255};
inline constexpr Rgb kTunnel{92, 88, 96, 255};
inline constexpr Rgb kTunnelLight{255, 236, 170, 255};
inline constexpr Rgb kBonusRoad{250, 196, 60, 255};
inline constexpr Rgb kBarrierRed{220, 52, 48, 255};
inline constexpr Rgb kBarrierWhite{245, 245, 240, 255};
inline constexpr Rgb kCone{255, 128, 20, 255};
inline constexpr Rgb kTrain{60, 130, 200, 255};
inline constexpr Rgb kTrainStripe{250, 210, 60, 255};
inline constexpr Rgb kCar{210, 60, 70, 255};
inline constexpr Rgb kGlass{40, 52, 70, 255};
inline constexpr Rgb kWall{186, 120, 90, 255};
inline constexpr Rgb kRamp{120, 126, 136, 255};
inline constexpr Rgb kFence{90, 96, 110, 255};
inline constexpr Rgb kCoin{255, 206, 40, 255};
inline constexpr Rgb kKey{80, 200, 255, 255};
inline constexpr Rgb kPowerUp{170, 90, 255, 255};
inline constexpr Rgb kMarker{255, 255, 255, 0};

struct Part {
    enum class Shape { box, roundedBox, cylinder, sphere, wedge };
    Shape shape = Shape::box;
    glm::vec3 size{1.0f};  // box: size; cylinder: (radius, height, -); sphere: (radius, -, -)
    glm::vec3 offset{0.0f};
    glm::vec3 euler{0.0f};  // degrees
    Rgb color{255, 255, 255, 255};
};

Part Box(glm::vec3 size, glm::vec3 offset, Rgb color);
Part Cylinder(float radius, float height, glm::vec3 offset, Rgb color,
              glm::vec3 euler = glm::vec3(0.0f));

// A renderer drawing `parts` merged; `key` names the model for sharing.
void AddModel(engine::SceneObject& object, const std::string& key, const std::vector<Part>& parts);
// The same parts drawn without light and fog-free glow (signs, lamps).
void AddGlow(engine::SceneObject& object, const std::string& key, const std::vector<Part>& parts);
// A fence lamp that cycles red, green, yellow.
void AddFenceLight(engine::SceneObject& object);
// The sky dome and the fog; returns the sky's material (it turns).
std::shared_ptr<engine::Material> SetUpSkyAndFog(float fogStart, float fogEnd);
// The distant city backdrop far down the track; `material` is its shared
// look, whose alpha the height fog fades.
engine::SceneObject* BuildFakeCity(engine::SceneObject* parent,
                                   std::shared_ptr<engine::Material>& material);

// Draw statistics of the shared models (benchmarks, tests).
size_t SharedModelCount();

}  // namespace velmora::content::look
