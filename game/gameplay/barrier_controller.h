#pragma once
// On the root of an obstacle that may be left out, replaced by an alternate
// or driven: decides each time its piece is laid whether it shows, drives it
// towards the runner, sounds the horn once, and retires it behind the runner.
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "game/state/modules_types.h"
#include "game/track/piece_content.h"

namespace velmora::game {

class BarrierController : public PieceContent {
  public:
    float lengthBarrier = 0;
    int percentShow = 100;
    float speedMove = 0;  // per physics step, times the game speed; negative drives at the runner
    ObjectRef objectOther;
    float farMoreHide = 0;
    ObjectRef listLights;
    engine::AudioClipPtr audioHorn;
    int percentPlay = 100;
    float distancePlay = 70;
    bool statusPlay = false;
    bool startNow = false;

    void CallStart() override;
    void ResetBarrier() { startNow = false; }
    void FixedUpdate() override;
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

  private:
    bool AllowedByPhase() const;
    void Hide();
    void ShowAlternate();
    void HornTest();
};

}  // namespace velmora::game
