/*
 * Stores the text as UTF-8 but edits it as code points, so the limit and backspace never split a
 * character. While focused, Update applies backspaces, then typed characters, then enter.
 */
#include "engine/ui/input_field.h"

#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/text/utf8.h"

namespace velmora::engine {

// Cuts to the limit but does not run validate or call onEndEdit.
void InputField::SetText(const std::string& text) {
    std::u32string cps = DecodeUtf8(text);
    if (characterLimit > 0 && cps.size() > size_t(characterLimit))
        cps.resize(size_t(characterLimit));
    text_ = EncodeUtf8(cps);
    Show();
}

void InputField::Show() {
    if (auto* label = textComponent.Get()) {
        label->richText = false;  // typed text is shown as typed
        label->text = text_;
    }
    if (auto* hint = placeholder.Get()) hint->gameObject().SetActive(text_.empty());
}

void InputField::Unfocus() {
    if (!focused_) return;
    // Cleared before the calls, so a listener that calls Unfocus returns at once. The loop runs
    // over a copy, so listeners may change the list.
    focused_ = false;
    for (auto& l : std::vector(onEndEdit))
        if (l) l(text_);
}

void InputField::Update() {
    if (!focused_) return;
    std::u32string cps = DecodeUtf8(text_);
    bool changed = false;
    for (int i = 0; i < Input::backspaces() && !cps.empty(); ++i) cps.pop_back(), changed = true;
    for (char32_t c : DecodeUtf8(Input::typedText())) {
        if (c < 0x20 || c == 0x7F) continue;  // control characters never enter a name
        // Once full, the rest of this frame's typing is dropped.
        if (characterLimit > 0 && cps.size() >= size_t(characterLimit)) break;
        if (validate && !validate(c)) continue;
        cps.push_back(c);
        changed = true;
    }
    if (changed) {
        text_ = EncodeUtf8(cps);
        Show();
    }
    if (Input::submitted()) Unfocus();
}

}  // namespace velmora::engine
