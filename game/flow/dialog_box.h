#pragma once
// Showing and closing the game's dialogs and pages as scene objects: a
// dialog opens by being shown and firing "TriOpen", and closes by firing
// "TriClose", whose animation hides it at its end. A dialog without an
// animator is hidden at once. Null-safe.
namespace velmora::engine {
class SceneObject;
}

namespace velmora::game::dialog_box {

bool Shown(const engine::SceneObject* object);
void Show(engine::SceneObject* object, bool shown);
void Open(engine::SceneObject* dialog);
void Close(engine::SceneObject* dialog);

}  // namespace velmora::game::dialog_box
