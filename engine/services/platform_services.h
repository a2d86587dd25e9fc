#pragma once
// Where the game finds its platform services. The app installs the
// providers at launch (and tests their own); a service left unset is simply
// absent, and the game's components treat it as unavailable. Pump() runs
// once a frame on the main thread and delivers the services' events.
#include "engine/services/advert_service.h"
#include "engine/services/notification_service.h"
#include "engine/services/purchase_service.h"
#include "engine/services/video_recorder.h"

namespace velmora::engine {

struct PlatformServices {
    static inline PurchaseService* purchases = nullptr;
    static inline AdvertService* adverts = nullptr;
    static inline VideoRecorder* recorder = nullptr;
    static inline NotificationService* notifications = nullptr;

    // now: unscaled seconds on the frame clock.
    static void Pump(double now) {
        if (purchases) purchases->Poll(now);
        if (adverts) adverts->Poll(now);
        if (recorder) recorder->Poll(now);
    }
    static void Clear() {
        purchases = nullptr;
        adverts = nullptr;
        recorder = nullptr;
        notifications = nullptr;
    }
};

}  // namespace velmora::engine
