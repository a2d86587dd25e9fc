/*
 * Builds one dialog layout for two rewards and connects it to the cooldown component that runs it.
 * The component is created on the root first, then its text, bar and picture fields are filled in
 * as the widgets are made, and both buttons call back into it. The flag `keys` picks the
 * component, the root's name, the icon, its tint and the total shown at first. The title,
 * explanation and status start empty, and the dialog is returned inactive.
 */
#include "content/scenes/free_reward_dialog.h"

#include "content/scenes/flow_widgets.h"
#include "content/scenes/ui_builder.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/progression/cooldown_key.h"
#include "game/progression/cooldown_skis.h"
#include "game/progression/dialog_back_key.h"
#include "game/state/modules.h"

namespace velmora::content {
namespace {

using engine::SceneObject;

constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kGold{1.0f, 0.80f, 0.15f, 1};

}  // namespace

SceneObject* BuildFreeRewardDialog(SceneObject* canvas, bool keys) {
    SceneObject* root = ui::FullScreen(canvas, keys ? "GetKeysBox" : "GetSkisBox");
    flow::Shade(root);
    SceneObject* frame = flow::Panel(root, "Box", {0.5f, 0.5f}, {0, 0}, {400, 430});
    // The two branches give pointers to different classes, for which the conditional operator
    // finds no common type. Casting one branch to the shared base lets the other convert to it,
    // and the rest of the function works through that base.
    game::CooldownReward* dialog =
        keys ? static_cast<game::CooldownReward*>(root->AddComponent<game::CooldownKey>())
             : root->AddComponent<game::CooldownSkis>();
    // The controller gets the root, not the inner frame, as its box, because the shade and the
    // animator belong to the root.
    dialog->messageBox = root;
    root->AddComponent<game::DialogBackKey>();
    const int language = game::Modules::indexLanguage;
    const glm::vec4 tint = keys ? glm::vec4(0.35f, 0.80f, 1.0f, 1) : flow::colors::kOrange;
    dialog->textTitle = ui::Text(ui::Element(frame, "TextTitle", {0.5f, 1}, {0, -42}, {350, 48}),
                                 "", 28, kGold, language);
    dialog->textInfo = ui::Text(ui::Element(frame, "TextInfo", {0.5f, 1}, {0, -104}, {350, 64}), "",
                                17, kWhite, language, true);
    SceneObject* count = ui::Element(frame, "Count", {0.5f, 1}, {0, -178}, {170, 56});
    ui::Picture(count, flow::colors::kDark)->raycastTarget = false;
    engine::Image* icon =
        ui::Picture(ui::Element(count, "Icon", {0, 0.5f}, {30, 0}, {44, 44}), tint);
    icon->sprite = flow::IconSprite(keys ? flow::Icon::key : flow::Icon::board);
    icon->raycastTarget = false;
    // The owned count starts from the current total so that the label isn't blank. It is a
    // snapshot taken while building; a later change of the total has to be written to this label.
    dialog->textNumMenu =
        ui::Text(ui::Element(count, "TextNumMenu", {0, 0.5f}, {110, 0}, {100, 44}),
                 std::to_string(keys ? game::Modules::totalKey : game::Modules::totalSkis), 28,
                 kWhite, language, false, engine::TextAnchor::MiddleLeft);
    SceneObject* track = ui::Element(frame, "Progress", {0.5f, 1}, {0, -246}, {320, 24});
    ui::Picture(track, {0, 0, 0, 0.45f});
    // The bar is stretched over the track and shown in part through fillAmount, so its rectangle
    // never needs resizing here. It runs from 0 to 1, where 0.25 would show 80 of the 320 units;
    // it starts at 0, an empty bar.
    dialog->runProgress = ui::Picture(ui::FullScreen(track, "RunProgress"), kGold);
    dialog->runProgress->fillMethod = engine::FillMethod::Horizontal;
    dialog->runProgress->fillAmount = 0;
    dialog->textStatus = ui::Text(ui::Element(frame, "TextStatus", {0.5f, 1}, {0, -290}, {350, 40}),
                                  "", 20, kWhite, language);
    // Watching is the free way to the reward: a play button.
    flow::Button(frame, "ButtonViewAdsClick", {0.5f, 0}, {0, 54}, {200, 64}, flow::colors::kGreen,
                 flow::Icon::play, "", [dialog] { dialog->ButtonViewAdsClick(); });
    // The callbacks capture the raw component pointer. The component sits on the root above these
    // buttons, so it has to stay there for as long as they can be pressed.
    flow::Button(frame, "ButtonCloseClick", {1, 1}, {-26, -26}, {44, 44}, flow::colors::kRed,
                 flow::Icon::close, "", [dialog] { dialog->ButtonCloseClick(); });
    // The animator goes on the root while it is still active, and the root is switched off last,
    // once all its parts are in place.
    flow::AnimateDialog(root);
    root->SetActive(false);
    return root;
}

}  // namespace velmora::content
