#include "core_test_support.h"

namespace velmora::engine::testing {
namespace {

using Journal = std::vector<std::string>;

TEST_F(CoreTest, TimersFireInDueOrderCancelAndReportInvoking) {
    SceneObject* o = World::CreateObject("A");
    Probe* p = o->AddComponent<Probe>(&j);
    Frames(1);
    j.clear();
    p->Invoke("Ping", 0.5f);
    p->Invoke("Late", 0.25f, [&] { j.push_back("late"); });
    p->InvokeRepeating("Tick", 0.1f, 0.1f, [&] { j.push_back("tick"); });
    EXPECT_TRUE(p->IsInvoking("Ping"));
    EXPECT_FALSE(p->IsInvoking("Nope"));
    Frames(17);  // 0.283 s
    EXPECT_EQ(j, (Journal{"tick", "tick", "late"}));
    p->CancelInvoke("Tick");
    EXPECT_FALSE(p->IsInvoking("Tick"));
    EXPECT_TRUE(p->IsInvoking());
    Frames(30);
    EXPECT_EQ(j.back(), "p:ping0");
    EXPECT_EQ(j.size(), 4u);
    EXPECT_FALSE(p->IsInvoking());
}

TEST_F(CoreTest, ZeroDelayRunsAtTheNextPassNeverInsideTheCall) {
    SceneObject* o = World::CreateObject("A");
    Probe* p = o->AddComponent<Probe>(nullptr);
    int runs = 0;
    // A self-rescheduling zero-delay call runs once per pass, not in a loop.
    std::function<void()> again = [&] {
        ++runs;
        p->Invoke("Again", 0, again);
    };
    p->Invoke("Again", 0, again);
    EXPECT_EQ(runs, 0);
    Frames(3);
    EXPECT_EQ(runs, 3);
}

// A call that schedules many more while the pass is firing grows the queue
// under the pass; the pass and the new calls must both come through whole.
TEST_F(CoreTest, CallsScheduledWhileFiringGrowTheQueueSafely) {
    SceneObject* o = World::CreateObject("A");
    Probe* p = o->AddComponent<Probe>(nullptr);
    int fired = 0;
    for (int i = 0; i < 4; ++i)
        p->Invoke("Burst", 0, [&] {
            ++fired;
            for (int k = 0; k < 200; ++k) p->Invoke("Child", 0, [&] { ++fired; });
        });
    Frames(1);
    EXPECT_EQ(fired, 4);
    Frames(1);
    EXPECT_EQ(fired, 4 + 4 * 200);
}

TEST_F(CoreTest, TimersKeepFiringWhileInactiveFreezeAtScaleZeroAndDieWithTheComponent) {
    SceneObject* o = World::CreateObject("A");
    Probe* p = o->AddComponent<Probe>(nullptr);
    int ticks = 0;
    p->InvokeRepeating("Tick", 0, 0.1f, [&] { ++ticks; });
    o->SetActive(false);
    Frames(7);  // 0.1166 s: fires at 0 and 0.1
    EXPECT_EQ(ticks, 2);
    Time::timeScale = 0;
    Frames(60);
    EXPECT_EQ(ticks, 2);
    Time::timeScale = 1;
    // Destroyed at the end of the next frame, before the tick due at 0.2 s.
    World::Destroy(o);
    Frames(60);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(World::Timers().PendingCount(), 0u);
}

}  // namespace
}  // namespace velmora::engine::testing
