/*
 * Passes advert requests to the platform service and follows them through its events. Each load
 * stores the id the service returns, and for kinds other than banners OnAdvertEvent uses it to
 * ignore answers to an older load. An interstitial or rewarded video can be marked to show itself
 * once loaded. When a rewarded video is shown, its callbacks move from the waiting slots to the
 * shown ones, so the next request can be made without disturbing the video on screen. Without a
 * service a rewarded request is answered false at once.
 */
#include "game/services/ads_controller.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/services/platform_services.h"

namespace velmora::game {

using engine::AdvertEvent;
using engine::AdvertKind;

namespace {

// Looked up at each use and possibly null, so callers test it first.
engine::AdvertService* Service() { return engine::PlatformServices::adverts; }

// The fixed debug lines, by kind and event (order of AdvertEvent).
const char* LogLine(AdvertKind kind, AdvertEvent event) {
    // Each table is indexed by the event's number and needs an entry for each event in enum order.
    // Empty entries are events that this kind does not log; OnAdvertEvent skips them.
    static const char* const banner[] = {
        "Banner: Đã load xong", "Banner: Lỗi khi load",     "Banner: Đã hiển thị", "", "",
        "Banner: Đã đóng",      "Banner: Rời khỏi ứng dụng"};
    static const char* const interstitial[] = {"Interstitial: Đã load xong",
                                               "Interstitial: Load lỗi",
                                               "Interstitial: Đã show",
                                               "",
                                               "",
                                               "Interstitial: Đã đóng",
                                               "Interstitial: Rời khỏi ứng dụng"};
    static const char* const native[] = {"Native express: Đã load xong",
                                         "Native express: Load lỗi",
                                         "Native express: Đã show",
                                         "",
                                         "",
                                         "Native express: Đã đóng",
                                         "Native express: Rời khỏi ứng dụng"};
    static const char* const reward[] = {"Reward Based Video: Đã load xong",
                                         "Reward Based Video: Load lỗi",
                                         "Reward Based Video: Đã mở",
                                         "Reward Based Video: Đã bắt đầu chạy",
                                         "Reward Based Video: Đã xem hoàn thành = Xử lý trả thưởng",
                                         "Reward Based Video: Đã đóng",
                                         "Reward Based Video: Rời khỏi ứng dụng"};
    const auto at = static_cast<std::size_t>(event);
    switch (kind) {
        case AdvertKind::banner:
            return banner[at];
        case AdvertKind::interstitial:
            return interstitial[at];
        case AdvertKind::native:
            return native[at];
        case AdvertKind::rewardedVideo:
            return reward[at];
    }
    return "";
}

}  // namespace

const char* Name(AdsState state) {
    switch (state) {
        case AdsState::None:
            return "None";
        case AdsState::Created:
            return "Created";
        case AdsState::Loading:
            return "Loading";
        case AdsState::Loaded:
            return "Loaded";
        case AdsState::Error:
            return "Error";
    }
    return "None";
}

ADSController::~ADSController() {
    // Only clears its own registration, so a controller that has since taken over Instance stays
    // in place.
    if (Instance == this) Instance = nullptr;
}

// The controller that wakes last becomes both Instance and the service's listener.
void ADSController::Awake() {
    Instance = this;
    if (Service()) Service()->SetListener(this);
}

void ADSController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    // The service would otherwise keep a pointer to a destroyed listener.
    if (Service()) Service()->SetListener(nullptr);
}

void ADSController::RequestBanner() {
    if (Service()) bannerRequest_ = Service()->Load(AdvertKind::banner, bannerAndroid);
}
void ADSController::ShowBanner() {
    if (Service()) Service()->Show(AdvertKind::banner);
}
void ADSController::HideBanner() {
    if (Service()) Service()->Hide(AdvertKind::banner);
}
void ADSController::DestroyBanner() {
    if (Service()) Service()->Destroy(AdvertKind::banner);
}

