/*
 * Walks the center's due list once: Start shows the first entry, then a timeout in Update or a
 * call to Close moves on, until the list ends and the panel is hidden.
 */
#include "engine/services/due_reminder_view.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/services/local_reminder_center.h"

namespace velmora::engine {

void DueReminderView::Start() { ShowNext(); }

void DueReminderView::ShowNext() {
    const bool more = center && next_ < center->DueAtLaunch().size();
    shown_ = more;
    if (panel) panel->SetActive(more);
    if (!more) return;
    const Notification& due = center->DueAtLaunch()[next_++];
    if (title) title->text = due.title;
    if (text) text->text = due.text;
    // Shown at 10.0, a reminder gives way at 16.0.
    hideAt_ = Time::unscaledTime + kShowSeconds;
}

void DueReminderView::Update() {
    if (shown_ && Time::unscaledTime >= hideAt_) ShowNext();
}

void DueReminderView::Close() {
    if (shown_) ShowNext();
}

}  // namespace velmora::engine
