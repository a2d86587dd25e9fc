#pragma once
// The house adverts of the local advert network, drawn over the game: a
// banner strip, and a full-screen panel for interstitials and rewarded
// videos showing one of the game's own pictures marked "new!". A video
// shows its progress and a skip button ("ButtonSkipAdvert") until its end;
// "ButtonCloseAdvert" closes an interstitial, or a video that has ended.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace velmora::engine {

class LocalAdvertNetwork;
class SceneObject;

class HouseAdvertView : public Component {
  public:
    LocalAdvertNetwork* network = nullptr;
    Ref<SceneObject> banner;
    Ref<Label> bannerText;
    Ref<SceneObject> fullScreen;
    Ref<Label> caption;
    Ref<Image> picture;
    Ref<Image> progress;             // filled horizontally with the video's progress
    Ref<SceneObject> progressTrack;  // behind the bar; shown with it
    Ref<SceneObject> skipButton;
    Ref<SceneObject> closeButton;
    // The picture of a creative name ("character:002"); may give none.
    std::function<SpritePtr(const std::string& creative)> creativePicture;
    std::function<std::string(const std::string& creative)> creativeCaption;

    void Update() override;
    void Close();
    void Skip();

  private:
    int shownRequest_ = 0;
    bool bannerShown_ = false;
};

}  // namespace velmora::engine
