#pragma once
// The local recorder's sharing dialog, drawn over the game while it is open:
// "ButtonShareVideoConfirm" uploads the last recording, "ButtonShareVideoCancel"
// closes the dialog.
#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace velmora::engine {

class LocalVideoRecorder;
class SceneObject;

class ShareDialogView : public Component {
  public:
    LocalVideoRecorder* recorder = nullptr;
    Ref<SceneObject> panel;

    void Update() override;
    void Confirm();
    void Cancel();

  private:
    bool shown_ = false;
};

}  // namespace velmora::engine
