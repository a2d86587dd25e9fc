#pragma once
// The runner's blob shadow, kept on the ground under it while it jumps, rolls
// or flies: it fades and shrinks with the height above the ground, so a
// flight reads as height. The shadow is drawn by the BlobShadow on the same
// object; this component only moves it to the ground and switches it.
//
// Menu copies (SetupShowMenu >= 1) have no track under them: their shadow
// stays at their feet.
#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace velmora::engine {
class BlobShadow;
}

namespace velmora::game {

class ShadowFixed : public engine::Component {
  public:
    engine::Ref<engine::BlobShadow> shadow;
    float radius = 0.9f;
    float opacity = 0.45f;
    // Above this height over the ground the shadow is at its faintest.
    float fadeHeight = 12.0f;

    void LateUpdate() override;
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

    void SetActiveShadow(bool active);
    // The runner leaves: its shadow goes with it.
    void RemoveShadowFixed();
};

}  // namespace velmora::game
