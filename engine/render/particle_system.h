#pragma once
// Camera-facing particles: coin pops, sparks, speed lines, bursts.
//
// A system emits for `duration` seconds (again and again when `loop`), at
// `emissionRate` per second plus `burstCount` at the start of each cycle,
// along its object's +z within `coneAngle`. Each particle lives
// `startLifetime` seconds, moves with its speed and `gravity`, and fades from
// `startColor` to `endColor` while its size goes from `startSize` to
// `endSize`. Play and Stop also reach the systems of the child objects, as an
// effect made of several parts expects. Particles advance in scaled time, so
// a paused game freezes them.
#include <cstdint>
#include <glm/glm.hpp>
#include <random>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/renderable.h"

namespace velmora::engine {

class ParticleSystem : public Renderable {
  public:
    float duration = 1.0f;
    bool loop = false;
    bool playOnAwake = true;
    glm::vec2 startLifetime{0.5f, 1.0f};  // random in [x, y]
    glm::vec2 startSpeed{1.0f, 2.0f};
    float startSize = 0.3f;
    float endSize = 0.3f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float emissionRate = 10.0f;
    int burstCount = 0;
    float coneAngle = 25.0f;   // degrees around +z
    float shapeRadius = 0.0f;  // emitted from a sphere of this radius
    float gravity = 0.0f;      // world units per s^2, downwards
    int maxParticles = 200;
    bool worldSpace = false;  // false: particles move with the object
    MaterialPtr material;     // null: a soft round additive glow

    // Starts (or restarts) emission, here and in the child objects' systems.
    void Play(bool withChildren = true);
    // Stops emitting; particles already out fade on unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    // Emitting, or a finished cycle's particles still alive; false after Stop.
    bool IsPlaying() const { return state_ != State::Stopped; }
    bool IsEmitting() const { return state_ == State::Emitting; }
    size_t particleCount() const { return particles_.size(); }
    float time() const { return time_; }
    // Moves the system on by `seconds` (Update does this with the frame time).
    void Simulate(float seconds);

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void Emit(BatchBuilder& out, const CameraView& view) override;

    static const MaterialPtr& DefaultMaterial();

  private:
    enum class State { Stopped, Emitting, Finishing };
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
        float lifetime;
    };
    void EmitOne(float preAge);
    float Draw(glm::vec2 range);
    template <class Fn>
    void ForEachSystem(bool withChildren, Fn&& fn);

    std::vector<Particle> particles_;
    std::vector<ParticleSystem*> family_;  // this and its descendants, refilled per command
    State state_ = State::Stopped;
    float time_ = 0.0f;
    float emitDebt_ = 0.0f;
    bool seeded_ = false;
    bool commanded_ = false;
    bool burstPending_ = false;
    std::minstd_rand rng_;
};

}  // namespace velmora::engine
