/*
 * Runs the invitation box from opening to closing. Opening shows the player's own id, clears what
 * an earlier opening left and asks the graph for received requests; the reply fills requestIds,
 * which the accept button later posts back one at a time. The invite button sends one app request
 * for all typed codes and closes the box straight away, so the reply pays the coins through a
 * static method that needs no box.
 */
#include "game/online/message_invite_fb.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/label.h"
#include "game/localization/all_languages.h"
#include "game/online/board_reply.h"
#include "game/online/facebook_controller.h"
#include "game/state/modules.h"
#include "game/state/row_direction.h"

namespace velmora::game {

const LanguageTexts& MessageInviteFB::TitleTexts() const { return AllLanguages::menuInvite(); }
const LanguageTexts& MessageInviteFB::NoteTexts() const { return AllLanguages::menuNoteInvite(); }
const LanguageTexts& MessageInviteFB::ButtonTexts() const {
    return AllLanguages::menuButtonInvite();
}

// Only a comma or a blank ends a code; other characters are skipped without splitting it, so
// "12-3, 45" gives "123" and "45". Repeated codes are kept.
std::vector<std::string> MessageInviteFB::FriendCodes(std::string_view text) {
    std::vector<std::string> codes;
    std::string code;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            code += c;
        } else if (c == ',' || c == ' ') {
            if (!code.empty()) codes.push_back(std::move(code));
            // A moved-from string has no guaranteed content, so it is cleared before the next code
            // is gathered.
            code.clear();
        }
    }
    // The last code usually has no separator after it and is added here.
    if (!code.empty()) codes.push_back(std::move(code));
    // The graph takes at most 100 recipients at once.
    if (codes.size() > 100) codes.resize(100);
    return codes;
}

void MessageInviteFB::OnEnable() {
    if (engine::Label* mine = textMyCode.Get()) {
        mine->richText = false;
        mine->text = engine::SocialNetwork::UserId();
    }
    if (engine::InputField* input = inputFriendCodes.Get()) input->Focus();
    // Cleared before the log-in check, so a logged-out player doesn't see the requests of an
    // earlier opening.
    requestIds.clear();
    if (engine::Label* list = textRequests.Get()) list->text.clear();
    if (engine::SceneObject* panel = panelRequests.Get()) panel->SetActive(false);
    if (!engine::SocialNetwork::IsLoggedIn()) return;
    // The reply may come after the box is destroyed; the reference is tested before the captured
    // this is used.
    engine::Ref<engine::Component> self = this;
    engine::SocialNetwork::Graph("/me/apprequests", engine::GraphMethod::get, {},
                                 [this, self](const engine::GraphResult& r) {
                                     if (self.Get()) ShowRequests(r);
                                 });
}

void MessageInviteFB::ShowRequests(const engine::GraphResult& result) {
    // Each reply replaces the list. After an error or a reply without a "data" array it stays
    // empty, which also hides the panel below.
    requestIds.clear();
    std::string senders;
    // Arabic lists take its own comma.
    const char* separator = row_direction::RightToLeft(Modules::indexLanguage) ? "، " : ", ";
    const auto& reply = result.parsed;
    // A reply that is not an object is treated like one lacking the key, since both leave data at
    // end().
    const auto data = reply.is_object() ? reply.find("data") : reply.end();
    if (result.error.empty() && data != reply.end() && data->is_array())
        for (const nlohmann::json& request : *data) {
            if (!request.is_object() || !request.contains("id") || !request["id"].is_string())
                continue;
            // Stops at 100 requests, which also bounds the number of accept calls one click can
            // send.
            if (requestIds.size() == 100) break;
            requestIds.push_back(request["id"].get<std::string>());
            const nlohmann::json from = request.value("from", nlohmann::json::object());
            // A request whose sender has no usable name is left out of the text, but its id is
            // already listed, so it is still accepted with the others.
            const std::string name =
                from.is_object() && from.contains("name") && from["name"].is_string()
                    ? BoardReply::PlainName(from["name"].get<std::string>())
                    : std::string();
            // The separator goes in front of every name but the first: "Ana" and then "Ben" become
            // "Ana, Ben".
            if (!name.empty()) senders += (senders.empty() ? "" : separator) + name;
        }
    if (engine::Label* list = textRequests.Get()) {
        list->richText = false;  // names from other players
        list->text = senders;
    }
    // Depends on the ids, not the names, so the panel also appears when no sender could be named.
    if (engine::SceneObject* panel = panelRequests.Get()) panel->SetActive(!requestIds.empty());
}

void MessageInviteFB::ButtonAcceptClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    // Each request is posted on its own and a failure is only logged. The callback captures
    // nothing, so it can run after the box is gone.
    for (const std::string& id : requestIds)
        engine::SocialNetwork::Graph("/apprequests/" + id + "/accept", engine::GraphMethod::post,
                                     {}, [](const engine::GraphResult& r) {
                                         if (!r.error.empty())
                                             engine::log::Info("FB accept error: {}", r.error);
                                     });
    requestIds.clear();
    if (engine::Label* list = textRequests.Get()) list->text.clear();
    if (engine::SceneObject* panel = panelRequests.Get()) panel->SetActive(false);
}

void MessageInviteFB::ButtonInviteClick() {
    // A negative index falls back to the first language; one past the end of the texts sends an
    // empty message.
    const auto language = static_cast<size_t>(std::max(0, Modules::indexLanguage));
    const LanguageTexts& message = AllLanguages::menuMessageInvite();
    // The typed codes are read while the request is being built, before ButtonCloseClick closes
    // the box.
    engine::InputField* input = inputFriendCodes.Get();
    // Paid even when the box is gone by the reply: the friends got it.
    engine::SocialNetwork::AppRequest(
        language < message.size() ? message[language] : std::string(),
        FriendCodes(input ? input->text() : std::string()),
        [](const engine::GraphResult& result) { FacebookController::RewardInviteFB(result); });
    ButtonCloseClick();
}

void MessageInviteFB::RewardInviteFB(const engine::GraphResult& result) {
    FacebookController::RewardInviteFB(result);
}

bool MessageInviteFB::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "ButtonInviteClick") return ButtonInviteClick(), true;
    if (method == "ButtonAcceptClick") return ButtonAcceptClick(), true;
    return SocialMessageBox::CallMethod(method, arg);
}

}  // namespace velmora::game
