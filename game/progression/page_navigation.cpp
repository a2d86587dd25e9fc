#include "game/progression/page_navigation.h"

#include "engine/core/scene_object.h"
#include "game/state/modules.h"

namespace velmora::game {

// The main page's operations by name: its component lives in the run flow,
// on the camera under the main page's "CamContent".
void PageNavigation::BackToMain(const engine::Ref<engine::SceneObject>& page, bool play) {
    engine::SceneObject* main = Modules::containMainGame.Get();
    if (main) main->SetActive(true);
    if (engine::SceneObject* own = page.Get()) own->SetActive(false);
    engine::SceneObject* content = main ? main->FindChild("CamContent") : nullptr;
    if (!content) return;
    if (Modules::statusGame == StatusGame::over)
        content->SendMessageToFirstBelow("ResetGame");
    else if (play)
        content->SendMessageToFirstBelow("CheckTapNow");
}

void PageNavigation::OnToBoards(const engine::Ref<engine::SceneObject>& page) {
    engine::SceneObject* boards = Modules::containAchievement.Get();
    if (!boards) return;
    boards->SetActive(true);
    if (engine::SceneObject* own = page.Get()) own->SetActive(false);
    if (engine::SceneObject* camera = boards->FindChild("MainCamera"))
        camera->SendMessageToFirstBelow("CallStart");
}

}  // namespace velmora::game
