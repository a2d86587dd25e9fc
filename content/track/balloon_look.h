#pragma once
// The hot-air balloon: the envelope, its ropes and the basket. The track's
// balloon pickup shows it small; the runner's copy is the same balloon grown
// to carry the runner, its basket at the origin.
#include <vector>

#include "content/track/piece_look.h"

namespace velmora::content::look {

std::vector<Part> BalloonParts(float scale);

}  // namespace velmora::content::look
