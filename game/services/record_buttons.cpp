/*
 * Turns button presses into requests to the Recorder and moves the shown state only after the
 * Recorder accepts. ButtonRecord steps statusRecord from 0 to 1, then between 2 and 1, while an
 * accepted stop or share returns it to 0. A refused request leaves both status and icon as they
 * were, so the next press tries the same step again.
 */
#include "game/services/record_buttons.h"

#include "engine/core/scene_object.h"
#include "game/services/recorder.h"

namespace velmora::game {

namespace {

// The null test comes first, so a missing Recorder counts as a refusal and the member pointer is
// never called on null.
bool Ask(bool (Recorder::*call)()) { return Recorder::Instance && (Recorder::Instance->*call)(); }

}  // namespace

void RecordButtons::SetIcon(const glm::vec4& color) {
    if (engine::Image* icon = imgRecordIcon.Get()) icon->color = color;
}

void RecordButtons::ButtonRecord() {
    switch (statusRecord) {
        case 0:
            if (!Ask(&Recorder::StartRecord)) return;
            statusRecord = 1;
            SetIcon(colorRecordStart);
            // An accepted StartRecord has just set isAvailableVideo, so this refresh turns the
            // share button on.
            SetStatusButShareVideo(butShareVideo.Get());
            return;
        case 1:
            if (!Ask(&Recorder::PauseRecord)) return;
            statusRecord = 2;
            SetIcon(colorRecordStop);
            return;
        default:
            if (!Ask(&Recorder::ResumeRecord)) return;
            statusRecord = 1;
            SetIcon(colorRecordStart);
            return;
    }
}

void RecordButtons::ButtonStopRecord() {
    // The Recorder refuses when nothing is being recorded, so a reset without a recording changes
    // nothing here.
    if (!Ask(&Recorder::StopRecord)) return;
    statusRecord = 0;
    SetIcon(colorRecordStop);
}

void RecordButtons::ButtonUploadVideo(engine::SceneObject* myButton) {
    if (!Recorder::Instance || !Recorder::Instance->isAvailableVideo) {
        if (myButton) myButton->SendMessage("Disable");
        return;
    }
    if (!Recorder::Instance->ShareRecord()) return;
    statusRecord = 0;
    SetIcon(colorRecordStop);
}

void RecordButtons::SetStatusButShareVideo(engine::SceneObject* objButton) {
    if (!objButton) return;
    const bool available = Recorder::Instance && Recorder::Instance->isAvailableVideo;
    objButton->SendMessage(available ? "Enable" : "Disable");
}

void RecordButtons::ResetRecording() {
    SetStatusButShareVideo(butShareVideo.Get());
    ButtonStopRecord();
}

bool RecordButtons::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "ButtonRecord") return ButtonRecord(), true;
    if (method == "ButtonStopRecord") return ButtonStopRecord(), true;
    if (method == "ResetRecording") return ResetRecording(), true;
    return Component::CallMethod(method, arg);
}

}  // namespace velmora::game
