/*
 * Runs particle systems through the frame loop without drawing and checks when they play, emit,
 * stop and empty themselves. Tests create an object, set the system's fields, then step time with
 * Frames() and read the counters. Settings such as playOnAwake have to be in place before the
 * first frame, because that is when a system starts by itself.
 */
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "render_fixture.h"

namespace velmora::engine {
namespace {

class ParticleSystemTest : public test::RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        Renderer::InitNull();
    }
    static void Frames(int n) {
        // Sixty steps make one simulated second, so Frames(30) is half a second.
        for (int i = 0; i < n; ++i) FrameLoop::RunFrame(1.0f / 60);
    }
};

TEST_F(ParticleSystemTest, oneShotPlaysForItsDurationThenUntilItsParticlesDie) {
    SceneObject* object = World::CreateObject("Burst");
    auto* system = object->AddComponent<ParticleSystem>();
    system->duration = 0.5f;
    // Equal ends of the range give all particles the same lifetime, so the time of the last death
    // is known.
    system->startLifetime = {0.25f, 0.25f};
    system->emissionRate = 40;
    system->burstCount = 5;
    EXPECT_FALSE(system->IsPlaying());  // playOnAwake waits for the first frame
    Frames(1);
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_GE(system->particleCount(), 5u);
    // With the first frame that makes 31 / 60 = 0.517 s, just past the duration of 0.5.
    Frames(30);  // 0.5 s: emission over, the last particles still alive
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_FALSE(system->IsEmitting());
    // 51 / 60 = 0.85 s in total, later than 0.5 + 0.25 = 0.75 s, when the last particle can still
    // be alive.
    Frames(20);
    EXPECT_EQ(system->particleCount(), 0u);
    EXPECT_FALSE(system->IsPlaying());
}

TEST_F(ParticleSystemTest, loopKeepsPlayingAndStopEndsItAtOnce) {
    SceneObject* object = World::CreateObject("Sparks");
    auto* system = object->AddComponent<ParticleSystem>();
    system->loop = true;
    system->duration = 0.2f;
    // One second is five rounds of the 0.2 s duration, so a system that did not loop would have
    // stopped emitting long before.
    Frames(60);
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_GT(system->particleCount(), 0u);
    system->Stop();
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_GT(system->particleCount(), 0u);  // already emitted ones fade on
    // The second argument also removes the living particles; the plain Stop() above left them.
    system->Stop(true, true);
    EXPECT_EQ(system->particleCount(), 0u);
}

TEST_F(ParticleSystemTest, playAndStopReachChildSystems) {
    SceneObject* root = World::CreateObject("Effect");
    SceneObject* child = World::CreateObject("Glow", root);
    SceneObject* grandChild = World::CreateObject("Dust", child);
    auto* top = root->AddComponent<ParticleSystem>();
    auto* mid = child->AddComponent<ParticleSystem>();
    auto* low = grandChild->AddComponent<ParticleSystem>();
    for (auto* s : {top, mid, low}) s->playOnAwake = false;
    Frames(1);
    EXPECT_FALSE(mid->IsPlaying());
    top->Play();
    EXPECT_TRUE(top->IsPlaying());
    EXPECT_TRUE(mid->IsPlaying());
    EXPECT_TRUE(low->IsPlaying());
    top->Stop();
    EXPECT_FALSE(low->IsPlaying());
    // Passing false starts this system alone and leaves the ones below it stopped.
    mid->Play(false);
    EXPECT_TRUE(mid->IsPlaying());
    EXPECT_FALSE(low->IsPlaying());
}

TEST_F(ParticleSystemTest, pausedTimeFreezesParticlesAndDisablingClearsThem) {
    SceneObject* object = World::CreateObject("Trail");
    auto* system = object->AddComponent<ParticleSystem>();
    system->duration = 1.0f;
    Frames(6);
    const size_t count = system->particleCount();
    // Two seconds of frames follow with time standing still; particles that aged in real time
    // would be gone by then.
    Time::timeScale = 0;
    Frames(120);
    EXPECT_EQ(system->particleCount(), count);
    EXPECT_TRUE(system->IsPlaying());
    Time::timeScale = 1;
    // No frame runs between this and the checks, so disabling has to clear the system at once.
    object->SetActive(false);
    EXPECT_EQ(system->particleCount(), 0u);
    EXPECT_FALSE(system->IsPlaying());
}

TEST_F(ParticleSystemTest, neverExceedsMaxParticles) {
    SceneObject* object = World::CreateObject("Fountain");
    auto* system = object->AddComponent<ParticleSystem>();
    system->loop = true;
    system->emissionRate = 10000;
    system->maxParticles = 50;
    // At 10000 per second one frame asks for about 167 particles, so the cap of 50 is hit straight
    // away and has to hold while old ones are replaced.
    Frames(10);
    EXPECT_EQ(system->particleCount(), 50u);
}

}  // namespace
}  // namespace velmora::engine
