/*
 * Takes a typed name through clean-up to a network log-in and shows how it ended. The click
 * handler reduces the text with LoginName, puts up a waiting note and passes the name to the
 * controller; the outcome returns to OnLoginResult, which closes the box on success or replaces
 * the waiting note so the player can try again. An empty name or an absent controller ends the
 * click before anything is sent.
 */
#include "game/online/message_login_fb.h"

#include "engine/text/utf8.h"
#include "game/localization/all_languages.h"
#include "game/online/board_reply.h"
#include "game/online/facebook_controller.h"
#include "game/state/modules.h"

namespace velmora::game {

const LanguageTexts& MessageLoginFB::TitleTexts() const { return AllLanguages::topLoginFacebook(); }
const LanguageTexts& MessageLoginFB::ButtonTexts() const {
    return AllLanguages::topLoginFacebook();
}
const LanguageTexts& MessageLoginFB::NoteTexts() const { return BonusNoteTexts(); }

// Built on the first call and kept for the rest of the program, so the returned reference stays
// valid. Languages are paired by index up to the shorter list: "Get" and "coins" would give "Get
// 10000 coins".
const LanguageTexts& MessageLoginFB::BonusNoteTexts() {
    // The note names the bonus, built once from its two halves.
    static const LanguageTexts note = [] {
        LanguageTexts texts;
        const LanguageTexts& start = AllLanguages::topNoteGetStart();
        const LanguageTexts& end = AllLanguages::topNoteGetEnd();
        for (size_t i = 0; i < start.size() && i < end.size(); ++i)
            texts.push_back(start[i] + " 10000 " + end[i]);
        return texts;
    }();
    return note;
}

void MessageLoginFB::OnEnable() {
    // The name is what the box is for: typing goes there at once.
    if (engine::InputField* input = inputName.Get()) {
        input->characterLimit = 32;
        input->Focus();
    }
}

std::string MessageLoginFB::LoginName(std::string_view typed) {
    std::string name = BoardReply::PlainName(typed);
    // Trimming comes after PlainName, so blanks it leaves at the ends go too. For "  Ann B " the
    // first letter is at 2 and the last at 6, so 5 characters are kept.
    const size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    name = name.substr(first, name.find_last_not_of(' ') - first + 1);
    // This limit is in bytes, and a character can take up to four in UTF-8, so a name the input
    // field accepted may still be shortened.
    if (name.size() <= kMaxNameBytes) return name;
    // Whole characters only.
    std::u32string points = engine::DecodeUtf8(name);
    while (!points.empty() && engine::EncodeUtf8(points).size() > kMaxNameBytes) points.pop_back();
    return engine::EncodeUtf8(points);
}

void MessageLoginFB::ButtonLoginClick() {
    engine::InputField* input = inputName.Get();
    const std::string name = LoginName(input ? input->text() : std::string());
    if (name.empty()) return;  // the box stays for a name
    FacebookController* fb = Modules::facebookController.Get();
    if (!fb) return;
    ShowNote(AllLanguages::menuWaitMoment());
    // Guards the callback against a box destroyed before the log-in ends.
    engine::Ref<engine::Component> self = this;
    fb->FBlogin(name, [this, self](const engine::LoginResult& result) {
        if (self.Get()) OnLoginResult(result);
    });
}

void MessageLoginFB::OnLoginResult(const engine::LoginResult& result) {
    if (!gameObject().activeInHierarchy()) return;  // closed by the player meanwhile
    // A cancelled log-in is not treated as a failure: it brings back the usual bonus note, while
    // an error chooses between name taken and a general failure.
    if (result.error.empty() && !result.cancelled) return ButtonCloseClick();
    // The name stays typed, so another can be tried at once.
    if (result.cancelled)
        ShowNote(NoteTexts());
    else
        ShowNote(result.refused ? AllLanguages::topLoginNameTaken()
                                : AllLanguages::topLoginFailed());
}

bool MessageLoginFB::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "ButtonLoginClick") return ButtonLoginClick(), true;
    return SocialMessageBox::CallMethod(method, arg);
}

}  // namespace velmora::game
