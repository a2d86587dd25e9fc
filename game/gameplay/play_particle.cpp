/*
 * Fires a sound and the particles of the direct children together, and tells whether the effect is
 * still running.
 */
#include "game/gameplay/play_particle.h"

#include "engine/render/particle_system.h"
#include "game/state/modules.h"

namespace velmora::game {

void PlayParticle::Play(bool isCoins) {
    Modules::PlayAudioClipFree(audioPlay, isCoins);
    engine::SceneObject& self = gameObject();
    for (size_t i = 0; i < self.childCount(); ++i)
        if (auto* particles = self.GetChild(i)->GetComponent<engine::ParticleSystem>())
            particles->Play();
}

// Later children are not looked at, and a first child without particles counts as finished.
bool PlayParticle::IsPlay() const {
    engine::SceneObject* first = gameObject().GetChild(0);
    auto* particles = first ? first->GetComponent<engine::ParticleSystem>() : nullptr;
    return particles && particles->IsPlaying();
}

}  // namespace velmora::game
