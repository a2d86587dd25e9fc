/*
 * Applies row_direction::LayOut to each listed panel, with one remembered flag per panel so that
 * showing the dialog again does not flip it back.
 */
#include "game/online/reading_direction.h"

#include "engine/core/scene_object.h"
#include "game/online/row_direction.h"

namespace velmora::game {

void ReadingDirection::OnEnable() {
    mirrored_.resize(panels.size(), false);
    for (size_t i = 0; i < panels.size(); ++i) {
        engine::SceneObject* panel = panels[i].Get();
        if (!panel) continue;
        // LayOut needs a bool&, which an element of vector<bool> cannot give, so a local carries
        // the flag there and back.
        bool mirrored = mirrored_[i];
        row_direction::LayOut(*panel, mirrored);
        mirrored_[i] = mirrored;
    }
}

}  // namespace velmora::game
