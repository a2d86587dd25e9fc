#pragma once
// The main page's record and share-video buttons, on the menu, with their
// component on the main page's root; and the share-video buttons of the
// pause and save-me boxes, which share through that same component.
#include <glm/glm.hpp>
#include <string>

#include "content/scenes/flow_widgets.h"

namespace velmora::engine {
class SceneObject;
}

namespace velmora::content {

void BuildRecordButtons(engine::SceneObject* main, engine::SceneObject* menu);

// A share-video button named "ButtonUploadVideo" under `parent`, with the
// enabled/disabled look; it shares through the recording controls found on
// `main` when pressed.
flow::ButtonParts BuildShareVideoButton(engine::SceneObject* main, engine::SceneObject* parent,
                                        glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
                                        const std::string& caption, float fontSize = 22);

}  // namespace velmora::content
