#pragma once
// Small helpers for authoring interface objects in code, as an editor would
// lay them out: anchors, position, size and look in reference units.
#include <glm/glm.hpp>
#include <string>

#include "engine/ui/label.h"

namespace velmora::engine {
class SceneObject;
class Image;
class Label;
}  // namespace velmora::engine

namespace velmora::content::ui {

// A canvas laid out against the 480 x 800 reference screen.
engine::SceneObject* Canvas(const std::string& name, int sortingOrder = 0);
// A camera that only clears the screen to a colour (a page with no 3D scene).
engine::SceneObject* ClearCamera(const std::string& name, glm::vec4 color);
// An element anchored at `anchor` (0..1 of the parent), centred there plus `offset`.
engine::SceneObject* Element(engine::SceneObject* parent, const std::string& name, glm::vec2 anchor,
                             glm::vec2 offset, glm::vec2 size);
engine::SceneObject* FullScreen(engine::SceneObject* parent, const std::string& name);
engine::Image* Picture(engine::SceneObject* object, glm::vec4 color);
// A label in the fonts of the language `languageIndex` (font A, or font B for body text).
engine::Label* Text(engine::SceneObject* object, const std::string& text, float size,
                    glm::vec4 color, int languageIndex, bool bodyFont = false,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// The fonts of a language, the language's own first, then the fallbacks.
std::vector<engine::FontPtr> LanguageFonts(int languageIndex, bool bodyFont);

}  // namespace velmora::content::ui
