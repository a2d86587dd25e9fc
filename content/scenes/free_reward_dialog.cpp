#include "content/scenes/free_reward_dialog.h"

#include "content/scenes/flow_widgets.h"
#include "content/scenes/ui_builder.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/progression/cooldown_key.h"
#include "game/progression/cooldown_skis.h"
#include "game/state/modules.h"

namespace velmora::content {
namespace {

using engine::SceneObject;

constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kGold{1.0f, 0.80f, 0.15f, 1};

}  // namespace

game::CooldownReward* BuildFreeRewardDialog(SceneObject* canvas, bool keys) {
    SceneObject* dim = ui::FullScreen(canvas, keys ? "getKeysBox" : "getSkisBox");
    ui::Picture(dim, {0, 0, 0, 0.55f});
    SceneObject* frame = ui::Element(dim, "Box", {0.5f, 0.5f}, {0, 0}, {400, 420});
    ui::Picture(frame, {0.14f, 0.18f, 0.30f, 1});
    // The component and the open/close animation sit on the dialog's root,
    // where the main page opens it and sends "ShowMessageBox".
    game::CooldownReward* dialog =
        keys ? static_cast<game::CooldownReward*>(dim->AddComponent<game::CooldownKey>())
             : dim->AddComponent<game::CooldownSkis>();
    dialog->messageBox = dim;
    flow::AnimateDialog(dim);
    const int language = game::Modules::indexLanguage;
    dialog->textTitle = ui::Text(ui::Element(frame, "TextTitle", {0.5f, 1}, {0, -40}, {360, 44}),
                                 "", 28, kGold, language);
    dialog->textInfo = ui::Text(ui::Element(frame, "TextInfo", {0.5f, 1}, {0, -100}, {360, 60}), "",
                                17, kWhite, language, true);
    SceneObject* count = ui::Element(frame, "Count", {0.5f, 1}, {0, -170}, {160, 50});
    ui::Picture(ui::Element(count, "Icon", {0, 0.5f}, {24, 0}, {34, 34}),
                keys ? glm::vec4(0.35f, 0.80f, 1.0f, 1) : glm::vec4(0.95f, 0.35f, 0.55f, 1));
    dialog->textNumMenu =
        ui::Text(ui::Element(count, "TextNumMenu", {0, 0.5f}, {100, 0}, {100, 44}),
                 std::to_string(keys ? game::Modules::totalKey : game::Modules::totalSkis), 28,
                 kWhite, language, false, engine::TextAnchor::MiddleLeft);
    SceneObject* track = ui::Element(frame, "Progress", {0.5f, 1}, {0, -240}, {320, 22});
    ui::Picture(track, {0, 0, 0, 0.45f});
    dialog->runProgress = ui::Picture(ui::FullScreen(track, "RunProgress"), kGold);
    dialog->runProgress->fillMethod = engine::FillMethod::Horizontal;
    dialog->runProgress->fillAmount = 0;
    dialog->textStatus = ui::Text(ui::Element(frame, "TextStatus", {0.5f, 1}, {0, -282}, {360, 40}),
                                  "", 20, kWhite, language);
    SceneObject* view = ui::Element(frame, "ButtonViewAdsClick", {0.5f, 0}, {0, 50}, {240, 60});
    ui::Picture(view, {0.20f, 0.66f, 0.32f, 1});
    view->AddComponent<engine::Button>()->onClick.push_back(
        [dialog] { dialog->ButtonViewAdsClick(); });
    ui::Text(ui::FullScreen(view, "Label"), ">", 30, kWhite, language);
    SceneObject* close = ui::Element(frame, "ButtonCloseClick", {1, 1}, {-26, -26}, {40, 40});
    ui::Picture(close, {0.75f, 0.25f, 0.25f, 1});
    close->AddComponent<engine::Button>()->onClick.push_back(
        [dialog] { dialog->ButtonCloseClick(); });
    ui::Text(ui::FullScreen(close, "Label"), "x", 24, kWhite, 0);
    return dialog;
}

}  // namespace velmora::content
