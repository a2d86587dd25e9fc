#pragma once
// The picture of a board row: a plain GET of its address, shown as the
// lower-left corner of at most 128 x 128 pixels. Anything that is not a PNG
// or JPEG of a sane size leaves the slot with its template picture.
#include <cstddef>
#include <string>

#include "engine/core/object_ref.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "game/state/modules_types.h"

namespace velmora::game {

class AvatarDownload {
  public:
    // Stores the picture in avatars[slot] (the list grows to hold it) and
    // shows it in target when that still exists.
    static engine::Routine LoadAvatar(std::string url, PictureList& avatars, std::size_t slot,
                                      engine::Ref<engine::Image> target);
};

}  // namespace velmora::game
