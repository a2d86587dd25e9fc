#pragma once
// Gives every body part of a rig a low-poly mesh renderer, so the figure is
// drawn: one flat-shaded mesh per bone, coloured by its part.
namespace velmora::content {

struct HumanoidRig;

void AttachBodyMeshes(const HumanoidRig& rig);

}  // namespace velmora::content
