// Steady run frames of the runner, the chaser and the camera allocate
// nothing: swipes, jumps, rolls, stumbles and the follow reuse what they hold.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "game/gameplay/camera_controller.h"
#include "game/gameplay/enemy_controller.h"
#include "game/gameplay/hero_controller.h"
#include "game/gameplay/panel_show_use_item.h"
#include "tests/game/gameplay/hero_fixture.h"

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
}  // namespace

namespace {
void* Counted(std::size_t size) {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1);
    return std::malloc(size ? size : 1);
}
}  // namespace

// Every plain form, so each new meets the delete of its own family.
void* operator new(std::size_t size) {
    if (void* p = Counted(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Counted(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Counted(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Counted(size); }
// Kept out of line: inlined into this file's own deletes, an optimising GCC
// sees free() meet a pointer from new and warns (-Wmismatched-new-delete).
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace velmora::game::testing {
namespace {

class RunnerFrames : public HeroFixture {};

TEST_F(RunnerFrames, steadyFramesOfTheCastAllocateNothing) {
    HeroController* h = RunningHero();
    engine::SceneObject* enemy = engine::World::CreateObject("Enemy");
    auto* e = enemy->AddComponent<EnemyController>();
    auto* c = engine::World::CreateObject("MainCamera")->AddComponent<CameraController>();
    Steps(10);
    e->ReStart(false);
    c->CheckDoneAnimation();
    Modules::distanceEnemy = 2;
    // A power-up panel counting down beside them.
    engine::SceneObject* container = engine::World::CreateObject("ContainMesItems");
    Modules::containMesItems = container;
    Modules::panelShowEatItemsLeft = Template(
        "Panel", [](engine::SceneObject& root) { engine::World::CreateObject("RunTime", &root); });
    Modules::timeUseMagnet = Pair(100, 100);
    h->RunFunctionItem(TypeItems::magnet, 0, false);
    auto* panel = container->GetChild(0)->GetComponent<PanelShowUseItem>();
    ASSERT_NE(panel, nullptr);
    Steps(2);
    ASSERT_GT(panel->totalTime(), 0);
    engine::Time::deltaTime = kStep;
    auto frame = [&] {
        h->Update();
        e->FixedUpdate();
        e->Update();
        c->Update();
        panel->FixedUpdate();
    };
    // Warm up every path once so scratch storage has its capacity.
    for (int round = 0; round < 2; ++round) {
        if (round == 1) gCounting = true;
        h->MoveRight(true);
        h->MoveLeft(true);
        for (int i = 0; i < 30; ++i) frame();
        h->MoveUp(true);
        for (int i = 0; i < 10; ++i) frame();
        h->MoveDown(true);
        h->GetCollWhenBack();
        h->BackHero(1);
        for (int i = 0; i < 60; ++i) frame();
        Modules::distanceEnemy = round == 0 ? 1 : 2;
        for (int i = 0; i < 60; ++i) frame();
    }
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0);
    EXPECT_GT(panel->runTimeCool(), 100);
    EXPECT_FALSE(panel->closing());
}

}  // namespace
}  // namespace velmora::game::testing
