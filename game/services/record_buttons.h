#pragma once
// The main page's recording controls: the record button (start, pause,
// resume; its icon in the start colour while recording, the stop colour
// otherwise) and the share-video button, enabled while a recording can be
// shared. Sits on the main page's root, which the run's crash and stop ask
// for "ButtonStopRecord" and the page's reset for "ResetRecording".
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/ui/image.h"

namespace velmora::game {

class RecordButtons : public engine::Component {
  public:
    int statusRecord = 0;  // 0 not recording, 1 recording, 2 paused
    engine::Ref<engine::Image> imgRecordIcon;
    glm::vec4 colorRecordStart{1, 0.25f, 0.25f, 1};
    glm::vec4 colorRecordStop{1, 1, 1, 1};
    engine::Ref<engine::SceneObject> butShareVideo;

    void ButtonRecord();
    void ButtonStopRecord();
    void ButtonUploadVideo(engine::SceneObject* myButton);
    // The share button enabled exactly while a recording can be shared.
    static void SetStatusButShareVideo(engine::SceneObject* objButton);
    // The page's reset: the share button refreshed, then the recording stopped.
    void ResetRecording();
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

  private:
    void SetIcon(const glm::vec4& color);
};

}  // namespace velmora::game
