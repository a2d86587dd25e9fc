#pragma once
// The settings box: language, music, game sounds, level of effects, sky
// effects, swipe sensitivity, the rival's source and the curved world. Every
// change is saved at once with the other settings.
#include <string>

#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "game/state/modules_types.h"

namespace velmora::game {

class MessageSetting : public engine::Component {
  public:
    LabelRef valueLanguage, valueVolumeBG, valueVolumeAT, valueReducedEffect, valueSkyEffect,
        valueCountryEnemy, valueCurvedWorld;
    ComponentRef<engine::Image> iconFlag;
    ComponentRef<engine::Slider> sliderSensitivity;
    ObjectRef listLanguages;
    ObjectRef curvedWorld;
    LabelRef textTitle, textLanguage, textBGMusic, textAGMusic, textLevelEffect, textSkyEffect,
        textSensitivity, textCompetitor, textCurvedWorld, textButtonPrivacyPolicy,
        textButtonQuitGame;
    // Where the privacy policy is read; the app points it at the game's server.
    std::string linkPrivacyPolicy = "http://127.0.0.1:8642/privacy.html";

    void StartShowMessage();
    void ButtonLanguageClick();
    void ButtonVolumeBGClick();
    void ButtonVolumeATClick();
    void ButtonReducedEffects();
    void SliderSensitivity();
    void ButtonCountryEnemy();
    void ButtonCurvedWorld();
    void ButtonCloseMessage();
    void ButtonPrivacyPolicy();
    void ButtonQuitGame();
    void OnEnable() override;
    void Update() override;
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

  private:
    void ShowValues();
    bool filling_ = false;  // the box moves its own slider: not a player's change
    uint64_t shownFrame_ = UINT64_MAX;
};

}  // namespace velmora::game
