/*
 * Builds a pickup effect as two objects: a root whose PlayParticle holds the sound, and a "Sparks"
 * child with the particle system. Settings common to all looks come first, then the switch sets
 * what differs. The caller gets the root.
 */
#include "content/track/effect_builder.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "game/gameplay/play_particle.h"

namespace velmora::content {

engine::SceneObject* BuildEffect(engine::SceneObject* parent, const std::string& name,
                                 EffectLook look, const engine::AudioClipPtr& sound) {
    engine::SceneObject* effect = engine::World::CreateObject(name, parent);
    effect->AddComponent<game::PlayParticle>()->audioPlay = sound;
    engine::SceneObject* sparks = engine::World::CreateObject("Sparks", effect);
    auto* particles = sparks->AddComponent<engine::ParticleSystem>();
    // Effects are pooled, so they are built before they are needed and must not fire on creation.
    particles->playOnAwake = false;
    particles->loop = false;
    // With no steady emission, the sparks come from the burst alone.
    particles->emissionRate = 0;
    particles->duration = 0.4f;
    particles->coneAngle = 80;
    particles->startLifetime = {0.25f, 0.45f};
    // Must stay at or above the largest burst below, now 18.
    particles->maxParticles = 24;
    switch (look) {
        case EffectLook::coinPop:
            particles->burstCount = 6;
            particles->startSpeed = {0.5f, 1.5f};
            particles->startColor = {1.0f, 0.95f, 0.6f, 1};
            particles->startSize = 0.35f;
            particles->endSize = 0.05f;
            break;
        case EffectLook::coinEaten:
            particles->burstCount = 10;
            particles->startSpeed = {2, 4};
            particles->startColor = {1.0f, 0.85f, 0.2f, 1};
            particles->gravity = 4;
            break;
        case EffectLook::itemEaten:
            particles->burstCount = 18;
            particles->startSpeed = {3, 6};
            particles->startColor = {0.8f, 0.5f, 1.0f, 1};
            particles->startSize = 0.5f;
            particles->endSize = 0.1f;
            break;
    }
    // Same colour at zero alpha, so sparks fade without changing hue. It has to follow the switch,
    // which sets startColor.
    particles->endColor = glm::vec4(glm::vec3(particles->startColor), 0);
    return effect;
}

}  // namespace velmora::content
