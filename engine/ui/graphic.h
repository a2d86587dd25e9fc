#pragma once
// Something an interface draws: it adds coloured, textured quads in its
// canvas's space, and can catch the pointer (raycastTarget).
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"

namespace velmora::engine {

class UiMesher;

class Graphic : public Component {
  public:
    glm::vec4 color{1.0f};  // RGBA 0..1, as the game sets it
    glm::vec4 tint{1.0f};   // set by a button for its pressed and disabled looks
    bool raycastTarget = true;
    glm::vec4 EffectiveColor() const { return color * tint; }

    RectTransform* rectTransform() const;
    // Adds this graphic's quads; `toCanvas` maps its local space to the canvas.
    virtual void Populate(UiMesher& mesher, const glm::mat4& toCanvas) = 0;
};

}  // namespace velmora::engine
