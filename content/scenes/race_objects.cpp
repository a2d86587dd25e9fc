/*
 * Sets up an online race's objects and wires them to one network manager. BuildRaceObjects moves
 * the page's two result panels onto a canvas of their own, then gives the manager its stream
 * templates, the page's three boxes, a camera that renders into a texture and the picture in the
 * opponent panel. The page's members are read once, during the call, so they have to be set before
 * it; a null panel is skipped.
 */
#include "content/scenes/race_objects.h"

#include <memory>

#include "content/scenes/flow_widgets.h"
#include "content/scenes/ui_builder.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/effects/gradient.h"
#include "game/flow/page_main_game.h"
#include "game/multiplayer/network_magnager.h"
#include "game/multiplayer/run_effect_view_enemy.h"
#include "game/multiplayer/send_view_enemy_new.h"
#include "game/state/modules.h"

namespace velmora::content {
namespace {

using engine::SceneObject;
namespace colors = flow::colors;

// Shared by the stream templates and the race camera's texture, so both stay the same size. The
// on-screen picture is 126 × 168, which is 2.1 times this in both directions; another aspect ratio
// here would stretch it.
constexpr int kLiveWidth = 60, kLiveHeight = 80;

engine::ObjectTemplate StreamTemplate(const char* name) {
    return engine::ObjectTemplate(name, [](SceneObject& root) {
        auto* view = root.AddComponent<game::SendViewEnemyNew>();
        view->widthImage = kLiveWidth;
        view->heighImage = kLiveHeight;
    });
}

// The race camera sees what the player sees, into a picture the size of
// the one that is streamed.
engine::Camera* BuildRaceCamera(SceneObject* mainCamera) {
    // A child of the main camera with no offset of its own, so it moves and turns with it.
    SceneObject* object = engine::World::CreateObject("CameraRender", mainCamera);
    auto* camera = object->AddComponent<engine::Camera>();
    // Copied once: later changes to the main camera's view do not reach this one. Without a Camera
    // on that object the defaults stay.
    if (auto* main = mainCamera->GetComponent<engine::Camera>()) {
        camera->fieldOfView = main->fieldOfView;
        camera->farClipPlane = main->farClipPlane;
        camera->cullingMask = main->cullingMask;
    }
    camera->depth = -10;
    camera->targetTexture = std::make_shared<engine::RenderTexture>(kLiveWidth, kLiveHeight);
    // Starts off; the manager gets the camera pointer and can reach the object through it.
    object->SetActive(false);
    return camera;
}

// Fills the opponent panel and returns its live picture, which the panel's own component and the
// network manager then both hold.
engine::Image* BuildViewEnemyPanel(SceneObject* panel) {
    auto* view = panel->AddComponent<game::RunEffectViewEnemy>();
    engine::Image* live = ui::Picture(
        ui::Element(panel, "ImageShowLive", {0.5f, 0.5f}, {0, -6}, {126, 168}), colors::kDark);
    live->raycastTarget = false;
    view->imageCheck = live;
    SceneObject* loading = ui::Element(panel, "ImageLoading", {0.5f, 0.5f}, {0, -6}, {126, 40});
    ui::Text(loading, "...", 30, colors::kWhite, game::Modules::indexLanguage);
    view->imageLoading = loading;
    auto* avatar =
        ui::Picture(ui::Element(panel, "AvatarEnemy", {0, 1}, {20, -20}, {44, 44}), colors::kWhite);
    avatar->raycastTarget = false;
    view->avatarEnemy = avatar;
    view->textMessage =
        ui::Text(ui::Element(panel, "TextMessage", {0.5f, 0.5f}, {0, 0}, {136, 120}), "", 34,
                 colors::kWhite, game::Modules::indexLanguage);
    // Markup in a message shows as plain characters instead of styling the text.
    view->textMessage->richText = false;
    view->audioEffect = game::Modules::audioBonusText;
    return live;
}

// Child 1 holds the result, the milestone title and its coins.
void BuildResultText(SceneObject* panel) {
    // Has to be added before Texts, which is child 1 only if the panel was empty and this is child
    // 0.
    ui::Picture(ui::Element(panel, "Back", {0.5f, 0.5f}, {0, 0}, {480, 190}), {0, 0, 0, 0.5f})
        ->raycastTarget = false;
    SceneObject* lines = ui::Element(panel, "Texts", {0.5f, 0.5f}, {0, 0}, {480, 190});
    SceneObject* result = ui::Element(lines, "TextResult", {0.5f, 0.5f}, {0, 40}, {460, 80});
    ui::Text(result, "", 60, colors::kWhite, game::Modules::indexLanguage);
    auto* gradient = result->AddComponent<game::Gradient>();
    gradient->StartColor = {255, 255, 255, 255};
    ui::Text(ui::Element(lines, "TextTitle", {0.5f, 0.5f}, {0, -24}, {460, 44}), "", 26,
             colors::kGold, game::Modules::indexLanguage);
    ui::Text(ui::Element(lines, "TextBonus", {0.5f, 0.5f}, {0, -66}, {460, 40}), "", 28,
             colors::kGold, game::Modules::indexLanguage);
}

}  // namespace

void BuildRaceObjects(game::PageMainGame& page, SceneObject* mainCamera) {
    // The result text and the result model stay up once the race HUD is gone.
    SceneObject* canvas = ui::Canvas("CanvasRaceResult", 15);
    canvas->SetParent(game::Modules::containMainGame.Get(), false);
    for (SceneObject* moved : {page.panelTextEffectWinLose.Get(), page.parentResultOnline.Get()})
        if (moved) moved->SetParent(canvas, false);
    if (SceneObject* text = page.panelTextEffectWinLose.Get()) BuildResultText(text);

    SceneObject* holder = engine::World::CreateObject("NetworkManager");
    auto* manager = holder->AddComponent<game::NetworkMagnager>();
    manager->tranSyncServer = StreamTemplate("PreSyncServer");
    manager->tranSyncClient = StreamTemplate("PreSyncClient");
    manager->messageFindBox = page.findOpponentsBox;
    manager->messageNetworkBox = page.networkBox;
    manager->messageRoomBox = page.roomBox;
    manager->cameraRender = BuildRaceCamera(mainCamera);
    if (SceneObject* panel = page.panelViewEnemy.Get())
        manager->imageShowLive = BuildViewEnemyPanel(panel);
}

}  // namespace velmora::content
