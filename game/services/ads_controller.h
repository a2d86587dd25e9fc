#pragma once
// The game's one advert component: one advert of each kind, whether each is
// loading or loaded, interstitials and rewarded videos shown on demand or as
// soon as they have loaded, and the outcome of a rewarded video told to the
// caller who asked for it.
//
// Rewarded-video contract: the callback gets false when the video has loaded
// (just before it is shown) and when loading failed, true once the video has
// been watched to its end. The reward stays with the request that was shown:
// a caller replaced by a later request is told false, and a request made
// while a video plays never receives that video's reward.
//
// WatchRewardedVideo is the plain call for a feature that pays for a video:
// its outcome is told exactly once, true only for a video watched to its
// end; false when loading failed, the player skipped or closed it early, or
// a later request took its place before it was shown.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/services/advert_service.h"

namespace velmora::game {

enum class AdsState { None = 0, Created = 1, Loading = 2, Loaded = 3, Error = 4 };
const char* Name(AdsState state);

class ADSController : public engine::Component, public engine::AdvertListener {
  public:
    static inline ADSController* Instance = nullptr;

    std::string bannerAndroid = "house-banner";
    std::string interstitialAndroid = "house-interstitial";
    std::string nativeAndroid = "house-native";
    std::string rewardAndroid = "house-reward";
    std::string bannerIOS, interstitialIOS, nativeIOS, rewardIOS;  // the other platform's; unused

    bool interstitialAutoShow = false;
    AdsState interstitialState = AdsState::None;
    AdsState nativeState = AdsState::None;
    bool rewardVideoAutoShow = false;
    AdsState rewardState = AdsState::None;
    std::function<void(bool)> callBack;

    ~ADSController() override;
    void Awake() override;
    void OnDestroy() override;

    void RequestBanner();
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    void RequestInterstitial(bool autoShow);
    void ShowInterstitial();
    void DestroyInterstitial();
    void RequestNativeExpressAdView();
    void ShowNativeExpress();
    void HideNativeExpress();
    void DestroyNativeExpress();
    void RequestRewardBasedVideo(bool autoShow, std::function<void(bool)> callBack);
    void ShowRewardBasedVideo();
    void WatchRewardedVideo(std::function<void(bool rewarded)> outcome);

    void OnAdvertEvent(engine::AdvertKind kind, int requestId, engine::AdvertEvent event) override;
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

  private:
    void OnInterstitial(engine::AdvertEvent event);
    void OnNative(engine::AdvertEvent event);
    void OnReward(int requestId, engine::AdvertEvent event);
    void LoadOrShowRewardedVideo(bool autoShow);
    void TellReplacedCaller();
    static void Settle(std::function<void(bool)>& outcome, bool rewarded);

    int bannerRequest_ = 0;
    int interstitialRequest_ = 0;
    int nativeRequest_ = 0;
    int rewardRequest_ = 0;
    int shownRewardRequest_ = 0;
    std::function<void(bool)> shownCallBack_;  // the caller of the video on screen
    std::function<void(bool)> outcome_;        // WatchRewardedVideo's, until shown
    std::function<void(bool)> shownOutcome_;
};

}  // namespace velmora::game
