// Cost of animating a frame: the runner, the chaser and a menu display copy,
// each a full rig playing its clip, against the 16.7 ms of a 60 fps frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "content/characters/chaser_clip_set.h"
#include "content/characters/hero_clip_set.h"
#include "content/characters/humanoid_rig.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/core/frame_loop.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace {

using namespace velmora;
using engine::Animation;
using engine::AnimationSystem;
using engine::FrameLoop;
using engine::World;

// The length of one simulated step, and also the budget that pct_of_frame is measured against.
constexpr double kFrameSeconds = 1.0 / 60;

// The skeletons stand before the clip sets because members are built in this order and the clips
// are made from them. The destructor empties the world first, so the characters go while their
// skeletons and clips still exist.
struct ThreeCharacters {
    content::RigSkeleton heroSkeleton;
    content::RigSkeleton chaserSkeleton{content::ChaserProportions()};
    content::HeroClipSet heroClips = content::BuildHeroClips(heroSkeleton);
    content::ChaserClipSet chaserClips = content::BuildChaserClips(chaserSkeleton);

    ThreeCharacters() {
        // The world and the frame loop are shared by the whole process, so anything an earlier
        // benchmark left would be counted here.
        World::Reset();
        FrameLoop::Reset();
        Add("Hero", heroSkeleton, "runNormal", 1.75f, [&](Animation& a) { heroClips.AddTo(a); });
        Add("Police", chaserSkeleton, "run", 0.75f, [&](Animation& a) { chaserClips.AddTo(a); });
        // Shares skeleton and clip set with the runner but plays another clip at its own speed.
        Add("HeroShow", heroSkeleton, "idleMenu", 1.0f, [&](Animation& a) { heroClips.AddTo(a); });
        // One untimed frame keeps first-frame work out of the measured loop.
        FrameLoop::RunFrame(static_cast<float>(kFrameSeconds));
    }
    ~ThreeCharacters() {
        World::Reset();
        FrameLoop::Reset();
    }

    template <class Fill>
    void Add(const char* name, const content::RigSkeleton& skeleton, const char* clip, float speed,
             Fill fill) {
        engine::SceneObject* character = World::CreateObject(name);
        content::BuildHumanoidRig(*character, skeleton);
        auto* anim = character->AddComponent<Animation>();
        // The clips must be added before GetState looks one up, and the name must be in the set,
        // since the result is used unchecked.
        fill(*anim);
        anim->GetState(clip)->speed = speed;
        anim->Play(clip);
    }
};

// Turns the time since begin into a percentage of the frame budget per iteration. With 1000
// iterations in 0.5 s, each takes 0.5 ms, which is 3 percent of 1/60 s. The caller must take begin
// after its setup, or the setup is counted too.
void ReportShareOfFrame(benchmark::State& state, std::chrono::steady_clock::time_point begin) {
    std::chrono::duration<double> spent = std::chrono::steady_clock::now() - begin;
    // Avoids a division by zero when no iteration ran.
    if (state.iterations() > 0)
        state.counters["pct_of_frame"] = 100.0 * spent.count() / state.iterations() / kFrameSeconds;
}

// The animation pass alone: what AfterUpdate costs each frame.
void BM_AnimateThreeRiggedCharacters(benchmark::State& state) {
    ThreeCharacters scene;
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) AnimationSystem::Instance().AfterUpdate(static_cast<float>(kFrameSeconds));
    ReportShareOfFrame(state, begin);
    // Shows in the report how many players the pass really had, so a scene that stopped animating
    // does not pass for a fast one.
    state.counters["players"] = static_cast<double>(AnimationSystem::Instance().activeCount());
}
BENCHMARK(BM_AnimateThreeRiggedCharacters)->Unit(benchmark::kMicrosecond);

// A whole engine frame with the three characters, and the baseline in the
// same run: the same world with the animation components switched off.
void BM_FrameWithThreeAnimatedCharacters(benchmark::State& state) {
    ThreeCharacters scene;
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) FrameLoop::RunFrame(static_cast<float>(kFrameSeconds));
    ReportShareOfFrame(state, begin);
}
BENCHMARK(BM_FrameWithThreeAnimatedCharacters)->Unit(benchmark::kMicrosecond);

void BM_FrameWithThreeStillCharacters(benchmark::State& state) {
    ThreeCharacters scene;
    // The names must match those the constructor gives. By now it has already run one frame with
    // the animations on.
    for (auto* anim : {World::Find("Hero"), World::Find("Police"), World::Find("HeroShow")})
        anim->GetComponent<Animation>()->SetEnabled(false);
    for (auto _ : state) FrameLoop::RunFrame(static_cast<float>(kFrameSeconds));
}
BENCHMARK(BM_FrameWithThreeStillCharacters)->Unit(benchmark::kMicrosecond);

// Forty open-and-close panels on state machines, as a busy menu has.
void BM_AnimateFortyPanels(benchmark::State& state) {
    // There is no ThreeCharacters here to clear the shared state, so this benchmark does so itself
    // before and after.
    World::Reset();
    FrameLoop::Reset();
    auto open = std::make_shared<engine::AnimationClip>("open");
    open->AddScaleKey("", 0, glm::vec3(0.0f));
    // The opening lasts 0.3 s, which is 18 steps of 1/60 s.
    open->AddScaleKey("", 0.3f, glm::vec3(1.0f));
    auto controller = std::make_shared<engine::AnimatorController>("panel");
    controller->AddState("Idle", nullptr);
    controller->AddState("Open", open, true);
    controller->AddAnyStateTransition("Open", "TriOpen");
    // All forty animators share one controller, while the trigger is set on each animator.
    for (int i = 0; i < 40; ++i) {
        auto* a = World::CreateObject("Panel")->AddComponent<engine::Animator>();
        a->SetController(controller);
        a->SetTrigger("TriOpen");
    }
    // No frame runs between the triggers and this point, unlike in the scenes above.
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) AnimationSystem::Instance().AfterUpdate(static_cast<float>(kFrameSeconds));
    ReportShareOfFrame(state, begin);
    World::Reset();
    FrameLoop::Reset();
}
BENCHMARK(BM_AnimateFortyPanels)->Unit(benchmark::kMicrosecond);

// Building one character's whole clip library (paid once per character at load).
void BM_BuildHeroClipLibrary(benchmark::State& state) {
    content::RigSkeleton skeleton;
    // The skeleton is built once outside the loop. DoNotOptimize keeps the unused result from
    // being dropped, and freeing each clip set is part of the time.
    for (auto _ : state) benchmark::DoNotOptimize(content::BuildHeroClips(skeleton));
}
BENCHMARK(BM_BuildHeroClipLibrary)->Unit(benchmark::kMillisecond);

}  // namespace
