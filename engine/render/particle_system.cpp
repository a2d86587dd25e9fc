/*
 * Simulates particles on the CPU and turns them into camera-facing quads. Play and Stop just set
 * state; Simulate, which Update calls with the frame time, moves and ages the living, removes the
 * dead and then adds new ones through EmitOne. Emit reads the result once per camera and leaves
 * the particles unchanged. A cycle that does not loop goes from Emitting to Finishing, and to
 * Stopped when its last particle is gone.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/batch_builder.h"
#include "engine/render/camera_view.h"

namespace velmora::engine {
namespace {

TexturePtr GlowTexture() {
    const int size = 32;
    auto texture = std::make_shared<Texture>(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (float(x) + 0.5f) / size * 2 - 1,
                        dy = (float(y) + 0.5f) / size * 2 - 1;
            // The distance is 1 at the middle of each edge, so alpha reaches zero before the
            // quad's border and no square outline shows. Halfway out the fall is 0.5 and alpha is
            // 0.25 * 255, stored as 63.
            const float fall = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            uint8_t* p = &texture->pixels()[size_t(y * size + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = uint8_t(fall * fall * 255.0f);
        }
    }
    return texture;
}

}  // namespace

const MaterialPtr& ParticleSystem::DefaultMaterial() {
    static MaterialPtr material = [] {
        auto m = Material::Unlit(glm::vec4(1.0f), GlowTexture());
        m->name = "ParticleGlow";
        m->blend = BlendMode::Additive;
        m->cullBack = false;
        m->renderQueue = 10;
        return m;
    }();
    return material;
}

template <class Fn>
void ParticleSystem::ForEachSystem(bool withChildren, Fn&& fn) {
    fn(*this);
    if (!withChildren) return;
    // Collected anew per command, so children added or removed since the last one are respected.
    gameObject().GetComponentsInChildren(family_, true);
    for (ParticleSystem* child : family_)
        if (child != this) fn(*child);
}

void ParticleSystem::Start() {
    // Deferred so creators can set playOnAwake and the shape first. The
    // buffers take their full size here, so the first play in a run
    // allocates nothing.
    particles_.reserve(size_t(std::max(0, maxParticles)));
    gameObject().GetComponentsInChildren(family_, true);
    // A Play or Stop given before Start wins over playOnAwake; OnDisable counts as a Stop here.
    if (playOnAwake && !commanded_) Play(false);
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) {
        s.state_ = State::Emitting;
        s.commanded_ = true;
        s.time_ = 0.0f;
        s.emitDebt_ = 0.0f;
        // The burst waits for the next Simulate with a positive step. Living particles stay when a
        // system is restarted.
        s.burstPending_ = true;
        s.particles_.reserve(size_t(std::max(0, s.maxParticles)));
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForEachSystem(withChildren, [clear](ParticleSystem& s) {
        s.state_ = State::Stopped;
        s.commanded_ = true;
        s.emitDebt_ = 0.0f;
        if (clear) s.particles_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

void ParticleSystem::OnDisable() {
    Renderable::OnDisable();
    Stop(false, true);
}

void ParticleSystem::Update() { Simulate(Time::deltaTime); }

float ParticleSystem::Draw(glm::vec2 range) {
    std::uniform_real_distribution<float> d(std::min(range.x, range.y), std::max(range.x, range.y));
    return d(rng_);
}

void ParticleSystem::EmitOne(float preAge) {
    // At the cap the particle is dropped, not postponed: Simulate still takes it off the debt.
    if (int(particles_.size()) >= maxParticles) return;
    // Own generator: effects must not disturb the game's seeded draws.
    if (!seeded_) {
        rng_.seed(uint32_t(gameObject().GetInstanceID()) * 2654435761u + 1u);
        seeded_ = true;
    }
    const float spread = glm::radians(std::clamp(coneAngle, 0.0f, 180.0f));
    // Drawing the cosine evenly spreads directions evenly over the cone's cap; drawing the angle
    // would crowd them near the axis. At 25 degrees the cosine runs from 1 down to about 0.906, at
    // 180 down to -1, a full sphere.
    const float cosTheta = 1.0f - Draw({0.0f, 1.0f}) * (1.0f - std::cos(spread));
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = Draw({0.0f, glm::two_pi<float>()});
    glm::vec3 direction(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
    glm::vec3 offset(0.0f);
    if (shapeRadius > 0.0f) offset = direction * shapeRadius * Draw({0.0f, 1.0f});
    Particle p;
    p.velocity = direction * Draw(startSpeed);
    p.position = offset;
    if (worldSpace) {
        // Converted once at birth, after which the particle no longer follows the object. The
        // object's scale acts on the velocity too.
        const glm::mat4 model = transform().LocalToWorldMatrix();
        p.position = glm::vec3(model * glm::vec4(offset, 1.0f));
        p.velocity = glm::mat3(model) * p.velocity;
    }
    // The lower limit keeps the division by lifetime in Emit away from zero.
    p.lifetime = std::max(0.01f, Draw(startLifetime));
    // Born part-way through the step: move it on by the time it has had.
    p.age = std::min(preAge, p.lifetime * 0.999f);
    // The age stays just under the lifetime, so a newborn survives to be drawn even after a long
    // frame. Gravity is left out of this catch-up move.
    p.position += p.velocity * p.age;
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.0f) return;
    // Gravity pulls down the world; in local space turn it into the object's frame.
    glm::vec3 gravityVector(0.0f, -gravity, 0.0f);
    // Emit applies the matrix again, so its inverse cancels rotation and scale: at scale 2 a pull
    // of 10 is stored as 5 and shows as 10.
    if (!worldSpace)
        gravityVector = glm::inverse(glm::mat3(transform().LocalToWorldMatrix())) * gravityVector;
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocity += gravityVector * seconds;
        p.position += p.velocity * seconds;
    }
    // Removing the dead before emitting makes room for new particles under maxParticles.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (state_ == State::Emitting) {
        if (burstPending_) {
            for (int i = 0; i < burstCount; ++i) EmitOne(seconds);
            burstPending_ = false;
        }
        float remaining = seconds;
        while (remaining > 0.0f && state_ == State::Emitting) {
            // A step is cut where the cycle ends, so a long frame still gets its bursts on time.
            // With duration 1, time_ 0.9 and 0.3 seconds to go, the first pass takes 0.1 and a
            // looping system spends the other 0.2 in the next cycle.
            const float step = std::min(remaining, std::max(0.0f, duration - time_));
            emitDebt_ += emissionRate * step;
            time_ += step;
            remaining -= step;
            // Fractions carry over between frames: at 10 per second and 0.016 second frames the
            // debt grows by 0.16, so the first particle leaves on the seventh frame. The random
            // part of the age spreads births over the step.
            while (emitDebt_ >= 1.0f) {
                EmitOne(remaining + Draw({0.0f, step}));
                emitDebt_ -= 1.0f;
            }
            if (time_ >= duration) {
                // A zero duration must not loop: step would stay zero, remaining would not shrink
                // and the outer loop would not end.
                if (loop && duration > 0.0f) {
                    time_ = 0.0f;
                    for (int i = 0; i < burstCount; ++i) EmitOne(remaining);
                } else {
                    state_ = State::Finishing;
                }
            }
        }
    }
    if (state_ == State::Finishing && particles_.empty()) state_ = State::Stopped;
}

void ParticleSystem::Emit(BatchBuilder& out, const CameraView& view) {
    if (particles_.empty()) return;
    const Material& look = material ? *material : *DefaultMaterial();
    const glm::mat4 model = worldSpace ? glm::mat4(1.0f) : transform().LocalToWorldMatrix();
    // Size follows the length of the x axis alone, so uneven scale does not stretch the quads.
    const float scale = worldSpace ? 1.0f : glm::length(glm::vec3(model[0]));
    out.CountObject();
    DrawBatch& batch = out.BatchFor(look, nullptr);
    BatchBuilder::Room room = out.Append(batch, particles_.size() * 4, particles_.size() * 6);
    DrawVertex* v = room.vertices.data();
    uint32_t* index = room.indices.data();
    uint32_t base = 0;
    for (const Particle& p : particles_) {
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        const glm::vec3 center = glm::vec3(model * glm::vec4(p.position, 1.0f));
        const float half = 0.5f * scale * glm::mix(startSize, endSize, t);
        const glm::u8vec4 c(glm::clamp(glm::mix(startColor, endColor, t), 0.0f, 1.0f) * 255.0f +
                            0.5f);
        const glm::vec3 r = view.right * half, u = view.up * half;
        *v++ = {center - r - u, {0, 1}, c};
        *v++ = {center + r - u, {1, 1}, c};
        *v++ = {center + r + u, {1, 0}, c};
        *v++ = {center - r + u, {0, 0}, c};
        for (uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) *index++ = base + corner;
        base += 4;
    }
    const glm::vec3 origin = glm::vec3(model[3]);
    batch.nearestDepth = std::min(batch.nearestDepth, -(view.view * glm::vec4(origin, 1.0f)).z);
}

}  // namespace velmora::engine
