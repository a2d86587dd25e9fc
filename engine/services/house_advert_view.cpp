/*
 * Mirrors the advert network's state into scene objects by polling it every frame. Update compares
 * the request on screen with the last one seen, refills the full-screen panel when it changes, and
 * keeps progress and buttons current. Close and Skip only tell the network; the view follows at
 * the next Update.
 */
#include "engine/services/house_advert_view.h"

#include "engine/core/scene_object.h"
#include "engine/services/local_advert_network.h"

namespace velmora::engine {

void HouseAdvertView::Update() {
    if (!network) return;
    const ShownAdvert* video = network->Shown(AdvertKind::rewardedVideo);
    // A video takes precedence over an interstitial, as both share one panel.
    const ShownAdvert* full = video ? video : network->Shown(AdvertKind::interstitial);
    // Request ids are above 0, so 0 stands for no advert and its arrival hides the panel.
    const int request = full ? full->requestId : 0;
    if (request != shownRequest_) {
        // A new advert on screen: fill it once, not every frame.
        shownRequest_ = request;
        if (full) {
            if (caption) caption->text = creativeCaption ? creativeCaption(full->creative) : "new!";
            if (picture && creativePicture) picture->sprite = creativePicture(full->creative);
        }
        if (fullScreen) fullScreen->SetActive(full != nullptr);
    }
    if (full) {
        const bool playing = video && !video->finished;
        if (progress) {
            progress->gameObject().SetActive(video != nullptr);
            if (progressTrack) progressTrack->SetActive(video != nullptr);
            // 7.5 s played of 30 s fills 0.25; a video without a length shows a full bar instead
            // of dividing by zero.
            if (video)
                progress->fillAmount = video->lengthSeconds > 0
                                           ? float(video->playedSeconds / video->lengthSeconds)
                                           : 1.0f;
        }
        // Skip shows while a video plays, close once it has finished; an interstitial can be
        // closed at once.
        if (skipButton && skipButton->activeSelf() != playing) skipButton->SetActive(playing);
        if (closeButton && closeButton->activeSelf() == playing) closeButton->SetActive(!playing);
    }
    const ShownAdvert* strip = network->Shown(AdvertKind::banner);
    if ((strip != nullptr) != bannerShown_) {
        bannerShown_ = strip != nullptr;
        if (strip && bannerText)
            bannerText->text = creativeCaption ? creativeCaption(strip->creative) : "new!";
        if (banner) banner->SetActive(bannerShown_);
    }
}

void HouseAdvertView::Close() {
    if (!network) return;
    network->Close(AdvertKind::rewardedVideo);
    network->Close(AdvertKind::interstitial);
}

void HouseAdvertView::Skip() {
    if (network) network->Skip();
}

}  // namespace velmora::engine
