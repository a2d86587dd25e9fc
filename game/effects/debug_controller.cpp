#include "game/effects/debug_controller.h"

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "game/state/modules.h"

namespace velmora::game {

void DebugController::Awake() { Modules::textDebug = textDebug.Get(); }

void DebugController::Start() {
    // The label may have been wired after creation.
    if (!Modules::textDebug) Modules::textDebug = textDebug.Get();
    if (!checkFPS) return;
    InvokeRepeating("ShowFPS", 1.0f, 1.0f);
    InvokeRepeating("ClearText", 3.0f, 3.0f);
}

void DebugController::ShowFPS() {
    if (!textDebug) return;
    // Before the first frames there is no average yet: 1 / 0 has no integer part.
    const float smooth = engine::Time::smoothDeltaTime;
    const int fps = smooth > 0 ? static_cast<int>(1.0f / smooth) : 0;
    textDebug->text += "\nFPS:" + std::to_string(fps);
}

void DebugController::ClearText() {
    if (!textDebug) return;
    const std::string& text = textDebug->text;
    std::vector<size_t> breaks;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') breaks.push_back(i);
    const size_t lines = breaks.size() + 1;
    if (lines <= kMaxLines) return;
    // The last 30 lines start after the (lines - 30)-th line break.
    textDebug->text = text.substr(breaks[lines - kMaxLines - 1] + 1);
}

bool DebugController::CallMethod(std::string_view method, const engine::MethodArg&) {
    if (method == "ShowFPS") return ShowFPS(), true;
    if (method == "ClearText") return ClearText(), true;
    return false;
}

}  // namespace velmora::game
