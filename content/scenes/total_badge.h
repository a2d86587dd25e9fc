#pragma once
// A total shown at the top of a page: an icon and the count beside it.
#include <glm/glm.hpp>
#include <string>

namespace velmora::engine {
class SceneObject;
class Label;
}  // namespace velmora::engine

namespace velmora::content::ui {

// Anchored at the parent's top-left corner plus `offset`; returns the label.
engine::Label* TotalBadge(engine::SceneObject* parent, const std::string& name, glm::vec2 offset,
                          glm::vec4 iconColor);

}  // namespace velmora::content::ui
