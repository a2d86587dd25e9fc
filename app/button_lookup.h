#pragma once
// Buttons by the name of their object, as scripts and the browser's tests
// find them: the first active, interactable one in a depth-first walk over
// every tree. Both read the live scene and hold nothing.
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

}  // namespace velmora::app
