#pragma once

namespace velmora::content {

// The objects of the online game that live in the game scene: country
// detection (its work is done on its first frame) and the social network's
// component (kept for the whole launch).
void BuildOnlineObjects();

}  // namespace velmora::content
