#pragma once
// Body measures of one character, in world units (about metres). Each
// character gets its own; clips are built against them so feet meet the
// ground whatever the leg length.
#include <glm/glm.hpp>

namespace velmora::content {

struct RigProportions {
    float upperLeg = 0.42f;
    float lowerLeg = 0.40f;
    float ankleHeight = 0.07f;  // ankle above the sole
    float hipWidth = 0.20f;     // between the hip joints
    float spine = 0.14f;        // hips to the base of the chest
    float chest = 0.26f;        // base of the chest to the base of the neck
    float shoulderHeight = 0.22f;
    float shoulderWidth = 0.36f;
    float neck = 0.08f;
    float headRadius = 0.12f;
    float upperArm = 0.27f;
    float lowerArm = 0.25f;
    float footLength = 0.22f;
    float torsoDepth = 0.20f;
    float limbThickness = 1.0f;  // scales every limb's radius (a bulky chaser)
    float boardHeight = 0.13f;   // top of a mounted hoverboard above the ground

    float hipHeight() const { return upperLeg + lowerLeg + ankleHeight; }
    float height() const { return hipHeight() + spine + chest + neck + 2 * headRadius; }
};

}  // namespace velmora::content
