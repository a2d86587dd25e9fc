#include "content/scenes/goal_box.h"

#include <string>

#include "content/scenes/ui_builder.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/progression/challenge_controller.h"
#include "game/progression/missions_controller.h"
#include "game/state/modules.h"

namespace velmora::content {
namespace {

using engine::SceneObject;

constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kSoft{0.80f, 0.86f, 0.96f, 1};
constexpr glm::vec4 kGold{1.0f, 0.80f, 0.15f, 1};

engine::Label* Line(SceneObject* parent, const std::string& name, float y, float height, float size,
                    glm::vec4 color, bool body) {
    return ui::Text(ui::Element(parent, name, {0.5f, 1}, {0, -y}, {380, height}), "", size, color,
                    game::Modules::indexLanguage, body);
}

// The box's frame and the parts both kinds share; the offer goes under
// box->parentContent.
SceneObject* Frame(SceneObject* canvas, const std::string& name, game::GoalBoxController& box) {
    SceneObject* dim = ui::FullScreen(canvas, name);
    ui::Picture(dim, {0, 0, 0, 0.55f});
    SceneObject* frame = ui::Element(dim, "Box", {0.5f, 0.5f}, {0, 0}, {420, 460});
    ui::Picture(frame, {0.14f, 0.18f, 0.30f, 1});
    box.messageBox = frame;
    box.textTitle = Line(frame, "TextTitle", 40, 44, 30, kGold, false);
    box.textInfo = Line(frame, "TextInfo", 92, 50, 18, kWhite, true);
    box.textNote = Line(frame, "TextNote", 330, 56, 15, kSoft, true);
    box.textNoContent = Line(frame, "TextNoContent", 210, 60, 22, kSoft, false);
    SceneObject* content = ui::Element(frame, "ParentContent", {0.5f, 1}, {0, -210}, {380, 110});
    ui::Picture(content, {0.20f, 0.26f, 0.42f, 1});
    box.parentContent = content;
    SceneObject* apply =
        ui::Element(frame, "ButtonApplyCancelClick", {0.5f, 0}, {0, 50}, {240, 60});
    box.imageButApplyCancel = ui::Picture(apply, box.colorApply);
    apply->AddComponent<engine::Button>()->onClick.push_back(
        [&box] { box.ButtonApplyCancelClick(); });
    box.textApplyCancel =
        ui::Text(ui::FullScreen(apply, "Label"), "", 26, kWhite, game::Modules::indexLanguage);
    SceneObject* close = ui::Element(frame, "ButtonCloseClick", {1, 1}, {-26, -26}, {40, 40});
    ui::Picture(close, {0.75f, 0.25f, 0.25f, 1});
    close->AddComponent<engine::Button>()->onClick.push_back([&box] { box.ButtonCloseClick(); });
    ui::Text(ui::FullScreen(close, "Label"), "x", 24, kWhite, 0);
    return content;
}

}  // namespace

game::MissionsController* BuildMissionsBox(SceneObject* canvas) {
    SceneObject* holder = engine::World::CreateObject("MissionsController");
    auto* box = holder->AddComponent<game::MissionsController>();
    SceneObject* content = Frame(canvas, "MesMissionsBox", *box);
    box->iconRequire =
        ui::Picture(ui::Element(content, "IconRequire", {0.25f, 0.5f}, {-40, 0}, {64, 64}), kWhite);
    box->numRequire = ui::Text(ui::Element(content, "NumRequire", {0.25f, 0.5f}, {40, 0}, {90, 50}),
                               "", 26, kWhite, 0, false, engine::TextAnchor::MiddleLeft);
    box->iconResult =
        ui::Picture(ui::Element(content, "IconResult", {0.75f, 0.5f}, {-40, 0}, {64, 64}), kGold);
    box->numResult = ui::Text(ui::Element(content, "NumResult", {0.75f, 0.5f}, {40, 0}, {90, 50}),
                              "", 26, kWhite, 0, false, engine::TextAnchor::MiddleLeft);
    return box;
}

game::ChallengeController* BuildChallengeBox(SceneObject* canvas) {
    SceneObject* holder = engine::World::CreateObject("ChallengeController");
    auto* box = holder->AddComponent<game::ChallengeController>();
    SceneObject* content = Frame(canvas, "MesChallengeBox", *box);
    box->textValueText = ui::Text(ui::FullScreen(content, "TextValueText"), "", 48, kGold, 0);
    return box;
}

}  // namespace velmora::content
