/*
 * Finds the rectangle on the graphic's own object; null without one.
 */
#include "engine/ui/graphic.h"

#include "engine/core/scene_object.h"

namespace velmora::engine {

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

}  // namespace velmora::engine
