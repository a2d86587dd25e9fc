/*
 * Builds the mission and challenge boxes, which share a frame and differ in what they offer. Each
 * builder puts its controller on `host`, lets Frame make the dialog under the canvas and fill the
 * controller's common fields, then adds its own widgets to the content strip that Frame returns.
 * Controller and dialog therefore live on different objects: GoalBoxDialog leads from the dialog
 * to the controller, and messageBox leads back.
 */
#include "content/scenes/goal_box.h"

#include <string>

#include "content/scenes/flow_widgets.h"
#include "content/scenes/ui_builder.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/progression/challenge_controller.h"
#include "game/progression/dialog_back_key.h"
#include "game/progression/goal_box_dialog.h"
#include "game/progression/missions_controller.h"
#include "game/state/modules.h"

namespace velmora::content {
namespace {

using engine::SceneObject;

constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kSoft{0.80f, 0.86f, 0.96f, 1};
constexpr glm::vec4 kGold{1.0f, 0.80f, 0.15f, 1};

// `y` is the distance of the line's centre below the top edge of the frame, given as a positive
// number and negated here. The title with y 42 and height 48 covers 18 to 66 units below the top.
engine::Label* Line(SceneObject* parent, const std::string& name, float y, float height, float size,
                    glm::vec4 color, bool body) {
    return ui::Text(ui::Element(parent, name, {0.5f, 1}, {0, -y}, {380, height}), "", size, color,
                    game::Modules::indexLanguage, body);
}

// The dialog and the parts both kinds share; the offer goes under
// box->parentContent. The dialog is the box's animated root.
SceneObject* Frame(SceneObject* canvas, const std::string& name, game::GoalBoxController& box,
                   SceneObject** dialogOut) {
    SceneObject* dialog = ui::FullScreen(canvas, name);
    flow::Shade(dialog);
    SceneObject* frame = flow::Panel(dialog, "Box", {0.5f, 0.5f}, {0, 0}, {420, 470});
    // The controller is on the host, so the dialog root needs this link to reach it. The address
    // is kept and the button callbacks below hold references as well, so the controller must
    // outlive the dialog.
    dialog->AddComponent<game::GoalBoxDialog>()->controller = &box;
    dialog->AddComponent<game::DialogBackKey>();
    box.messageBox = dialog;
    box.textTitle = Line(frame, "TextTitle", 42, 48, 30, kGold, false);
    box.textInfo = Line(frame, "TextInfo", 100, 56, 18, kWhite, true);
    box.textNote = Line(frame, "TextNote", 336, 56, 15, kSoft, true);
    // This line is centred at 218, the same height as the content strip below, so the two take the
    // same place and are meant as alternatives.
    box.textNoContent = Line(frame, "TextNoContent", 218, 60, 22, kSoft, false);
    SceneObject* content = ui::Element(frame, "ParentContent", {0.5f, 1}, {0, -218}, {380, 110});
    ui::Picture(content, {0.20f, 0.26f, 0.42f, 1});
    box.parentContent = content;
    // The button starts in the controller's own apply colour. Its background and caption are
    // handed to the controller so that it can change both later; the caption exists although the
    // text is empty, because a button without an icon is always given a label.
    flow::ButtonParts apply = flow::Button(
        frame, "ButtonApplyCancelClick", {0.5f, 0}, {0, 54}, {240, 62}, box.colorApply,
        flow::Icon::none, "", [&box] { box.ButtonApplyCancelClick(); }, 26);
    box.imageButApplyCancel = apply.background;
    box.textApplyCancel = apply.caption;
    flow::Button(frame, "ButtonCloseClick", {1, 1}, {-26, -26}, {44, 44}, flow::colors::kRed,
                 flow::Icon::close, "", [&box] { box.ButtonCloseClick(); });
    flow::AnimateDialog(dialog);
    dialog->SetActive(false);
    *dialogOut = dialog;
    // The caller needs both objects: the strip to put its offer in, and the dialog, passed out
    // through dialogOut, to return to the menu.
    return content;
}

}  // namespace

SceneObject* BuildMissionsBox(SceneObject* canvas, SceneObject* host) {
    auto* box = host->AddComponent<game::MissionsController>();
    SceneObject* dialog = nullptr;
    SceneObject* content = Frame(canvas, "MissionsBox", *box, &dialog);
    // The strip is split into two halves around its quarter points, 95 and 285 of 380 units. What
    // is required has its icon centred at 55 and its number at 135; the reward repeats this at 245
    // and 325.
    box->iconRequire =
        ui::Picture(ui::Element(content, "IconRequire", {0.25f, 0.5f}, {-40, 0}, {64, 64}), kWhite);
    box->numRequire = ui::Text(ui::Element(content, "NumRequire", {0.25f, 0.5f}, {40, 0}, {90, 50}),
                               "", 26, kWhite, 0, false, engine::TextAnchor::MiddleLeft);
    box->iconResult =
        ui::Picture(ui::Element(content, "IconResult", {0.75f, 0.5f}, {-40, 0}, {64, 64}), kGold);
    box->numResult = ui::Text(ui::Element(content, "NumResult", {0.75f, 0.5f}, {40, 0}, {90, 50}),
                              "", 26, kWhite, 0, false, engine::TextAnchor::MiddleLeft);
    return dialog;
}

SceneObject* BuildChallengeBox(SceneObject* canvas, SceneObject* host) {
    auto* box = host->AddComponent<game::ChallengeController>();
    SceneObject* dialog = nullptr;
    SceneObject* content = Frame(canvas, "ChallengeBox", *box, &dialog);
    // The challenge offer is a single text over the whole strip, so a long word has the full 380
    // units.
    box->textValueText = ui::Text(ui::FullScreen(content, "TextValueText"), "", 48, kGold, 0);
    return dialog;
}

}  // namespace velmora::content