void ADSController::RequestInterstitial(bool autoShow) {
    if (!Service()) return;
    if (interstitialState == AdsState::Loaded && autoShow) return ShowInterstitial();
    // A load under way, or an advert already held, is not requested again. Only the flag changes,
    // so the latest caller decides whether it shows by itself.
    if (interstitialState == AdsState::Loading || Service()->IsLoaded(AdvertKind::interstitial)) {
        interstitialAutoShow = autoShow;
        return;
    }
    interstitialRequest_ = Service()->Load(AdvertKind::interstitial, interstitialAndroid);
    interstitialState = AdsState::Loading;
    interstitialAutoShow = autoShow;
}

void ADSController::ShowInterstitial() {
    // When the service refuses to show, state and flag stay as they were and a later call can try
    // again.
    if (!Service() || !Service()->Show(AdvertKind::interstitial)) return;
    interstitialAutoShow = false;
    // A shown advert is used up, so the next request loads a new one.
    interstitialState = AdsState::None;
}

void ADSController::DestroyInterstitial() {
    if (Service()) Service()->Destroy(AdvertKind::interstitial);
    interstitialState = AdsState::None;
}

void ADSController::RequestNativeExpressAdView() {
    // A failed load leaves the state at Error, which passes this test, so the request can be
    // repeated.
    if (!Service() || nativeState == AdsState::Loading || nativeState == AdsState::Loaded) return;
    nativeRequest_ = Service()->Load(AdvertKind::native, nativeAndroid);
    nativeState = AdsState::Loading;
}
void ADSController::ShowNativeExpress() {
    if (Service()) Service()->Show(AdvertKind::native);
}
void ADSController::HideNativeExpress() {
    if (Service()) Service()->Hide(AdvertKind::native);
}
void ADSController::DestroyNativeExpress() {
    if (Service()) Service()->Destroy(AdvertKind::native);
    nativeState = AdsState::None;
}

// This callback can be called more than once: with false when the video is loaded, then with true
// when the reward is earned. It is not called when the video is closed.
void ADSController::RequestRewardBasedVideo(bool autoShow, std::function<void(bool)> newCallBack) {
    TellReplacedCaller();
    callBack = std::move(newCallBack);
    LoadOrShowRewardedVideo(autoShow);
}

// The outcome is called at most once: true for an earned reward; false for a failed load, an early
// close, a missing service or a newer request taking its place.
void ADSController::WatchRewardedVideo(std::function<void(bool rewarded)> outcome) {
    TellReplacedCaller();
    outcome_ = std::move(outcome);
    LoadOrShowRewardedVideo(true);
}

void ADSController::LoadOrShowRewardedVideo(bool autoShow) {
    if (!Service()) {
        // Nothing could answer later without a service, so whoever is waiting is told now.
        if (callBack) std::exchange(callBack, nullptr)(false);
        return Settle(outcome_, false);
    }
    if (rewardState == AdsState::Loaded && autoShow) return ShowRewardBasedVideo();
    // The callback just stored waits for the load already running; no second load starts and the
    // id stays the same.
    if (rewardState == AdsState::Loading) {
        rewardVideoAutoShow = autoShow;
        return;
    }
    rewardRequest_ = Service()->Load(AdvertKind::rewardedVideo, rewardAndroid);
    // Marked here so a second press while loading only switches to auto-show.
    rewardState = AdsState::Loading;
    rewardVideoAutoShow = autoShow;
}

// Must run before a new callback is stored, or the old one would be overwritten unheard. Both
// waiting slots are emptied because the two kinds of request share one video. The shown slots are
// left alone, so a video on screen still reports to its own caller.
void ADSController::TellReplacedCaller() {
    // The caller waiting so far will not get this video: tell it so.
    if (callBack) std::exchange(callBack, nullptr)(false);
    Settle(outcome_, false);
}

