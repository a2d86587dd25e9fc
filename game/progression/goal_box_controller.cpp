/*
 * Drives a goal box between three states: nothing to show, an offer on show and an accepted goal.
 * A non-empty kind.use means accepted, while offerShown_ marks an offer waiting for the player.
 * StartShowMessage shows the accepted goal or starts GetValue, which fetches a record, stores it
 * in kind.offered and shows it; AcceptOffer then copies it into kind.use. Kind holds references,
 * so writing through a local Kind changes the goal's real state.
 */
#include "game/progression/goal_box_controller.h"

#include <memory>

#include "engine/core/scene_object.h"
#include "engine/platform/web_client.h"
#include "game/localization/all_languages.h"
#include "game/progression/language_text.h"
#include "game/state/modules.h"
#include "game/state/scene_messages.h"

namespace velmora::game {
namespace {

const std::string& TextOf(const LanguageTexts& texts) { return LanguageText::Of(texts); }

void SetLabel(const engine::Ref<engine::Label>& label, const std::string& text, bool fontA) {
    LanguageText::Set(label.Get(), text, fontA);
}

void Show(const engine::Ref<engine::Label>& label, bool shown) {
    if (engine::Label* l = label.Get()) l->gameObject().SetActive(shown);
}

}  // namespace

void GoalBoxController::StartShowMessage(bool updateLanguages) {
    if (updateLanguages) UpdateLanguage();
    // The box starts out empty, so no earlier content stays visible while a fetch runs.
    HandleFailLoad();
    const Kind kind = GoalKind();
    if (!kind.use.empty()) {
        // Once an accepted goal has been shown, automatic acceptance ends: if the player drops it,
        // the next offer waits for a click.
        kind.autoAccept = false;
        ShowRecord(kind.use, true);
        kind.reset();
        return;
    }
    // The flag keeps a reopened box from sending a second request while one is in flight.
    if (!fetching_) StartRoutine(GetValue());
}

void GoalBoxController::UpdateLanguage() {
    const Kind kind = GoalKind();
    SetLabel(textTitle, TextOf(kind.title()), true);
    SetLabel(textInfo, TextOf(kind.instruction()), false);
    SetLabel(textNote, TextOf(kind.note()), false);
    SetLabel(textNoContent, TextOf(kind.noOffer()), true);
    SetButton(!kind.use.empty());
}

void GoalBoxController::HandleFailLoad() {
    offerShown_ = false;
    SetButton(false);
    Show(textNoContent, true);
    if (parentContent) parentContent->SetActive(false);
}

void GoalBoxController::AcceptOffer() {
    const Kind kind = GoalKind();
    SetButton(true);
    // saveUse takes no argument, so the goal has to be in kind.use before it is called.
    kind.use = kind.offered;
    kind.saveUse();
    kind.reset();
    kind.autoAccept = false;
}

void GoalBoxController::ButtonApplyCancelClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    const Kind kind = GoalKind();
    // The goal's own state decides, not the caption's text in some language.
    if (!kind.use.empty()) {
        kind.use.clear();
        kind.saveUse();
        HandleFailLoad();
        // A request already in flight is enough: kind.use is now empty, so its reply can still
        // fill the box.
        if (!fetching_) StartRoutine(GetValue());
        return;
    }
    if (offerShown_) {
        AcceptOffer();
        return;
    }
    // With neither a goal nor an offer there is nothing to apply, and the button just closes the
    // dialog.
    ButtonCloseClick();
}

void GoalBoxController::ButtonCloseClick() {
    GoalKind().saveUse();
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    scene_messages::SetTrigger(messageBox.Get(), "TriClose");
}

engine::Routine GoalBoxController::GetValue() {
    fetching_ = true;
    const Kind kind = GoalKind();
    std::shared_ptr<engine::WebRequest> request =
        engine::WebClient::Shared().Post(kind.link, {{"table", kind.table}});
    float runTime = 0;
    while (!request->IsDone() && runTime < maxTime) {
        co_await engine::WaitForSeconds(requestTime);
        // This adds up the requested waits, not measured time: at the defaults, about 100 polls of
        // 0.1 seconds reach maxTime.
        runTime += requestTime;
    }
    co_await engine::WaitDone(request);
    fetching_ = false;
    const std::string& reply = request->Text();
    // An accepted goal is never replaced by a late reply.
    if (!kind.use.empty()) co_return;
    // The reply is checked before it is stored, so a rejected one leaves kind.offered unchanged
    // and empties the box.
    if (!request->Error().empty() || !kind.takes(reply)) {
        HandleFailLoad();
        co_return;
    }
    kind.offered = reply;
    ShowRecord(reply, false);
    if (kind.autoAccept) AcceptOffer();
}

void GoalBoxController::ShowRecord(const std::string& record, bool accepted) {
    // An accepted record is not an offer, so the next button click drops the goal instead of
    // accepting it again.
    offerShown_ = !accepted;
    Show(textNoContent, false);
    if (parentContent) parentContent->SetActive(true);
    SetValueContent(record);
    SetButton(accepted);
}

void GoalBoxController::SetButton(bool accepted) {
    SetLabel(textApplyCancel,
             TextOf(accepted ? AllLanguages::menuCancel() : AllLanguages::menuApply()), true);
    if (engine::Image* image = imageButApplyCancel.Get())
        image->color = accepted ? colorCancel : colorApply;
}

bool GoalBoxController::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "ButtonApplyCancelClick") return ButtonApplyCancelClick(), true;
    if (method == "ButtonCloseClick") return ButtonCloseClick(), true;
    if (method == "UpdateLanguage") return UpdateLanguage(), true;
    if (method == "StartShowMessage") return StartShowMessage(false), true;
    return Component::CallMethod(method, arg);
}

}  // namespace velmora::game
