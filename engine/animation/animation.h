#pragma once
// Named clips played by name (the runner, the chaser, menu display copies).
//
// Each clip has a state with its own speed, time and wrap mode. Play(name)
// starts a clip and stops the others of its layer; higher layers are written
// after lower ones, so they win on the channels they share. A play-once
// clip that reaches its end stops and leaves its last pose on the bones.
// Missing clips are skipped: Play returns false and nothing changes.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_player.h"
#include "engine/animation/animation_state.h"
#include "engine/animation/clip_events.h"

namespace velmora::engine {

class Animation : public AnimationPlayer {
  public:
    // The clip started when the component is enabled, if playAutomatically.
    std::string clip;
    bool playAutomatically = false;

    // Adds (or replaces) a clip under `name` (the clip's own name when empty).
    AnimationState* AddClip(std::shared_ptr<const AnimationClip> clipData, std::string name = {},
                            int layer = 0);
    void RemoveClip(std::string_view name);
    size_t clipCount() const { return states_.size(); }

    // The state of a clip, or null when there is none by that name.
    AnimationState* GetState(std::string_view name) const;
    AnimationState* operator[](std::string_view name) const { return GetState(name); }

    // Starts the clip from its state's time (0 once stopped or ended; a clip
    // already playing goes on where it is) and stops the other clips of its
    // layer. False when the clip is missing.
    bool Play(std::string_view name);
    bool Play() { return Play(clip); }
    // Stops and rewinds.
    void Stop(std::string_view name);
    void Stop();

    bool IsPlaying(std::string_view name) const;
    // Any clip playing.
    bool isPlaying() const;

    // Writes the pose of the playing clips at their current times, without
    // advancing them.
    void Sample();

    void Advance(float deltaTime) override;

  protected:
    void OnPlayerEnabled() override;

  private:
    void Begin(AnimationState& state);
    void Write(AnimationState& state, float sampleTime);

    std::vector<std::unique_ptr<AnimationState>> states_;  // in layer order
    std::vector<PendingEvent> pendingEvents_;
};

}  // namespace velmora::engine
