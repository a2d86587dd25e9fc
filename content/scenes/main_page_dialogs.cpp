// The main page's dialogs: pause, the resume count-down, save-me, not enough
// keys, the first-run bonus, and the boxes the other parts build, gathered
// on one canvas.
#include <string>

#include "content/scenes/flow_pages.h"
#include "content/scenes/flow_widgets.h"
#include "content/scenes/free_reward_dialog.h"
#include "content/scenes/goal_box.h"
#include "content/scenes/race_dialogs.h"
#include "content/scenes/record_buttons.h"
#include "content/scenes/social_boxes.h"
#include "content/scenes/ui_builder.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/flow/message_bonus_first.h"
#include "game/flow/message_buy_keys.h"
#include "game/flow/message_pause_game.h"
#include "game/flow/message_save_me.h"
#include "game/flow/message_time_count.h"
#include "game/flow/page_main_game.h"
#include "game/flow/update_count_time.h"
#include "game/localization/all_languages.h"
#include "game/progression/cooldown_reward.h"

namespace velmora::content {
namespace {

using engine::SceneObject;
using flow::Icon;
namespace colors = flow::colors;

// Fills the box that flow::Dialog hands back through its last argument. The handlers have two
// owners: resume and home go to the pause component, settings goes straight to the page. The
// count-down has to exist already, since its pointer is stored here as it is.
SceneObject* BuildPause(SceneObject* main, SceneObject* canvas, game::PageMainGame& page,
                        SceneObject* countDown) {
    SceneObject* box = nullptr;
    SceneObject* dialog = flow::Dialog(canvas, "MesPauseGame", {380, 440}, &box);
    auto* pause = dialog->AddComponent<game::MessagePauseGame>();
    pause->countTimeResume = countDown;
    game::PageMainGame* p = &page;
    auto* icon =
        ui::Picture(ui::Element(box, "IconPause", {0.5f, 1}, {0, -56}, {72, 72}), colors::kGold);
    icon->sprite = flow::IconSprite(Icon::pause);
    icon->raycastTarget = false;
    flow::Button(box, "ButtonCloseClick", {0.5f, 0.5f}, {0, 10}, {260, 64}, colors::kGreen,
                 Icon::play, "", [pause] { pause->ButtonCloseClick(); });
    // The caption labels are kept so their text can be set after the build. They start as a single
    // space, while the play button above passes an empty string and keeps no caption.
    pause->textGoHome = flow::Button(
                            box, "ButtonHomeClick", {0.5f, 0.5f}, {0, -68}, {260, 56}, colors::kRed,
                            Icon::home, " ", [pause] { pause->ButtonHomeClick(); }, 22)
                            .caption;
    pause->textSetting = flow::Button(
                             box, "ButtonSettingClick", {0.5f, 0.5f}, {0, -132}, {260, 52},
                             colors::kBlue, Icon::gear, " ", [p] { p->ButtonSettingClick(); }, 20)
                             .caption;
    flow::ButtonParts share =
        BuildShareVideoButton(main, box, {0.5f, 0.5f}, {0, -192}, {260, 52}, " ", 20);
    // The object is kept as well as its caption, so the whole button can be shown or hidden apart
    // from the wording on it.
    pause->butShareVideo = share.object;
    pause->textButUpVideo = share.caption;
    return dialog;
}

// Only describes the number. The function inside runs on a new root each time the template is
// used, so it captures nothing from this call.
engine::ObjectTemplate CountNumberTemplate() {
    return engine::ObjectTemplate("EffectTimeShow", [](SceneObject& root) {
        root.AddComponent<engine::RectTransform>()->sizeDelta = {160, 160};
        auto* count = root.AddComponent<game::UpdateCountTime>();
        count->myText = ui::Text(&root, "3", 120, colors::kGold, 0);
        // One beat a second of real time: the number swells and settles,
        // then counts.
        static std::weak_ptr<const engine::AnimatorController> shared;
        // The weak pointer lets the numbers share one controller without keeping it alive by
        // itself. lock() gives null on the first run and again once the last owner is gone, and
        // then the clip is built anew. The local shared pointer holds it until the animator has
        // been given it.
        auto controller = shared.lock();
        if (!controller) {
            auto beat = std::make_shared<engine::AnimationClip>("CountBeat");
            // The scale falls from 1.4 to 1 in the first quarter second, and the key at 1 second
            // holds it there until the event that ends the beat. The event name is plain text, so
            // the compiler will not notice if the handler is renamed.
            beat->AddScaleKey("", 0, glm::vec3(1.4f));
            beat->AddScaleKey("", 0.25f, glm::vec3(1));
            beat->AddScaleKey("", 1, glm::vec3(1));
            beat->AddEvent(1, "UpdateValueCount");
            auto built = std::make_shared<engine::AnimatorController>("CountDown");
            built->AddState("Beat", beat, true);
            controller = built;
            shared = built;
        }
        auto* animator = root.AddComponent<engine::Animator>();
        // On scaled time the count would stand still whenever the game's own time is stopped.
        animator->updateMode = engine::AnimationUpdateMode::UnscaledTime;
        animator->SetController(controller);
    });
}

// Returned rather than stored here, because two places take the same object: the page's field and
// the pause dialog's resume step.
SceneObject* BuildCountDown(SceneObject* canvas) {
    SceneObject* dialog = ui::FullScreen(canvas, "MesCountTime");
    auto* count = dialog->AddComponent<game::MessageTimeCount>();
    // The number stands in the box's lower part, its glyph clear of the edge.
    count->pointShow = {0, 10, 0};
    // The panel is 260 high and centred at 40, so it spans -90 to 170. The caption at 110 takes
    // the upper part; the 160 high number centred at 10 spans -70 to 90 and ends 20 above the
    // lower edge.
    flow::Panel(dialog, "Back", {0.5f, 0.5f}, {0, 40}, {300, 260}, colors::kDark, colors::kGold);
    count->textStartIn = flow::Caption(dialog, "TextStartIn", {0.5f, 0.5f}, {0, 110}, {400, 60}, "",
                                       36, colors::kWhite);
    count->effectTimeShow = CountNumberTemplate();
    dialog->SetActive(false);
    return dialog;
}

// The shade here has a click handler of its own, so the dialog is put together from parts instead
// of by flow::Dialog. That is why this builder also animates, hides and stores it at the end.
SceneObject* BuildSaveMe(SceneObject* main, SceneObject* canvas, game::PageMainGame& page) {
    SceneObject* dialog = ui::FullScreen(canvas, "MesSaveMeBox");
    auto* saveMe = dialog->AddComponent<game::MessageSaveMe>();
    // A tap anywhere outside the box declines.
    SceneObject* outside = flow::Shade(dialog, "PanelOutsideClick");
    // The shade is created before the box, so the box lies over it and its buttons get their
    // presses first. Created after the box, it would take those presses and decline the offer.
    outside->AddComponent<engine::Button>()->onClick.push_back(
        [saveMe] { saveMe->PanelOutsideClick(); });
    SceneObject* box = flow::Panel(dialog, "Box", {0.5f, 0.5f}, {0, 0}, {340, 330});
    saveMe->textSaveMe =
        flow::Caption(box, "TextSaveMe", {0.5f, 1}, {0, -40}, {320, 56}, "", 36, colors::kGold);
    // The window: a ring that empties as the offer runs out.
    SceneObject* ring = ui::Element(box, "Cooldown", {0.5f, 0.5f}, {0, 10}, {140, 140});
    // Two discs of the same 140 units lie on each other, this dark one below and the green one as
    // its child, so the dark one shows wherever the green one has emptied.
    auto* ringBack = ui::Picture(ring, {0.2f, 0.22f, 0.3f, 1});
    ringBack->sprite = flow::IconSprite(Icon::disc);
    ringBack->raycastTarget = false;
    auto* fill = ui::Picture(ui::Element(ring, "IconCooldown", {0.5f, 0.5f}, {0, 0}, {140, 140}),
                             colors::kGreen);
    fill->sprite = flow::IconSprite(Icon::disc);
    fill->fillMethod = engine::FillMethod::Radial360;
    fill->raycastTarget = false;
    // The component gets the object, not the image, so the radial picture has to stay on this very
    // object to be found from it.
    saveMe->iconCooldown = &fill->gameObject();
    flow::ButtonParts pay = flow::Button(
        box, "ButtonSaveMeClick", {0.5f, 0}, {0, 76}, {220, 70}, colors::kBlue, Icon::key, "1",
        [saveMe] { saveMe->ButtonSaveMeClick(); }, 32);
    saveMe->textKey = pay.caption;
    SceneObject* owned = ui::Element(box, "KeysOwned", {0.5f, 0}, {16, 24}, {140, 30});
    auto* ownedIcon =
        ui::Picture(ui::Element(owned, "Icon", {0, 0.5f}, {-10, 0}, {28, 28}), colors::kGold);
    ownedIcon->sprite = flow::IconSprite(Icon::key);
    ownedIcon->raycastTarget = false;
    saveMe->totalTextKey = ui::Text(owned, "0", 20, colors::kWhite, 0);
    // Below the box, over the shade: sharing does not decline the offer.
    flow::ButtonParts share =
        BuildShareVideoButton(main, box, {0.5f, 0}, {0, -40}, {240, 52}, " ", 20);
    // The button is 52 high and centred 40 below the box's lower edge, so it covers 14 to 66 below
    // that edge. As a child of the box it still moves with it.
    saveMe->butShareVideo = share.object;
    saveMe->textButUpVideo = share.caption;
    flow::AnimateDialog(dialog);
    dialog->SetActive(false);
    page.mesSaveMeBox = dialog;
    return dialog;
}

// The component only answers the two buttons. The labels are handed to the page, so their text is
// reached through the page and not through the dialog's component.
SceneObject* BuildNotEnoughKeys(SceneObject* canvas, game::PageMainGame& page) {
    SceneObject* box = nullptr;
    SceneObject* dialog = flow::Dialog(canvas, "MesNotEnoughKey", {380, 300}, &box);
    auto* keys = dialog->AddComponent<game::MessageBuyKeys>();
    auto* icon =
        ui::Picture(ui::Element(box, "IconKey", {0.5f, 1}, {0, -56}, {72, 72}), colors::kGold);
    icon->sprite = flow::IconSprite(Icon::key);
    icon->raycastTarget = false;
    page.textNeedKeys = flow::Caption(box, "TextNeedKeys", {0.5f, 0.5f}, {0, 26}, {340, 44}, "", 26,
                                      colors::kWhite);
    SceneObject* owned = ui::Element(box, "KeysOwned", {0.5f, 0.5f}, {0, -18}, {200, 36});
    page.textTotalKeySave = ui::Text(owned, "0", 24, colors::kGold, 0);
    page.textButApply =
        flow::Button(box, "ButtonApply", {0.5f, 0}, {-88, 50}, {160, 58}, colors::kGreen,
                     Icon::none, "", [keys] { keys->ButtonApply(); })
            .caption;
    // With centres at -88 and 88 and a width of 160, the two buttons span -168 to -8 and 8 to 168.
    // That leaves 16 between them and 22 to each side of the 380 wide box.
    page.textButCancel =
        flow::Button(box, "ButtonCancel", {0.5f, 0}, {88, 50}, {160, 58}, colors::kRed, Icon::none,
                     "", [keys] { keys->ButtonCancel(); })
            .caption;
    page.mesNotEnoughKey = dialog;
    return dialog;
}

// Split like the keys dialog: the component closes the box, and the page holds the title, content
// and button labels, which are empty until their text is set.
SceneObject* BuildBonusFirst(SceneObject* canvas, game::PageMainGame& page) {
    SceneObject* box = nullptr;
    SceneObject* dialog = flow::Dialog(canvas, "BonusFirstBox", {400, 400}, &box);
    auto* bonus = dialog->AddComponent<game::MessageBonusFirst>();
    page.textTitleBonusFirst =
        flow::Caption(box, "TextTitle", {0.5f, 1}, {0, -44}, {370, 60}, "", 34, colors::kGold);
    auto* coin =
        ui::Picture(ui::Element(box, "IconCoin", {0.5f, 0.5f}, {-50, 60}, {72, 72}), colors::kGold);
    coin->sprite = flow::IconSprite(Icon::coin);
    coin->raycastTarget = false;
    auto* board = ui::Picture(ui::Element(box, "IconBoard", {0.5f, 0.5f}, {50, 60}, {72, 72}),
                              colors::kOrange);
    board->sprite = flow::IconSprite(Icon::board);
    board->raycastTarget = false;
    page.textContentBonusFirst = flow::Caption(box, "TextContent", {0.5f, 0.5f}, {0, -30},
                                               {360, 110}, "", 22, colors::kWhite, true);
    page.textButtonBonusFirst =
        flow::Button(box, "ButtonCloseBox", {0.5f, 0}, {0, 54}, {220, 64}, colors::kGreen,
                     Icon::none, "", [bonus] { bonus->ButtonCloseBox(); })
            .caption;
    page.bonusFirstBox = dialog;
    return dialog;
}

}  // namespace

void BuildMainPageDialogs(SceneObject* main, game::PageMainGame& page) {
    // Order 20 puts the dialogs over the menu and HUD, whose canvas is made with 10.
    SceneObject* canvas = ui::Canvas("CanvasMainDialogs", 20);
    canvas->SetParent(main, false);
    // Built first because the pause dialog stores a pointer to it.
    SceneObject* countDown = BuildCountDown(canvas);
    page.mesCountTime = countDown;
    page.mesPauseGame = BuildPause(main, canvas, page, countDown);
    BuildSaveMe(main, canvas, page);
    BuildNotEnoughKeys(canvas, page);
    BuildBonusFirst(canvas, page);
    // One builder makes both reward dialogs; the flag picks skis when false and keys when true.
    page.getSkisBox = BuildFreeRewardDialog(canvas, false);
    page.getKeysBox = BuildFreeRewardDialog(canvas, true);
    page.missionsBox = BuildMissionsBox(canvas, &page.gameObject());
    page.challengeBox = BuildChallengeBox(canvas, &page.gameObject());
    page.rateBox = BuildRateBox(canvas);
    page.shareFBBox = BuildShareBox(canvas);
    page.inviteFBBox = BuildInviteBox(canvas);
    BuildRaceDialogs(canvas, page);
    // Built last, so it lies over its siblings on this canvas, among them the pause dialog whose
    // settings button opens it.
    page.mesSetting = BuildSettingsBox(canvas, page);
}

}  // namespace velmora::content
