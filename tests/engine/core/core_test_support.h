#pragma once
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine_reset.h"
#include "engine/core/frame_loop.h"
#include "engine/core/scene_object.h"
#include "engine/core/scenes.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "tests/engine/core/engine_reset_fixture.h"

namespace velmora::engine::testing {

// Every test starts from an empty world and a clock at zero.
class CoreTest : public EngineResetTest {
  protected:
    // Outlives the objects that write into it (they are torn down in TearDown).
    std::vector<std::string> j;
    static void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) FrameLoop::RunFrame(dt);
    }
};

// Records every hook it receives into a shared journal.
class Probe : public Component {
  public:
    explicit Probe(std::vector<std::string>* journal, std::string id = "p")
        : journal_(journal), id_(std::move(id)) {}
    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
    void LateUpdate() override { ++lateUpdates; }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    bool CallMethod(std::string_view method, const MethodArg& arg) override {
        if (method == "Ping") {
            Note("ping" + std::to_string(ArgInt(arg)));
            return true;
        }
        return Component::CallMethod(method, arg);
    }
    void Note(const std::string& what) {
        if (journal_) journal_->push_back(id_ + ":" + what);
    }
    int updates = 0, fixedUpdates = 0, lateUpdates = 0;
    int field = 0;

  private:
    std::vector<std::string>* journal_;
    std::string id_;
};

}  // namespace velmora::engine::testing
