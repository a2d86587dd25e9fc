/*
 * Builds a dark, see-through badge holding an icon and an empty number label, which the caller
 * keeps and fills.
 */
#include "content/scenes/total_badge.h"

#include "content/scenes/ui_builder.h"
#include "engine/core/scene_object.h"
#include "game/state/modules.h"

namespace velmora::content::ui {

engine::Label* TotalBadge(engine::SceneObject* parent, const std::string& name, glm::vec2 offset,
                          glm::vec4 iconColor) {
    engine::SceneObject* box = Element(parent, name, {0, 1}, offset, {140, 44});
    Picture(box, {0, 0, 0, 0.35f});
    Picture(Element(box, "Icon", {0, 0.5f}, {22, 0}, {28, 28}), iconColor);
    // The number spans 45 to 135 of the 140-wide box, clear of the icon, which ends at 36.
    return Text(Element(box, "Number", {0, 0.5f}, {90, 0}, {90, 40}), "", 24, {1, 1, 1, 1},
                game::Modules::indexLanguage, false, engine::TextAnchor::MiddleLeft);
}

}  // namespace velmora::content::ui
