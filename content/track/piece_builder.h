#pragma once
// Turns an authored piece into the template the pool copies: the piece
// component with its fields and groups, the ground and city, and every
// obstacle, pickup and coin row with its alternates wired.
#include <memory>

#include "content/track/piece_data.h"
#include "engine/core/object_template.h"

namespace velmora::content {

// The template is named by the piece's code.
engine::ObjectTemplate MakePieceTemplate(std::shared_ptr<const PieceData> piece);

}  // namespace velmora::content
