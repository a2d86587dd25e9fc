/*
 * Describes the patrol car as a template that, when built, puts together two child objects: a
 * solid body and a separate set of glowing lights. Positions are in the car's own space, with the
 * tyres touching y = 0 and the headlights towards +z. Bumpers, wheels and headlights are placed
 * from kLength, so they move with it.
 */
#include "content/scenes/police_car_template.h"

#include "content/track/piece_look.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace velmora::content {
namespace {

using look::Box;
using look::Cylinder;

constexpr look::Rgb kDark{30, 38, 70, 255};
constexpr look::Rgb kWhite{240, 240, 245, 255};
constexpr look::Rgb kTyre{28, 28, 30, 255};
constexpr look::Rgb kRed{255, 50, 40, 255};
constexpr look::Rgb kBlue{50, 110, 255, 255};
constexpr float kLength = 4.6f;

}  // namespace

engine::ObjectTemplate PoliceCarTemplate() {
    return engine::ObjectTemplate("PoliceCar", [](engine::SceneObject& root) {
        engine::SceneObject* body = engine::World::CreateObject("Body", &root);
        // The white door box is 2.02 wide against the body's 2.0, so it stands out by 0.01 on each
        // side and its faces do not coincide with the body's.
        std::vector<look::Part> parts{
            Box({2.0f, 0.7f, kLength}, {0, 0.65f, 0}, kDark),
            Box({2.02f, 0.36f, kLength * 0.5f}, {0, 0.72f, 0}, kWhite),  // the doors
            Box({1.8f, 0.6f, kLength * 0.48f}, {0, 1.3f, -0.15f}, look::kGlass),
            Box({1.84f, 0.1f, kLength * 0.5f}, {0, 1.62f, -0.15f}, kWhite),
            Box({2.1f, 0.25f, 0.2f}, {0, 0.45f, kLength * 0.5f}, {60, 60, 66, 255}),
            Box({2.1f, 0.25f, 0.2f}, {0, 0.45f, -kLength * 0.5f}, {60, 60, 66, 255})};
        // z is a fraction of the length: 0.32 * 4.6 puts each axle about 1.47 from the middle. The
        // 90-degree turn lays the cylinders across the car.
        for (float x : {-0.95f, 0.95f})
            for (float z : {-0.32f, 0.32f})
                parts.push_back(Cylinder(0.36f, 0.3f, {x, 0.36f, z * kLength}, kTyre, {0, 0, 90}));
        look::AddModel(*body, "policeCar", parts);

        engine::SceneObject* bar = engine::World::CreateObject("LightBar", &root);
        // The headlight centres lie at 2.3 + 0.05 = 2.35 and are 0.1 deep, so their backs meet the
        // body's front at 2.3.
        look::AddGlow(
            *bar, "policeCar:lights",
            {Box({0.55f, 0.18f, 0.3f}, {-0.3f, 1.76f, -0.1f}, kRed),
             Box({0.55f, 0.18f, 0.3f}, {0.3f, 1.76f, -0.1f}, kBlue),
             Box({0.4f, 0.2f, 0.1f}, {-0.6f, 0.8f, kLength * 0.5f + 0.05f}, {255, 250, 210, 255}),
             Box({0.4f, 0.2f, 0.1f}, {0.6f, 0.8f, kLength * 0.5f + 0.05f}, {255, 250, 210, 255})});
    });
}

}  // namespace velmora::content
