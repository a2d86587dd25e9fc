// The game scene. The pages of the game join it as they are built; for now
// it holds the main page's root, which shows the track pool with it.
#include "content/scenes/mystery_box_page.h"
#include "content/scenes/register_scenes.h"
#include "content/scenes/shop_page.h"
#include "content/track/track_world.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "game/flow/check_active_main.h"
#include "game/state/modules.h"
#include "game/track/terrain_controller.h"

namespace velmora::content {

void BuildMainGameScene() {
    engine::SceneObject* main = engine::World::CreateObject("ContainMainGame");
    main->AddComponent<game::CheckActiveMain>();
    game::Modules::containMainGame = main;

    // The menu's view of the track: behind and above the runner's lane.
    engine::SceneObject* camera = engine::World::CreateObject("MainCamera", main);
    camera->SetTag("MainCamera");
    camera->transform().SetLocalPosition({0, 7, -10});
    camera->transform().SetLocalEulerAngles({18, 0, 0});
    camera->AddComponent<engine::Camera>();
    game::TerrainController* streamer = AttachTrackStreamer(camera);
    // Lays the track where the last run stopped; the main page's reset takes
    // this over once it exists.
    if (streamer) streamer->ResetTerrain();

    // The shop, shown by the menu's shop button.
    engine::SceneObject* shop = engine::World::CreateObject("ContainShopItem");
    engine::SceneObject* shopCanvas = engine::World::CreateObject("CanvasShopItems", shop);
    shopCanvas->AddComponent<engine::Canvas>()->sortingOrder = 10;
    BuildShopPage(shop, shopCanvas);
    shop->SetActive(false);
    game::Modules::containShopItem = shop;

    // The mystery-box page, opened after a run that found boxes and by the shop.
    engine::SceneObject* box = engine::World::CreateObject("ContainOpenBox");
    engine::SceneObject* boxCanvas = engine::World::CreateObject("CanvasOpenBox", box);
    boxCanvas->AddComponent<engine::Canvas>()->sortingOrder = 10;
    BuildMysteryBoxPage(box, boxCanvas);
    box->SetActive(false);
    game::Modules::containOpenBox = box;
}

}  // namespace velmora::content
