#pragma once
// The playing state of one named clip on an Animation: speed, time, wrap
// mode, layer and whether it plays. Owned by its Animation; the pointer
// stays valid until the clip is removed.
#include <memory>
#include <string>

#include "engine/animation/animation_clip.h"
#include "engine/animation/clip_binding.h"
#include "engine/animation/wrap_mode.h"

namespace velmora::engine {

class AnimationState {
  public:
    AnimationState(std::string name, std::shared_ptr<const AnimationClip> clip, int layer)
        : name_(std::move(name)), clip_(std::move(clip)), layer_(layer) {}

    const std::string& name() const { return name_; }
    const AnimationClip& clip() const { return *clip_; }
    const std::shared_ptr<const AnimationClip>& sharedClip() const { return clip_; }
    int layer() const { return layer_; }

    float speed = 1;
    // Running seconds; a looping clip keeps counting past its length.
    float time = 0;
    // Default: the clip's own mode.
    WrapMode wrapMode = WrapMode::Default;

    bool enabled() const { return enabled_; }
    float length() const { return clip_->length(); }
    WrapMode effectiveWrapMode() const { return ResolveWrapMode(wrapMode, clip_->wrapMode()); }
    float normalizedTime() const { return length() > 0 ? time / length() : 0; }
    void SetNormalizedTime(float value) { time = value * length(); }

  private:
    friend class Animation;
    std::string name_;
    std::shared_ptr<const AnimationClip> clip_;
    int layer_ = 0;
    bool enabled_ = false;
    bool justStarted_ = false;  // events at the start time fire on the first step
    ClipBinding binding_;
};

}  // namespace velmora::engine
