#pragma once
// What scripts and the browser's tests look for on the screen: buttons by
// the name of their object (the first active, interactable one in a
// depth-first walk over every tree), texts by what they say, and where
// either is drawn. All read the live scene and hold nothing.
#include <glm/glm.hpp>
#include <optional>
#include <string>

namespace velmora::engine {
class Clickable;
class SceneObject;
}  // namespace velmora::engine

namespace velmora::app {

struct FoundButton {
    engine::SceneObject* object = nullptr;
    engine::Clickable* button = nullptr;
    explicit operator bool() const { return button != nullptr; }
};

FoundButton FindButton(const std::string& name);

// Where a tap presses the button: the centre of the first drawn pointer
// target on its object or below it, in screen pixels (top-left origin).
// None when nothing of it is on an active canvas.
std::optional<glm::vec2> ButtonScreenCentre(const engine::SceneObject& object);

// The rectangle (top-left corner and size, screen pixels) of the first
// active label that shows exactly `text`; none when no label does.
std::optional<glm::vec4> TextScreenRect(const std::string& text);

}  // namespace velmora::app
