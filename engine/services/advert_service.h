#pragma once
// The advertising service as the game sees it: one advert per kind (banner,
// interstitial, native panel, rewarded video), each loaded for an advert
// unit, then shown, hidden or destroyed.
//
// Events arrive inside Poll() on the main thread, each tagged with the
// request it belongs to, so a listener can tell an old advert's events from
// the current one's. Per request the order is: loaded or failedToLoad; then,
// once shown, opened (started for videos), rewarded only for a video
// watched to its end, closed, and leftApplication when the player followed
// the advert out. A load of a kind already loading returns the request under
// way and starts nothing new.
#include <string>

namespace velmora::engine {

enum class AdvertKind { banner, interstitial, native, rewardedVideo };
enum class AdvertEvent { loaded, failedToLoad, opened, started, rewarded, closed, leftApplication };
const char* Name(AdvertKind kind);
const char* Name(AdvertEvent event);

class AdvertListener {
  public:
    virtual ~AdvertListener() = default;
    virtual void OnAdvertEvent(AdvertKind kind, int requestId, AdvertEvent event) = 0;
};

class AdvertService {
  public:
    virtual ~AdvertService() = default;

    virtual void SetListener(AdvertListener* listener) = 0;
    // Returns the request's id (> 0). Loading a banner, interstitial or
    // native advert replaces the one of its kind; its later events stop.
    virtual int Load(AdvertKind kind, const std::string& unitId) = 0;
    virtual bool IsLoaded(AdvertKind kind) const = 0;
    // Shows the loaded advert; false (and no event) when none is loaded.
    // A shown interstitial or video is used up: showing it again needs a load.
    virtual bool Show(AdvertKind kind) = 0;
    virtual void Hide(AdvertKind kind) = 0;  // banner and native panel
    virtual void Destroy(AdvertKind kind) = 0;

    // Delivers the events due at `now` (unscaled seconds on the frame clock).
    virtual void Poll(double now) = 0;
};

}  // namespace velmora::engine