void ADSController::Settle(std::function<void(bool)>& outcome, bool rewarded) {
    // The slot is emptied before the call, so a callback that makes a new request can fill it
    // again without having that erased, and no outcome is told twice.
    if (outcome) std::exchange(outcome, nullptr)(rewarded);
}

void ADSController::ShowRewardBasedVideo() {
    // If the service refuses, the callbacks stay in the waiting slots and the state is kept.
    if (!Service() || !Service()->Show(AdvertKind::rewardedVideo)) return;
    // Ties later events to this video after rewardRequest_ has moved on. With request 7 on screen
    // and 8 loading, a reward for 7 still reaches the caller of 7.
    shownRewardRequest_ = rewardRequest_;
    shownCallBack_ = std::exchange(callBack, nullptr);
    shownOutcome_ = std::exchange(outcome_, nullptr);
    rewardState = AdsState::None;
    rewardVideoAutoShow = false;
}

void ADSController::OnAdvertEvent(AdvertKind kind, int requestId, AdvertEvent event) {
    if (const char* line = LogLine(kind, event); line[0] != '\0') engine::log::Info("{}", line);
    switch (kind) {
        case AdvertKind::banner:
            // Banners keep no state here, so their events are only logged.
            return;
        case AdvertKind::interstitial:
            if (requestId == interstitialRequest_) OnInterstitial(event);
            return;
        case AdvertKind::native:
            if (requestId == nativeRequest_) OnNative(event);
            return;
        case AdvertKind::rewardedVideo:
            // Passed on unfiltered, because an event may belong to the waiting request or to the
            // shown one; OnReward compares both ids.
            return OnReward(requestId, event);
    }
}

void ADSController::OnInterstitial(AdvertEvent event) {
    if (event == AdvertEvent::loaded) {
        interstitialState = AdsState::Loaded;
        if (interstitialAutoShow) ShowInterstitial();
    } else if (event == AdvertEvent::failedToLoad) {
        interstitialState = AdsState::Error;
    }
}

void ADSController::OnNative(AdvertEvent event) {
    if (event == AdvertEvent::loaded) nativeState = AdsState::Loaded;
    if (event == AdvertEvent::failedToLoad) nativeState = AdsState::Error;
    // Once opened, the advert no longer counts as loaded, so RequestNativeExpressAdView will fetch
    // another.
    if (event == AdvertEvent::opened) nativeState = AdsState::None;
}

void ADSController::OnReward(int requestId, AdvertEvent event) {
    if (requestId == rewardRequest_ && event == AdvertEvent::loaded) {
        rewardState = AdsState::Loaded;
        // False means loaded but not yet earned. The callback stays in its slot so that
        // ShowRewardBasedVideo can carry it over for the reward.
        if (callBack) callBack(false);
        if (rewardVideoAutoShow) ShowRewardBasedVideo();
    } else if (requestId == rewardRequest_ && event == AdvertEvent::failedToLoad) {
        rewardState = AdsState::Error;
        // Told once: the next request starts afresh.
        if (callBack) std::exchange(callBack, nullptr)(false);
        Settle(outcome_, false);
    } else if (requestId == shownRewardRequest_ && event == AdvertEvent::rewarded) {
        if (shownCallBack_) shownCallBack_(true);
        // Emptying the slot here makes the later close event find nothing to settle, so a viewer
        // who earned the reward is not then told false.
        Settle(shownOutcome_, true);
    } else if (requestId == shownRewardRequest_ && event == AdvertEvent::closed) {
        // Dropped without a call, unlike the outcome below.
        shownCallBack_ = nullptr;
        Settle(shownOutcome_, false);  // closed before its end
    }
}

bool ADSController::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "ShowInterstitial") return ShowInterstitial(), true;
    // The argument serves as the auto-show flag: any number but zero turns it on.
    if (method == "RequestInterstitial") return RequestInterstitial(engine::ArgInt(arg) != 0), true;
    return Component::CallMethod(method, arg);
}

}  // namespace velmora::game
