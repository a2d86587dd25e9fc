/*
 * Plays one sound at Start, a random one from listSound if it has entries, and schedules the
 * object's removal.
 */
#include "game/gameplay/destroy_particle.h"

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "game/state/modules.h"

namespace velmora::game {

void DestroyParticle::Start() {
    engine::AudioClipPtr clip = sound;
    if (!listSound.empty())
        clip = listSound[engine::Random::Range(0, static_cast<int>(listSound.size()))];
    if (clip) Modules::PlayAudioClipFree(clip, clip->name() == "EatCoin");
    if (timeMore < 0) return;
    auto* particles = gameObject().GetComponent<engine::ParticleSystem>();
    // Particles lasting 2 seconds with timeMore 0.5 are removed after 2.5; without particles
    // timeMore alone counts.
    engine::World::Destroy(&gameObject(), timeMore + (particles ? particles->duration : 0.0f));
}

}  // namespace velmora::game
