#pragma once
// The debug overlay: a label others append lines to (Modules::textDebug),
// with the frame rate added every second and the text cut to its last 30
// lines every three seconds.
#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/ui/label.h"

namespace velmora::game {

class DebugController : public engine::Component {
  public:
    static constexpr size_t kMaxLines = 30;

    engine::Ref<engine::Label> textDebug;
    bool checkFPS = true;

    void Awake() override;
    void Start() override;
    void ShowFPS();
    void ClearText();
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;
};

}  // namespace velmora::game
