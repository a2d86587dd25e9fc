/*
 * Checks coroutine routines bound to a component: when they resume, freeze and end. StartRoutine
 * runs the body up to its first wait inside the call, and later frames resume it as each wait is
 * met. Time waits use scaled time, and deactivating the object ends its routines for good.
 * World::Routines().Count() confirms that ended routines are also dropped from the scheduler.
 */
#include "core_test_support.h"

namespace velmora::engine::testing {
namespace {

struct Poller : Component {
    std::vector<std::string> log;
    bool ready = false;
    Routine Run() {
        log.push_back("begin");
        co_await WaitForSeconds(0.1f);
        log.push_back("waited");
        co_await NextFrame();
        log.push_back("frame");
        co_await WaitUntil([this] { return ready; });
        log.push_back("ready");
    }
};

TEST_F(CoreTest, RoutinesRunToTheirFirstWaitThenResumeInOrder) {
    SceneObject* o = World::CreateObject("A");
    Poller* p = o->AddComponent<Poller>();
    RoutineHandle h = p->StartRoutine(p->Run());
    EXPECT_EQ(p->log, (std::vector<std::string>{"begin"}));
    // Six frames of 1/60 s just reach the 0.1 s wait; each later wait needs at least one more
    // frame.
    Frames(6);  // 0.1 s
    EXPECT_EQ(p->log.back(), "waited");
    Frames(1);
    EXPECT_EQ(p->log.back(), "frame");
    Frames(5);
    EXPECT_FALSE(h.IsDone());
    p->ready = true;
    Frames(1);
    EXPECT_EQ(p->log.back(), "ready");
    EXPECT_TRUE(h.IsDone());
}

TEST_F(CoreTest, RoutinesFreezeAtScaleZeroAndStopWhenTheObjectIsDeactivated) {
    SceneObject* o = World::CreateObject("A");
    Poller* p = o->AddComponent<Poller>();
    RoutineHandle h = p->StartRoutine(p->Run());
    Time::timeScale = 0;
    Frames(30);
    EXPECT_EQ(p->log.size(), 1u);
    Time::timeScale = 1;
    o->SetActive(false);
    Frames(30);
    EXPECT_EQ(p->log.size(), 1u);  // stopped silently, never resumed
    EXPECT_EQ(World::Routines().Count(), 0u);
    o->SetActive(true);
    Frames(30);
    EXPECT_EQ(p->log.size(), 1u);
    // A routine cannot start on an inactive object.
    o->SetActive(false);
    // Run() only creates the coroutine; the refused start returns a handle that is already done.
    EXPECT_TRUE(p->StartRoutine(p->Run()).IsDone());
}

TEST_F(CoreTest, ARoutineMayStopItselfOrDestroyItsObject) {
    struct SelfStopper : Component {
        int* steps = nullptr;
        Routine Run() {
            ++*steps;
            co_await NextFrame();
            ++*steps;
            // Destruction waits for the end of the frame, so the component is still valid for the
            // next call. The stopped routine keeps running until its next co_await, where it is
            // left for good.
            World::Destroy(&gameObject());
            StopAllRoutines();
            co_await NextFrame();
            ++*steps;  // never reached
        }
    };
    // Lives outside the component so it can still be read after the object is destroyed.
    int count = 0;
    SceneObject* o = World::CreateObject("A");
    auto* s = o->AddComponent<SelfStopper>();
    Ref<SceneObject> ref = o;
    s->steps = &count;
    s->StartRoutine(s->Run());
    Frames(1);
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(ref);
    Frames(3);
    EXPECT_EQ(World::Routines().Count(), 0u);
}

}  // namespace
}  // namespace velmora::engine::testing
