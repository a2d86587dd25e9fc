#pragma once
// The objects a clip's tracks drive below one animated object, looked up
// once so sampling a frame is only curve evaluation and transform writes.
#include <string_view>
#include <vector>

#include "engine/animation/animated_properties.h"
#include "engine/core/object_ref.h"

namespace velmora::engine {

class AnimationClip;
class Component;
class SceneObject;

class ClipBinding {
  public:
    // Looks every track up below `root`; missing targets stay unbound and
    // are skipped when sampling.
    void Bind(const AnimationClip& clip, SceneObject& root);
    bool bound() const { return bound_; }
    // True when some target was missing (or has been destroyed since).
    bool HasMissingTargets() const;

    // Writes the clip's values at `time` to the bound objects.
    void Apply(const AnimationClip& clip, float time) const;

    // "" is root itself, "A/B" walks direct children, a bare name is found
    // depth-first below root.
    static SceneObject* ResolvePath(SceneObject& root, std::string_view path);

  private:
    enum class Builtin { None, Active, Position, Rotation, Scale };
    struct PropertyTarget {
        Ref<SceneObject> object;
        Ref<Component> component;
        const AnimatedProperties::Entry* setter = nullptr;
        Builtin builtin = Builtin::None;
        int axis = 0;
    };

    std::vector<Ref<SceneObject>> bones_;
    std::vector<PropertyTarget> properties_;
    bool bound_ = false;
};

}  // namespace velmora::engine
