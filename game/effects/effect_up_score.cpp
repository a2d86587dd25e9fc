/*
 * StartEffect works out the step sizes and FixedUpdate plays them: a growing phase, a turn, a
 * shrinking phase, then an end step that restores the captured look. CaptureLabel is reached from
 * both Start and StartEffect, and only its first call has an effect.
 */
#include "game/effects/effect_up_score.h"

#include <string>

#include "engine/core/math_util.h"
#include "engine/core/scene_object.h"

namespace velmora::game {

void EffectUpScore::Start() { CaptureLabel(); }

void EffectUpScore::CaptureLabel() {
    // A later capture could take a colour or size from mid-pulse as the label's own.
    if (captured_) return;
    captured_ = true;
    timeHalfEffect = timeEffect / 2;
    myText = gameObject().GetComponent<engine::Label>();
    if (myText) {
        oldColor = myText->color;
        oldSize = myText->fontSize;
    }
}

void EffectUpScore::ShowNumber(float value) {
    if (myText) myText->text = std::to_string(engine::RoundToInt(value));
}

void EffectUpScore::StartEffect(float score) {
    CaptureLabel();
    scoreNew = score;
    scoreRun = 0;
    runTime = 0;
    runUp = true;
    if (timeEffect < 1) {
        // No steps to count over: show the target at once rather than divide by zero.
        mesEffect = false;
        ShowNumber(scoreNew);
        return;
    }
    stepScore = score / static_cast<float>(timeEffect);
    const float half = static_cast<float>(timeHalfEffect);
    // A timeEffect of 1 halves to 0, so the pulse gets zero steps instead of a division by zero.
    stepColor = timeHalfEffect > 0 ? (colorEffect - oldColor) / half : glm::vec4(0.0f);
    stepSize = timeHalfEffect > 0 ? static_cast<float>(addSizeFont) / half : 0.0f;
    mesEffect = true;
}

void EffectUpScore::FixedUpdate() {
    if (!mesEffect) return;
    scoreRun += stepScore;
    ShowNumber(scoreRun);
    if (runTime < timeHalfEffect) {
        ++runTime;
        if (myText) {
            const float sign = runUp ? 1.0f : -1.0f;
            myText->color += sign * stepColor;
            myText->fontSize = engine::Round(myText->fontSize + sign * stepSize);
        }
    } else if (runUp) {
        // This step only reverses the pulse; colour and size hold.
        runUp = false;
        runTime = 0;
    } else {
        mesEffect = false;
        ShowNumber(scoreNew);
        if (myText) {
            // Restored from the captured values, since the rounded size steps need not add back up
            // to the start.
            myText->color = oldColor;
            myText->fontSize = engine::Round(oldSize);
        }
    }
}

bool EffectUpScore::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "StartEffect") return StartEffect(engine::ArgFloat(arg)), true;
    return false;
}

}  // namespace velmora::game
