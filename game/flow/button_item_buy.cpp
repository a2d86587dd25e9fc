/*
 * A tap spends one unit of the stock chosen by codeItem, saves the total, refreshes the shown
 * count and messages the main character to use the item. During the guide, the headStart button
 * also completes a guide step before spending, while scoreBooster stays blocked. AddForeDown is
 * separate and pushes the neighbouring objects through their 2D bodies.
 */
#include "game/flow/button_item_buy.h"

#include "engine/core/scene_object.h"
#include "engine/physics2d/rigidbody2d.h"
#include "game/flow/language_label.h"
#include "game/localization/all_languages.h"
#include "game/state/modules.h"
#include "game/state/scene_messages.h"
#include "game/state/type_items.h"

namespace velmora::game {

void ButtonItemBuy::ShowCount(int count) {
    scene_messages::SetText(gameObject().FindChild("Number"), std::to_string(count));
    // Spending the last unit also sends the closing trigger to this button.
    if (count <= 0) scene_messages::SetTrigger(&gameObject(), "TriClose");
}

void ButtonItemBuy::ClickButton() {
    if (Modules::statusGame != StatusGame::play) return;
    engine::SceneObject* hero = Modules::mainCharacter.Get();
    if (codeItem == "headStart") {
        if (!Modules::allowUseHoverbike) return;
        if (Modules::gameGuide == "YES") {
            // At any other guide step the tap is ignored before anything is spent.
            if (Modules::stepGuide != 5) return;
            Modules::stepGuide = 6;
            if (engine::SceneObject* guide = Modules::panelGameGuide.Get()) {
                scene_messages::SetText(guide->FindChild("TextGuide"),
                                        language_label::Pick(AllLanguages::playBeginMove()));
                scene_messages::SetPictureShown(guide->FindChild("IconItemBuy"), false);
            }
            // Ends the guide, then control falls through to the spend below, so the same tap also
            // uses the item.
            Modules::gameGuide = "NO";
            Modules::SaveGameGuide();
            if (engine::SceneObject* camera = Modules::containMainGame.Get())
                if (engine::SceneObject* content = camera->FindChild("CamContent"))
                    for (size_t i = 0; i < content->childCount(); ++i)
                        content->GetChild(i)->SendMessage("ScheduleRemoveGuide");
        }
        // Checked before the decrement, so the total cannot drop below zero: a tap at 1 leaves 0
        // and ShowCount closes the button, and a further tap returns here.
        if (Modules::totalHeadStart < 1) return;
        --Modules::totalHeadStart;
        Modules::SaveHeadStart();
        ShowCount(Modules::totalHeadStart);
        if (hero) hero->SendMessage("RunFunctionItem", static_cast<int>(TypeItems::hoverbike));
    } else if (codeItem == "scoreBooster") {
        if (Modules::gameGuide == "YES" || Modules::totalScoreBooster < 1) return;
        --Modules::totalScoreBooster;
        Modules::SaveScoreBooster();
        ShowCount(Modules::totalScoreBooster);
        if (hero) hero->SendMessage("RunFunctionItem", static_cast<int>(TypeItems::scoreBooster));
    }
}

void ButtonItemBuy::AddForeDown() {
    engine::SceneObject* parent = gameObject().parent();
    if (!parent) return;
    for (size_t i = 0; i < parent->childCount(); ++i) {
        engine::SceneObject* other = parent->GetChild(i);
        // Leaves this button out of the push; children without a Rigidbody2D are passed over too.
        if (other == &gameObject()) continue;
        if (auto* body = other->GetComponent<engine::Rigidbody2D>()) body->AddForce({1, -7000});
    }
}

bool ButtonItemBuy::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "ClickButton") return ClickButton(), true;
    if (method == "AddForeDown") return AddForeDown(), true;
    // Names not handled here go on to the base class.
    return Component::CallMethod(method, arg);
}

}  // namespace velmora::game
