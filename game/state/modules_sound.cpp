// Sound playback of the game state store, with the rising coin pitch.
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/state/modules.h"

namespace velmora::game {
namespace {

// The first channel that is free, or the first channel when all are busy.
engine::AudioSource* FreeChannel() {
    engine::AudioSource* first = nullptr;
    for (const auto& ref : Modules::audioSource) {
        engine::AudioSource* channel = ref.Get();
        if (!channel) continue;
        if (!channel->isPlaying()) return channel;
        if (!first) first = channel;
    }
    return first;
}

}  // namespace

void Modules::PlayAudioClipFree(const AudioClipRef& clip, bool typeCoin) {
    if (!clip || volumeAction < 1) return;
    const auto now = static_cast<float>(engine::Time::time);
    if (typeCoin) {
        if (now - oldTimePlayCoin < 0.1f) return;
        // Coins in quick succession climb in pitch; a pause starts over.
        if (oldTime == 0 || now - oldTime >= 0.5f) {
            pitchCoin = minPitchCoin;
        } else {
            pitchCoin = std::min(pitchCoin + numChangePith, maxPitchCoin);
        }
        oldTime = now;
    }
    engine::AudioSource* channel = FreeChannel();
    if (!channel) return;
    channel->clip = clip;
    channel->loop = false;
    channel->pitch = typeCoin ? pitchCoin : 1.0f;
    if (typeCoin) oldTimePlayCoin = now;
    channel->Play();
}

void Modules::PlayAudioClipLoop(const AudioClipRef& clip, engine::SceneObject* transform) {
    if (!transform) return;
    engine::AudioSource* channel = transform->GetComponent<engine::AudioSource>();
    if (!channel) channel = transform->AddComponent<engine::AudioSource>();
    channel->clip = clip;
    channel->volume = static_cast<float>(volumeBackground);
    channel->loop = true;
    channel->Play();
}

}  // namespace velmora::game
