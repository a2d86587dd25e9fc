#pragma once

namespace velmora::content {

// The objects of the online game that live in the game scene: country
// detection (its work is done on its first frame), the social network's
// component (kept for the whole launch) and the rival loader.
void BuildOnlineObjects();

}  // namespace velmora::content
