/*
 * Supplies the animation tests with a fixture that steps frames, a component that logs calls made
 * by name, and a clip with easily predicted motion. Tests put a CallRecorder on the animated
 * object, attach events to a clip, step with Run and then compare the log.
 */
#pragma once
// Shared fixture pieces of the animation tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/core/component.h"
#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/core/scenes.h"
#include "engine/core/world.h"
#include "tests/engine/core/engine_reset_fixture.h"

namespace velmora::engine::testing {

class AnimationTest : public EngineResetTest {
  protected:
    void SetUp() override {
        log::SetQuiet(true);
        EngineResetTest::SetUp();
    }
    static void Run(int frames, float dt) {
        for (int i = 0; i < frames; ++i) FrameLoop::RunFrame(dt);
    }
};

// Records every call by name it receives.
class CallRecorder : public Component {
  public:
    // Grows in step with args, so args[i] belongs to calls[i].
    std::vector<std::string> calls;
    std::vector<MethodArg> args;
    bool deactivateOn = false;
    std::string deactivateMethod;
    bool CallMethod(std::string_view method, const MethodArg& arg) override {
        calls.emplace_back(method);
        args.push_back(arg);
        // The call is logged before the object goes inactive, so the deactivating call itself is
        // still counted.
        if (deactivateOn && method == deactivateMethod) gameObject().SetActive(false);
        return true;
    }
    int Count(std::string_view method) const {
        int n = 0;
        for (auto& c : calls) n += c == method;
        return n;
    }
};

// A clip moving `path` along x from 0 to `distance` over `length` seconds.
inline std::shared_ptr<AnimationClip> SlideClip(const std::string& name, const std::string& path,
                                                float length, float distance,
                                                WrapMode mode = WrapMode::Default) {
    auto clip = std::make_shared<AnimationClip>(name, mode);
    // Keys all three axes, so y and z are held at 0; a clip that should leave them to a lower
    // layer has to clear them.
    clip->AddPositionKey(path, 0, {0, 0, 0});
    clip->AddPositionKey(path, length, {distance, 0, 0});
    return clip;
}

}  // namespace velmora::engine::testing
