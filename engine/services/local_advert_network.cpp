/*
 * Simulates an advert network on the clock given to Poll. A slot per kind tracks the load, and a
 * separate screen holds a copy of what is shown, so a new full-screen advert can load while the
 * last one is still up. Load, Show and the player's actions change this state at once but only
 * queue their events; Poll completes loads, advances the video, then hands the queue to the
 * listener in order. No load can complete before the first Poll, so until then Show finds nothing
 * ready.
 */
#include "engine/services/local_advert_network.h"

#include <algorithm>

namespace velmora::engine {

const char* Name(AdvertKind kind) {
    switch (kind) {
        case AdvertKind::banner:
            return "banner";
        case AdvertKind::interstitial:
            return "interstitial";
        case AdvertKind::native:
            return "native";
        case AdvertKind::rewardedVideo:
            return "rewardedVideo";
    }
    return "unknown";
}

const char* Name(AdvertEvent event) {
    switch (event) {
        case AdvertEvent::loaded:
            return "loaded";
        case AdvertEvent::failedToLoad:
            return "failedToLoad";
        case AdvertEvent::opened:
            return "opened";
        case AdvertEvent::started:
            return "started";
        case AdvertEvent::rewarded:
            return "rewarded";
        case AdvertEvent::closed:
            return "closed";
        case AdvertEvent::leftApplication:
            return "leftApplication";
    }
    return "unknown";
}

// The generator is seeded from settings_, not from the moved-out parameter, so settings_ must stay
// declared before random_.
LocalAdvertNetwork::LocalAdvertNetwork(LocalAdvertSettings settings)
    : settings_(std::move(settings)), random_(settings_.seed) {
    // Sized once: events are few per frame, and frames never allocate.
    pending_.reserve(32);
    // Poll swaps this buffer with pending_, so both need the room.
    delivering_.reserve(32);
}

void LocalAdvertNetwork::Emit(AdvertKind kind, int requestId, AdvertEvent event) {
    pending_.push_back({kind, requestId, event});
}

int LocalAdvertNetwork::Load(AdvertKind kind, const std::string& /*unitId*/) {
    Slot& slot = slots_[Index(kind)];
    // A load already running is joined: the caller gets its id, and one result event serves both
    // calls. An advert that is loaded but unshown is replaced by a fresh load under a new id.
    if (slot.state == SlotState::loading) return slot.requestId;
    slot.state = SlotState::loading;
    slot.requestId = nextRequest_++;
    // Before the first poll now_ is 0, so this holds just the delay and Poll adds the start: a
    // delay of 1 and a first poll at 50 give 51.
    slot.readyAt = now_ + settings_.loadDelaySeconds;
    if (settings_.failNextLoads > 0) {
        --settings_.failNextLoads;
        slot.fills = false;
    } else {
        // The draw is 0 to 99, so a rate of 100 fills every time, 0 never, and 30 on draws 0 to
        // 29. A forced failure takes no draw.
        slot.fills = static_cast<int>(random_() % 100) < settings_.fillRatePercent;
    }
    slot.creative.clear();
    if (slot.fills && !settings_.creatives.empty()) {
        // Loads that do not fill use up no turn. With three creatives, fills take entries 0, 1, 2
        // and then 0 again.
        slot.creative = settings_.creatives[nextCreative_ % settings_.creatives.size()];
        ++nextCreative_;
    }
    // A new banner or panel replaces the one on screen.
    if (kind == AdvertKind::banner || kind == AdvertKind::native) screens_[Index(kind)].on = false;
    return slot.requestId;
}

bool LocalAdvertNetwork::IsLoaded(AdvertKind kind) const {
    return slots_[Index(kind)].state == SlotState::loaded;
}

bool LocalAdvertNetwork::Show(AdvertKind kind) {
    Slot& slot = slots_[Index(kind)];
    Screen& screen = screens_[Index(kind)];
    const bool persistent = kind == AdvertKind::banner || kind == AdvertKind::native;
    // Repeated calls for a banner or panel already up succeed without a second opened event or
    // count.
    if (persistent && screen.on && screen.shown.requestId == slot.requestId) return true;
    if (slot.state != SlotState::loaded) return false;
    screen.on = true;
    screen.startedAt = now_;
    screen.shown = ShownAdvert{kind,
                               slot.requestId,
                               slot.creative,
                               0,
                               kind == AdvertKind::rewardedVideo ? settings_.videoSeconds : 0,
                               false};
    ++shownCounts_[Index(kind)];
    Emit(kind, slot.requestId, AdvertEvent::opened);
    if (kind == AdvertKind::rewardedVideo) Emit(kind, slot.requestId, AdvertEvent::started);
    // Banners and panels stay loaded to be shown again after a hide; the
    // full-screen kinds are used up.
    if (!persistent) slot.state = SlotState::empty;
    return true;
}

void LocalAdvertNetwork::Hide(AdvertKind kind) {
    if (kind == AdvertKind::banner || kind == AdvertKind::native) screens_[Index(kind)].on = false;
}

void LocalAdvertNetwork::Destroy(AdvertKind kind) {
    // A load in progress is forgotten with its slot, so neither loaded nor failedToLoad follows.
    // Events already queued are still delivered.
    slots_[Index(kind)] = Slot{};
    screens_[Index(kind)].on = false;
}

void LocalAdvertNetwork::Close(AdvertKind kind) {
    Screen& screen = screens_[Index(kind)];
    if (!screen.on) return;
    // Poll sets finished as it queues rewarded, so a video's closed event here comes after its
    // reward.
    if (kind == AdvertKind::rewardedVideo && !screen.shown.finished) return;  // Skip() closes early
    screen.on = false;
    Emit(kind, screen.shown.requestId, AdvertEvent::closed);
}

void LocalAdvertNetwork::Skip() {
    Screen& screen = screens_[Index(AdvertKind::rewardedVideo)];
    if (!screen.on || screen.shown.finished) return;
    screen.on = false;
    Emit(AdvertKind::rewardedVideo, screen.shown.requestId, AdvertEvent::closed);
}

void LocalAdvertNetwork::Follow(AdvertKind kind) {
    const Screen& screen = screens_[Index(kind)];
    if (screen.on) Emit(kind, screen.shown.requestId, AdvertEvent::leftApplication);
}

const ShownAdvert* LocalAdvertNetwork::Shown(AdvertKind kind) const {
    const Screen& screen = screens_[Index(kind)];
    return screen.on ? &screen.shown : nullptr;
}

void LocalAdvertNetwork::Poll(double now) {
    // Loads asked for before the first poll count their delay from it.
    if (!polled_)
        for (Slot& slot : slots_) slot.readyAt += now;
    polled_ = true;
    now_ = now;
    for (int i = 0; i < 4; ++i) {
        Slot& slot = slots_[i];
        if (slot.state == SlotState::loading && slot.readyAt <= now_) {
            slot.state = slot.fills ? SlotState::loaded : SlotState::empty;
            Emit(static_cast<AdvertKind>(i), slot.requestId,
                 slot.fills ? AdvertEvent::loaded : AdvertEvent::failedToLoad);
        }
    }
    Screen& video = screens_[Index(AdvertKind::rewardedVideo)];
    if (video.on && !video.shown.finished) {
        // With a length of 5 and a start at 10, a poll at 12 gives 2, and one at 15.2 gives 5 and
        // finishes the video. The cap keeps a late frame from showing more than the full length.
        video.shown.playedSeconds = std::min(now_ - video.startedAt, video.shown.lengthSeconds);
        if (now_ - video.startedAt >= video.shown.lengthSeconds) {
            video.shown.finished = true;
            Emit(AdvertKind::rewardedVideo, video.shown.requestId, AdvertEvent::rewarded);
        }
    }
    // A listener may load or show from inside an event: those events wait
    // for the next poll, so delivery never recurses.
    delivering_.swap(pending_);
    // Events raised inside this loop go into the other buffer. With no listener set, the events
    // are dropped, not kept for a later one.
    for (const Pending& event : delivering_)
        if (listener_) listener_->OnAdvertEvent(event.kind, event.requestId, event.event);
    delivering_.clear();
}

}  // namespace velmora::engine
