/*
 * Wraps the steps that code-built screens repeat: create an object, add a component, set its
 * fields. Canvas and ClearCamera make objects without a parent, Element and FullScreen hang
 * rectangles under one, and Picture and Text then give an existing object its look. The result is
 * returned so the caller can go on adjusting it.
 */
#include "content/scenes/ui_builder.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/localization/language_fonts.h"

namespace velmora::content::ui {

using engine::SceneObject;
using engine::World;

SceneObject* Canvas(const std::string& name, int sortingOrder) {
    SceneObject* o = World::CreateObject(name);
    o->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    return o;
}

SceneObject* ClearCamera(const std::string& name, glm::vec4 color) {
    SceneObject* o = World::CreateObject(name);
    auto* cam = o->AddComponent<engine::Camera>();
    cam->clearFlags = engine::CameraClear::SolidColor;
    cam->backgroundColor = color;
    cam->cullingMask = 0;  // nothing of the 3D scene
    return o;
}

SceneObject* Element(SceneObject* parent, const std::string& name, glm::vec2 anchor,
                     glm::vec2 offset, glm::vec2 size) {
    SceneObject* o = World::CreateObject(name, parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    // Both anchors at one point keep the size independent of the parent's. With anchor {1, 1} and
    // offset {-28, -28} the centre lies 28 in from the top-right corner.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(offset);
    return o;
}

SceneObject* FullScreen(SceneObject* parent, const std::string& name) {
    SceneObject* o = World::CreateObject(name, parent);
    o->AddComponent<engine::RectTransform>()->Stretch();
    return o;
}

// Other image settings keep their defaults; callers set the sprite or turn off raycastTarget on
// the result.
engine::Image* Picture(SceneObject* object, glm::vec4 color) {
    auto* image = object->AddComponent<engine::Image>();
    image->color = color;
    return image;
}

std::vector<engine::FontPtr> LanguageFonts(int languageIndex, bool bodyFont) {
    return bodyFont ? game::LanguageFonts::LoadB(languageIndex)
                    : game::LanguageFonts::LoadA(languageIndex);
}

engine::Label* Text(SceneObject* object, const std::string& text, float size, glm::vec4 color,
                    int languageIndex, bool bodyFont, engine::TextAnchor alignment) {
    auto* label = object->AddComponent<engine::Label>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->alignment = alignment;
    // Resolved now, from the index passed in rather than from the current language.
    label->fonts = LanguageFonts(languageIndex, bodyFont);
    return label;
}

}  // namespace velmora::content::ui
