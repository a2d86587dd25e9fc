// The settings box (eight settings, privacy policy, quit) and the language
// list it opens.
#include <string>

#include "content/scenes/flow_pages.h"
#include "content/scenes/flow_widgets.h"
#include "content/scenes/ui_builder.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/slider.h"
#include "game/flow/button_language.h"
#include "game/flow/message_list_language.h"
#include "game/flow/message_setting.h"
#include "game/flow/page_main_game.h"
#include "game/state/modules.h"

namespace velmora::content {
namespace {

using engine::SceneObject;
using flow::Icon;
namespace colors = flow::colors;

// Row 0 is centred at y 230 and each later row 54 lower, so row 6 is at 230 - 324 = -94. Captions
// are 50 high, which leaves 4 between them.
constexpr float kRowHeight = 54;

// A row: its caption on the left, its value button on the right.
void Row(SceneObject* box, const std::string& name, int index, game::LabelRef& caption,
         game::LabelRef* value, std::function<void()> onClick) {
    const float y = 230 - kRowHeight * static_cast<float>(index);
    caption = ui::Text(ui::Element(box, "Caption" + name, {0.5f, 0.5f}, {-90, y}, {220, 50}), "",
                       19, colors::kWhite, game::Modules::indexLanguage, false,
                       engine::TextAnchor::MiddleLeft);
    // A null value asks for a caption alone; the handler is then dropped.
    if (!value) return;
    flow::ButtonParts button = flow::Button(box, name, {0.5f, 0.5f}, {120, y}, {150, 44},
                                            colors::kBlue, Icon::none, "", std::move(onClick), 19);
    *value = button.caption;
}

// The list goes on the canvas beside the settings box, not inside it, so either can be shown while
// the other is hidden. It comes back switched off, holding a pointer to the settings box.
SceneObject* BuildLanguageList(SceneObject* canvas, SceneObject* settingBox) {
    SceneObject* dialog = ui::FullScreen(canvas, "ListLanguageBox");
    flow::Shade(dialog);
    SceneObject* box = flow::Panel(dialog, "Box", {0.5f, 0.5f}, {0, 0}, {400, 700});
    auto* list = dialog->AddComponent<game::MessageListLanguage>();
    list->settingBox = settingBox;
    list->textTitle =
        flow::Caption(box, "TextTitle", {0.5f, 1}, {0, -40}, {360, 50}, "", 30, colors::kGold);
    SceneObject* content = ui::Element(box, "Content", {0.5f, 0.5f}, {0, -30}, {360, 600});
    auto* layout = content->AddComponent<engine::LayoutGroup>();
    layout->spacing = 4;
    // Captures nothing, so the template can still build rows after this function has returned. A
    // row comes out with a white picture and an empty name, ready to be filled in.
    auto makeRow = [](SceneObject& row) {
        row.AddComponent<engine::RectTransform>()->sizeDelta = {340, 50};
        ui::Picture(&row, colors::kBlue);
        row.AddComponent<engine::Button>();
        row.AddComponent<game::ButtonLanguage>();
        ui::Picture(ui::Element(&row, "Avatar", {0, 0.5f}, {30, 0}, {40, 30}), colors::kWhite)
            ->raycastTarget = false;
        ui::Text(ui::Element(&row, "Name", {0.5f, 0.5f}, {20, 0}, {270, 46}), "", 22,
                 colors::kWhite, 0);
    };
    list->rowTemplate = engine::ObjectTemplate("Item", makeRow);
    // Puts one row in the list from the start; the template stays on the component.
    list->rowTemplate.Build(content);
    list->contentList = content;
    flow::Button(box, "CloseListLanguage", {1, 1}, {-26, -26}, {44, 44}, colors::kRed, Icon::close,
                 "", [list] { list->CloseListLanguage(); });
    flow::AnimateDialog(dialog);
    dialog->SetActive(false);
    return dialog;
}

}  // namespace

// Builds the settings dialog first and the language list last, because the list needs the dialog's
// pointer and the dialog's component then gets the list's. The dialog is returned switched off.
SceneObject* BuildSettingsBox(SceneObject* canvas, game::PageMainGame& page) {
    SceneObject* dialog = ui::FullScreen(canvas, "MesSetting");
    flow::Shade(dialog);
    SceneObject* box = flow::Panel(dialog, "Box", {0.5f, 0.5f}, {0, 0}, {440, 690});
    auto* setting = dialog->AddComponent<game::MessageSetting>();
    setting->textTitle =
        flow::Caption(box, "TextTitle", {0.5f, 1}, {0, -36}, {360, 50}, "", 34, colors::kGold);
    flow::Button(box, "ButtonCloseMessage", {1, 1}, {-28, -28}, {48, 48}, colors::kRed, Icon::close,
                 "", [setting] { setting->ButtonCloseMessage(); });

    auto* s = setting;
    Row(box, "ButtonLanguageClick", 0, setting->textLanguage, &setting->valueLanguage,
        [s] { s->ButtonLanguageClick(); });
    // Shares row 0's height, y 230, and has to move with it. It covers x 0 to 40, just left of the
    // value button, which begins at 120 - 75 = 45.
    auto* flag = ui::Picture(ui::Element(box, "IconFlag", {0.5f, 0.5f}, {20, 230}, {40, 30}),
                             colors::kWhite);
    flag->raycastTarget = false;
    setting->iconFlag = flag;
    Row(box, "ButtonVolumeBGClick", 1, setting->textBGMusic, &setting->valueVolumeBG,
        [s] { s->ButtonVolumeBGClick(); });
    Row(box, "ButtonVolumeATClick", 2, setting->textAGMusic, &setting->valueVolumeAT,
        [s] { s->ButtonVolumeATClick(); });
    Row(box, "ButtonReducedEffects", 3, setting->textLevelEffect, &setting->valueReducedEffect,
        [s] { s->ButtonReducedEffects(); });
    // The sky row shows its value; nothing in the game changes it.
    Row(box, "SkyEffect", 4, setting->textSkyEffect, nullptr, nullptr);
    // Stands where row 4's button would be: x 120 and y 230 - 216 = 14.
    setting->valueSkyEffect = ui::Text(
        ui::Element(box, "ValueSkyEffect", {0.5f, 0.5f}, {120, 230 - 4 * kRowHeight}, {150, 44}),
        "", 19, colors::kGold, 0);
    Row(box, "ButtonCountryEnemy", 5, setting->textCompetitor, &setting->valueCountryEnemy,
        [s] { s->ButtonCountryEnemy(); });
    Row(box, "ButtonCurvedWorld", 6, setting->textCurvedWorld, &setting->valueCurvedWorld,
        [s] { s->ButtonCurvedWorld(); });

    // Sensitivity: a slider from 0 to 1.
    const float sliderY = 230 - 7 * kRowHeight - 10;
    // Placed as an eighth row, 10 lower than the spacing gives: sliderY is 230 - 378 - 10 = -158,
    // so the caption is centred at -128 and the track at -176.
    setting->textSensitivity =
        ui::Text(ui::Element(box, "CaptionSensitivity", {0.5f, 0.5f}, {0, sliderY + 30}, {380, 30}),
                 "", 19, colors::kWhite, game::Modules::indexLanguage);
    SceneObject* track =
        ui::Element(box, "SliderSensitivity", {0.5f, 0.5f}, {0, sliderY - 18}, {340, 26});
    ui::Picture(track, {0.2f, 0.22f, 0.3f, 1});
    // Width 0 at first, with the pivot moved to the left edge so that it widens to the right only;
    // from a centred pivot it would spread both ways.
    SceneObject* fillArea = ui::Element(track, "Fill", {0, 0.5f}, {0, 0}, {0, 26});
    fillArea->GetComponent<engine::RectTransform>()->pivot = {0, 0.5f};
    ui::Picture(fillArea, colors::kGreen)->raycastTarget = false;
    SceneObject* handle = ui::Element(track, "Handle", {0, 0.5f}, {0, 0}, {30, 38});
    // Handle and fill let presses through to the track, which carries the slider.
    ui::Picture(handle, colors::kGold)->raycastTarget = false;
    auto* slider = track->AddComponent<engine::Slider>();
    slider->fillRect = fillArea->GetComponent<engine::RectTransform>();
    slider->handleRect = handle->GetComponent<engine::RectTransform>();
    // The new value is ignored here; the component can read it from sliderSensitivity, set just
    // below.
    slider->onValueChanged.push_back([s](float) { s->SliderSensitivity(); });
    setting->sliderSensitivity = slider;

    // Wide enough for the longest caption on one line (Japanese).
    setting->textButtonPrivacyPolicy =
        flow::Button(
            box, "ButtonPrivacyPolicy", {0.5f, 0}, {-106, 48}, {204, 56}, colors::kBlue, Icon::none,
            "", [s] { s->ButtonPrivacyPolicy(); }, 18)
            .caption;
    // The two buttons are 204 wide and centred 106 either side of the middle, so 8 lies between
    // them and their outer edges, at 208, stay inside the box's 220.
    setting->textButtonQuitGame =
        flow::Button(
            box, "ButtonQuitGame", {0.5f, 0}, {106, 48}, {204, 56}, colors::kRed, Icon::none, "",
            [s] { s->ButtonQuitGame(); }, 18)
            .caption;
    flow::AnimateDialog(dialog);
    dialog->SetActive(false);

    SceneObject* languages = BuildLanguageList(canvas, dialog);
    // Both the settings component and the main page keep the list.
    setting->listLanguages = languages;
    page.listLanguageBox = languages;
    return dialog;
}

}  // namespace velmora::content
