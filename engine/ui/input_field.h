#pragma once
// A one-line text entry: a tap focuses it, typed UTF-8 text is appended up
// to the character limit, backspace removes the last character, enter ends.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/label.h"
#include "engine/ui/pointer_handler.h"

namespace velmora::engine {

class InputField : public Component, public PointerHandler {
  public:
    int characterLimit = 0;  // code points; 0: none
    bool interactable = true;
    Ref<Label> textComponent;
    Ref<Label> placeholder;
    // Filters each typed character; return false to refuse it.
    std::function<bool(char32_t)> validate;
    std::vector<std::function<void(const std::string&)>> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(const std::string& text);
    bool isFocused() const { return focused_; }
    void Focus() { focused_ = interactable; }
    void Unfocus();

    void Update() override;
    void OnPointerClick(const PointerEvent&) override { Focus(); }

  private:
    void Show();
    std::string text_;
    bool focused_ = false;
};

}  // namespace velmora::engine
