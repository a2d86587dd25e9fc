#pragma once

namespace velmora::content {

// The scene object that decides the player's country on its first frame.
void BuildCountryDetection();

}  // namespace velmora::content
