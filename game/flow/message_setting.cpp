/*
 * The options are integers in Modules, and this box shows and edits them. StartShowMessage sets
 * the flag, the labels, the current values and the slider. A click on an option then moves it to
 * its next value, rewrites that one value label, saves the settings and plays the button sound.
 * The slider reports through SliderSensitivity, and filling_ tells a change made by the player
 * from one made while the box is being filled.
 */
#include "game/flow/message_setting.h"

#include "engine/core/math_util.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/ui/image.h"
#include "game/flow/dialog_box.h"
#include "game/flow/language_label.h"
#include "game/localization/all_languages.h"
#include "game/state/list_resources_game.h"
#include "game/state/modules.h"

namespace velmora::game {
namespace {

using L = AllLanguages;

// Exactly 1 reads as on; any other value reads as off.
const LanguageTexts& OnOff(int value) { return value == 1 ? L::menuOn() : L::menuOff(); }

// The number says how far effects are reduced, so the shown level runs against it: 2 is low, 1 is
// medium and anything else is high.
const LanguageTexts& EffectLevel(int value) {
    return value == 2 ? L::menuLow() : value == 1 ? L::menuMedium() : L::menuHigh();
}

const LanguageTexts& Competitor(int value) {
    return value == 1 ? L::menuCountry() : L::menuFriend();
}

void Click() { Modules::PlayAudioClipFree(Modules::audioButton, false); }

}  // namespace

// Update compares against this frame, so a back press in the frame the box appears does not close
// it.
void MessageSetting::OnEnable() { shownFrame_ = engine::Time::frameCount; }

void MessageSetting::StartShowMessage() {
    // A negative index turns into a huge size_t, so the single size test below rejects it as well
    // and the flag keeps its sprite.
    const auto index = static_cast<size_t>(Modules::indexLanguage);
    if (engine::SceneObject* holder = Modules::listResources.Get())
        if (const auto* resources = holder->GetComponent<ListResourcesGame>())
            if (iconFlag && index < resources->listIconLang.size())
                iconFlag->sprite = resources->listIconLang[index];
    language_label::Set(textTitle.Get(), L::menuSetting());
    language_label::Set(textLanguage.Get(), L::menuLanguage());
    language_label::Set(textBGMusic.Get(), L::menuBGMusic());
    language_label::Set(textAGMusic.Get(), L::menuActionSound());
    language_label::Set(textLevelEffect.Get(), L::menuLevelEffect());
    language_label::Set(textSkyEffect.Get(), L::menuSkyEffect());
    language_label::Set(textSensitivity.Get(), L::menuSensitivity());
    language_label::Set(textCompetitor.Get(), L::menuCompititor());
    language_label::Set(textCurvedWorld.Get(), L::menuCurvedWorld());
    language_label::Set(textButtonPrivacyPolicy.Get(), L::menuPrivacyPolicy());
    language_label::Set(textButtonQuitGame.Get(), L::menuQuitGame());
    ShowValues();
    if (engine::Slider* slider = sliderSensitivity.Get()) {
        // If SetValue triggers the slider's change handler, SliderSensitivity returns early, so
        // showing the stored value does not save it again.
        filling_ = true;
        // The setting is kept in hundredths: a stored 45 puts the slider at 0.45.
        slider->SetValue(static_cast<float>(Modules::valueSensitivity) / 100.0f);
        filling_ = false;
    }
}

void MessageSetting::ShowValues() {
    language_label::Set(valueLanguage.Get(), L::listLangShort());
    language_label::Set(valueVolumeBG.Get(), OnOff(Modules::volumeBackground));
    language_label::Set(valueVolumeAT.Get(), OnOff(Modules::volumeAction));
    language_label::Set(valueReducedEffect.Get(), EffectLevel(Modules::reducedEffect));
    language_label::Set(valueSkyEffect.Get(), OnOff(Modules::skyEffect));
    language_label::Set(valueCountryEnemy.Get(), Competitor(Modules::countryEnemy));
    language_label::Set(valueCurvedWorld.Get(), OnOff(Modules::curvedWorld));
}

void MessageSetting::ButtonLanguageClick() {
    Click();
    dialog_box::Open(listLanguages.Get());
    // Open merely shows the dialog; this message makes it build its rows.
    if (listLanguages) listLanguages->SendMessage("StartShowMessage");
}

void MessageSetting::ButtonVolumeBGClick() {
    // Any value other than 1 becomes 1, which matches OnOff showing such a value as off.
    Modules::volumeBackground = Modules::volumeBackground == 1 ? 0 : 1;
    language_label::Set(valueVolumeBG.Get(), OnOff(Modules::volumeBackground));
    // The loop is requested after volumeBackground has changed, and for both directions of the
    // switch. If an object on the way to MainCamera is missing, the request is skipped but the
    // setting is still saved.
    if (engine::SceneObject* main = Modules::containMainGame.Get())
        if (engine::SceneObject* content = main->FindChild("CamContent"))
            if (engine::SceneObject* camera = content->FindChild("MainCamera"))
                Modules::PlayAudioClipLoop(Modules::audioBackgrond, camera);
    Modules::SaveSettingValue();
    Click();
}

void MessageSetting::ButtonVolumeATClick() {
    Modules::volumeAction = Modules::volumeAction == 1 ? 0 : 1;
    language_label::Set(valueVolumeAT.Get(), OnOff(Modules::volumeAction));
    Modules::SaveSettingValue();
    Click();
}

void MessageSetting::ButtonReducedEffects() {
    // Cycles 2, 1, 0 and back to 2, so the label goes from low to medium to high and then to low
    // again. A value outside that range goes to 2.
    Modules::reducedEffect = Modules::reducedEffect == 2 ? 1 : Modules::reducedEffect == 1 ? 0 : 2;
    language_label::Set(valueReducedEffect.Get(), EffectLevel(Modules::reducedEffect));
    Modules::SaveSettingValue();
    Click();
}

void MessageSetting::SliderSensitivity() {
    engine::Slider* slider = sliderSensitivity.Get();
    if (!slider || filling_) return;
    // Rounds to the nearest whole hundredth: a slider at 0.456 stores 46.
    Modules::valueSensitivity = engine::RoundToInt(slider->value() * 100.0f);
    Modules::UpdateValueSensitivity();
    Modules::SaveSettingValue();
}

void MessageSetting::ButtonCountryEnemy() {
    // The test is against 0 here, so any other value goes back to 0 and the label shows the friend
    // text.
    Modules::countryEnemy = Modules::countryEnemy == 0 ? 1 : 0;
    language_label::Set(valueCountryEnemy.Get(), Competitor(Modules::countryEnemy));
    Modules::SaveSettingValue();
    Click();
}

void MessageSetting::ButtonCurvedWorld() {
    Modules::curvedWorld = Modules::curvedWorld == 1 ? 0 : 1;
    language_label::Set(valueCurvedWorld.Get(), OnOff(Modules::curvedWorld));
    // The switch also shows or hides the scene object held in curvedWorld, so the change is
    // applied at once as well as stored.
    dialog_box::Show(curvedWorld.Get(), Modules::curvedWorld == 1);
    Modules::SaveSettingValue();
    Click();
}

void MessageSetting::ButtonCloseMessage() {
    Click();
    // Nothing is saved on closing, because each option handler has already saved its own change.
    dialog_box::Close(&gameObject());
}

void MessageSetting::ButtonPrivacyPolicy() { engine::Device::OpenAddress(linkPrivacyPolicy); }

void MessageSetting::ButtonQuitGame() {
    Click();
    engine::Device::Quit();
}

void MessageSetting::Update() {
    if (engine::Input::backPressed() && engine::Time::frameCount != shownFrame_)
        ButtonCloseMessage();
}

bool MessageSetting::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "StartShowMessage") return StartShowMessage(), true;
    if (method == "ButtonLanguageClick") return ButtonLanguageClick(), true;
    if (method == "ButtonVolumeBGClick") return ButtonVolumeBGClick(), true;
    if (method == "ButtonVolumeATClick") return ButtonVolumeATClick(), true;
    if (method == "ButtonReducedEffects") return ButtonReducedEffects(), true;
    if (method == "SliderSensitivity") return SliderSensitivity(), true;
    if (method == "ButtonCountryEnemy") return ButtonCountryEnemy(), true;
    if (method == "ButtonCurvedWorld") return ButtonCurvedWorld(), true;
    if (method == "ButtonCloseMessage") return ButtonCloseMessage(), true;
    if (method == "ButtonPrivacyPolicy") return ButtonPrivacyPolicy(), true;
    if (method == "ButtonQuitGame") return ButtonQuitGame(), true;
    return Component::CallMethod(method, arg);
}

}  // namespace velmora::game
