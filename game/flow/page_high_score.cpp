/*
 * Shows the score and a model of the selected character when CallStart arrives by name, then moves
 * the model a little each frame towards its resting point. A tap and the back key both go through
 * TapToContinue, which hands over to the next page. The model is held in myHero between calls, so
 * a later CallStart replaces it.
 */
#include "game/flow/page_high_score.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/effects/effect_up_score.h"
#include "game/flow/dialog_box.h"
#include "game/flow/hero_catalogue.h"
#include "game/flow/language_label.h"
#include "game/localization/all_languages.h"
#include "game/state/modules.h"

namespace velmora::game {

void PageHighScore::ChangeAllLanguage() {
    language_label::Set(textTitleHighScore.Get(), AllLanguages::otherNewHighScore());
    language_label::Set(textTapToContinue.Get(), AllLanguages::otherTapContinue());
}

void PageHighScore::CallStart() {
    ChangeAllLanguage();
    if (engine::SceneObject* label = textHighScore.object()) {
        if (auto* effect = label->GetComponent<EffectUpScore>())
            effect->StartEffect(Modules::totalScore);
        else
            textHighScore->text = std::to_string(static_cast<long long>(Modules::totalScore));
    }
    if (engine::SceneObject* old = myHero.Get()) {
        old->SendMessage("RemoveShadowFixed");
        engine::World::Destroy(old);
    }
    // Emptied before the template lookup, so a selection without a template leaves no handle to
    // the destroyed model.
    myHero = {};
    if (const Template* t = HeroTemplateFor(Modules::codeHeroUse)) {
        engine::SceneObject* hero = t->Instantiate(pointBeginHero, angleBeginHero);
        hero->SetParent(Modules::containHighScore.Get(), true);
        hero->SendMessage("SetupShowMenu", 1);
        hero->SendMessage("CallAniMenu", std::string("aniRunNormal"));
        myHero = hero;
    }
}

void PageHighScore::Update() {
    if (engine::SceneObject* hero = myHero.Get()) {
        const glm::vec3 p = hero->transform().position();
        const glm::vec3 d = pointShowHero - p;
        const float step = speedMove * engine::Time::deltaTime, length = glm::length(d);
        // The last step lands exactly on the target: with 0.05 left and a step of 3 * 0.02 = 0.06
        // the model is put on pointShowHero. The same test catches a length of zero before the
        // division.
        hero->transform().SetPosition(length <= step ? pointShowHero : p + d / length * step);
    }
    if (engine::Input::backPressed()) TapToContinue();
}

void PageHighScore::TapToContinue() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    MovePageOver();
}

void PageHighScore::MovePageOver() {
    engine::SceneObject* next = Modules::containAchievement.Get();
    if (Modules::totalMysteryBox >= 1) {
        Modules::nextPageOpenBox = "ShowAchievement";
        next = Modules::containOpenBox.Get();
    }
    // The next page is shown before its camera gets CallStart, so its start code runs on a page
    // that is already up.
    dialog_box::Show(next, true);
    dialog_box::Show(Modules::containHighScore.Get(), false);
    if (next)
        if (engine::SceneObject* camera = next->FindChild("MainCamera"))
            camera->SendMessage("CallStart");
}

bool PageHighScore::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "CallStart") return CallStart(), true;
    if (method == "TapToContinue") return TapToContinue(), true;
    if (method == "ChangeAllLanguage") return ChangeAllLanguage(), true;
    return Component::CallMethod(method, arg);
}

}  // namespace velmora::game
