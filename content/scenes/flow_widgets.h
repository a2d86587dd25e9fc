#pragma once
// The look of the run-flow pages, authored in code: panels with a border,
// buttons with an icon and a caption, counters, and the dialog animations
// ("TriOpen" grows the box in, "TriClose" shrinks it and hides it at the end,
// both in real time so they run while the game is paused).
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "content/scenes/flow_icons.h"

namespace velmora::engine {
class SceneObject;
class Label;
class Image;
class AnimatorController;
}  // namespace velmora::engine

namespace velmora::content::flow {

namespace colors {
inline constexpr glm::vec4 kPanel{0.12f, 0.17f, 0.33f, 0.96f};
inline constexpr glm::vec4 kPanelEdge{0.98f, 0.80f, 0.22f, 1};
inline constexpr glm::vec4 kGreen{0.22f, 0.72f, 0.30f, 1};
inline constexpr glm::vec4 kBlue{0.20f, 0.50f, 0.90f, 1};
inline constexpr glm::vec4 kRed{0.86f, 0.27f, 0.25f, 1};
inline constexpr glm::vec4 kOrange{0.96f, 0.55f, 0.13f, 1};
inline constexpr glm::vec4 kDark{0.05f, 0.07f, 0.14f, 0.85f};
inline constexpr glm::vec4 kWhite{1, 1, 1, 1};
inline constexpr glm::vec4 kGold{1, 0.86f, 0.25f, 1};
inline constexpr glm::vec4 kShade{0, 0, 0, 0.55f};
}  // namespace colors

// A filled panel with a 3-unit border in `edge`.
engine::SceneObject* Panel(engine::SceneObject* parent, const std::string& name, glm::vec2 anchor,
                           glm::vec2 offset, glm::vec2 size, glm::vec4 fill = colors::kPanel,
                           glm::vec4 edge = colors::kPanelEdge);

struct ButtonParts {
    engine::SceneObject* object = nullptr;
    engine::Label* caption = nullptr;  // may be null (icon only)
    engine::Image* background = nullptr;
    engine::Image* icon = nullptr;  // may be null
};
// A button named `name` (scripts press it by that name) calling `onClick`.
ButtonParts Button(engine::SceneObject* parent, const std::string& name, glm::vec2 anchor,
                   glm::vec2 offset, glm::vec2 size, glm::vec4 color, Icon icon,
                   const std::string& caption, std::function<void()> onClick, float fontSize = 22);

// A label in the current-language fonts (the pages set their texts later).
engine::Label* Caption(engine::SceneObject* parent, const std::string& name, glm::vec2 anchor,
                       glm::vec2 offset, glm::vec2 size, const std::string& text, float fontSize,
                       glm::vec4 color = colors::kWhite, bool bodyFont = false);

// A counter: an icon on a dark pill and its number; returns the number label.
engine::Label* Counter(engine::SceneObject* parent, const std::string& name, glm::vec2 anchor,
                       glm::vec2 offset, Icon icon, glm::vec4 iconColor);

// Gives a dialog its open and close animation and the hooks the close calls.
void AnimateDialog(engine::SceneObject* dialog);

// A dialog root named `name` over the whole screen, closed, with its shade,
// its animations and, in `*box`, its panel "Box" of `boxSize` in the middle.
engine::SceneObject* Dialog(engine::SceneObject* canvas, const std::string& name, glm::vec2 boxSize,
                            engine::SceneObject** box);

// A full-screen shade behind a dialog that swallows taps on the page below.
engine::SceneObject* Shade(engine::SceneObject* dialog, const std::string& name = "Shade");

}  // namespace velmora::content::flow
