/*
 * Shows the panel while the recorder reports its share dialog open, touching it just when that
 * state flips, and passes the player's answer back to the recorder.
 */
#include "engine/services/share_dialog_view.h"

#include "engine/core/scene_object.h"
#include "engine/services/local_video_recorder.h"

namespace velmora::engine {

void ShareDialogView::Update() {
    const bool open = recorder && recorder->ShareDialogOpen();
    if (open == shown_) return;
    shown_ = open;
    if (panel) panel->SetActive(open);
}

void ShareDialogView::Confirm() {
    if (recorder) recorder->ConfirmShare();
}

void ShareDialogView::Cancel() {
    if (recorder) recorder->CancelShare();
}

}  // namespace velmora::engine
