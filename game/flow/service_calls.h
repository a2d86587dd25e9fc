#pragma once
// The run flow's calls into the platform services' components, sent by
// name, so the flow needs none of their code: the advert component on the
// launch's services object, the recording controls on the main page's root.
// Without them (a test of the flow alone) the calls do nothing.
namespace velmora::engine {
class SceneObject;
}

namespace velmora::game::service_calls {

// Loads the next interstitial without showing it; the pacing shows it.
void RequestInterstitial();
void ShowInterstitial();
// The main page's reset: the share-video button refreshed, the recording
// stopped.
void ResetRecording(engine::SceneObject* mainPageRoot);
// A dialog's share-video button enabled exactly while a video can be shared.
void RefreshShareButton(engine::SceneObject* button);

}  // namespace velmora::game::service_calls
