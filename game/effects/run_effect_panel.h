#pragma once
// A panel that opens itself on its first frame and removes itself after
// `timeRun` seconds (banners); the loading cover is closed with CallClose.
#include "engine/core/component.h"

namespace velmora::game {

class RunEffectPanel : public engine::Component {
  public:
    bool startOpen = true;
    float timeRun = 1.1f;

    void Start() override;
    void CallClose();
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

  private:
    void FireTrigger(const char* trigger);
};

}  // namespace velmora::game
