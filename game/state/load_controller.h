#pragma once
// The loading screen: hands the pools to the game state store, fills the
// piece pool while the bar follows its progress, then closes the screen and
// loads the game scene.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scenes.h"
#include "game/state/modules_types.h"

namespace velmora::game {

class LoadController : public engine::Component {
  public:
    std::string nameSceneLoad = "MainGame";
    ObjectRef poolTerrains;
    ObjectRef poolOthers;
    ObjectRef imgProgress;  // the bar's picture
    Color colorStart{1, 1, 1, 1};
    Color colorEnd{1, 1, 1, 1};
    ObjectRef effectPanel;  // shades the screen as it closes
    // The loading camera and canvas: they stay on screen through the scene
    // change until the game's main page is up, so no frame in between is
    // black.
    std::vector<ObjectRef> screen;

    // What the bar shows now.
    float fillProgress = 0;
    Color colorProgress{1, 1, 1, 1};

    void Start() override { CallStart(); }  // the loading scene starts it once
    void CallStart();
    void CallRun();
    void CheckProgress();
    void NextScene();
    // The main page's first frame: the loading screen goes, with this object.
    void CloseScreen();
    void Update() override;
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

    const std::shared_ptr<engine::SceneLoad>& sceneLoad() const { return sceneLoad_; }

  private:
    float closing_ = -1;  // seconds since the closing shade began; negative before
    std::shared_ptr<engine::SceneLoad> sceneLoad_;
};

}  // namespace velmora::game
