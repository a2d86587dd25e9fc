// The systems' order in a frame: the named phases, whatever the install order.
#include "engine/core/frame_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine_system.h"
#include "tests/engine/core/core_test_support.h"

namespace velmora::engine {
namespace {

// Appends one "<point> <name>" line per call to a journal it does not own. Recorders that share a
// journal therefore leave one merged sequence, which shows both the order of the points and the
// order of the systems within each point.
class Recorder : public EngineSystem {
  public:
    Recorder(std::vector<std::string>* journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}
    void BeginFrame() override { journal_->push_back("begin " + name_); }
    void FixedStep(float) override { journal_->push_back("step " + name_); }
    void AfterUpdate(float) override { journal_->push_back("after " + name_); }
    void EndFrame() override { journal_->push_back("end " + name_); }

  private:
    std::vector<std::string>* journal_;
    std::string name_;
};

using FrameLoopOrder = testing::CoreTest;

TEST_F(FrameLoopOrder, systemsRunInPhaseOrderAtEveryPointWhateverTheInstallOrder) {
    // The recorder held in `audio` writes as "build" and goes into the interfaceBuild phase, so
    // the expected lists below say "build".
    Recorder render(&j, "render"), audio(&j, "build"), animation(&j, "animation"),
        physics(&j, "physics"), input(&j, "input"), script(&j, "script");
    // Installed as the app and the engine happen to: input before the
    // driver's script, the renderer before the canvases.
    FrameLoop::AddSystem(&input, FramePhase::input);
    FrameLoop::AddSystem(&render, FramePhase::render);
    FrameLoop::AddSystem(&physics, FramePhase::physics);
    FrameLoop::AddSystem(&script, FramePhase::script);
    FrameLoop::AddSystem(&audio, FramePhase::interfaceBuild);
    FrameLoop::AddSystem(&animation, FramePhase::animation);
    EXPECT_EQ(
        FrameLoop::SystemsInOrder(),
        (std::vector<const EngineSystem*>{&script, &input, &physics, &animation, &audio, &render}));

    // The step is set equal to the frame's delta so that each system logs four lines: 6 systems
    // give 24 entries in four blocks of 6. A second fixed step would add a block and shift the
    // "after" index checked below.
    Time::fixedDeltaTime = 0.02f;
    FrameLoop::RunFrame(0.02f);  // exactly one fixed step
    std::vector<std::string> begins, ends;
    for (const std::string& line : j) {
        if (line.starts_with("begin ")) begins.push_back(line.substr(6));
        if (line.starts_with("end ")) ends.push_back(line.substr(4));
    }
    const std::vector<std::string> all = {"script",    "input", "physics",
                                          "animation", "build", "render"};
    EXPECT_EQ(begins, all);
    EXPECT_EQ(ends, all);
    // The points themselves keep the frame's order: begin, step, after, end.
    EXPECT_EQ(j.front(), "begin script");
    // With six systems, index 6 is the first line after the "begin" block and index 12 the first
    // after the "step" block.
    EXPECT_EQ(j[all.size()], "step script");
    EXPECT_EQ(j[2 * all.size()], "after script");
    EXPECT_EQ(j.back(), "end render");
}

TEST_F(FrameLoopOrder, aRemovedSystemFreesItsPhase) {
    Recorder first(&j, "first"), second(&j, "second");
    FrameLoop::AddSystem(&first, FramePhase::interfaceBuild);
    // A phase holds one system, so without this removal the next AddSystem would meet an occupied
    // phase.
    FrameLoop::RemoveSystem(&first);
    FrameLoop::AddSystem(&second, FramePhase::interfaceBuild);
    EXPECT_FALSE(FrameLoop::HasSystem(&first));
    EXPECT_EQ(FrameLoop::SystemsInOrder(), (std::vector<const EngineSystem*>{&second}));
}

#ifndef NDEBUG
TEST_F(FrameLoopOrder, aSecondSystemInATakenPhaseIsRefused) {
    Recorder first(&j, "first"), second(&j, "second");
    FrameLoop::AddSystem(&first, FramePhase::physics);
    // EXPECT_DEATH runs the call in a child process, so the abort leaves this test process and its
    // frame loop as they were.
    EXPECT_DEATH(FrameLoop::AddSystem(&second, FramePhase::physics), "one system per frame phase");
}
#endif

}  // namespace
}  // namespace velmora::engine
