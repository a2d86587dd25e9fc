/*
 * Resolves each track of a clip to an object once, then writes sampled curve values to those
 * objects on every Apply. Bind fills two lists that run parallel to the clip's bone and property
 * tracks, so Apply must be given the clip that was bound: index i in a list means track i. Targets
 * are held as Refs and tested at each use, so objects destroyed after Bind are skipped. Bones are
 * written before properties, so a property curve wins when both drive the same channel.
 */
#include "engine/animation/clip_binding.h"

#include "engine/animation/animated_properties.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/scene_object.h"

namespace velmora::engine {

namespace {

// Writes the channels that have curves, keeping the others as they are.
glm::vec3 SampleChannels(const std::array<AnimationCurve, 3>& curves, float time, glm::vec3 v) {
    for (int i = 0; i < 3; ++i)
        if (!curves[i].empty()) v[i] = curves[i].Evaluate(time);
    return v;
}

bool HasAny(const std::array<AnimationCurve, 3>& curves) {
    return !curves[0].empty() || !curves[1].empty() || !curves[2].empty();
}

}  // namespace

SceneObject* ClipBinding::ResolvePath(SceneObject& root, std::string_view path) {
    if (path.empty()) return &root;
    if (path.find('/') == std::string_view::npos) return root.FindDescendant(path);
    SceneObject* at = &root;
    // "A/B" looks for A under root, then B under A. The walk stops at the first missing child and
    // returns null.
    while (at && !path.empty()) {
        size_t cut = path.find('/');
        at = at->FindChild(path.substr(0, cut));
        path = cut == std::string_view::npos ? std::string_view{} : path.substr(cut + 1);
    }
    return at;
}

void ClipBinding::Bind(const AnimationClip& clip, SceneObject& root) {
    bones_.clear();
    properties_.clear();
    bones_.reserve(clip.bones().size());
    // A track that resolves to nothing still gets an entry, since dropping it would shift later
    // tracks onto the wrong objects.
    for (auto& track : clip.bones()) bones_.emplace_back(ResolvePath(root, track.path));

    properties_.reserve(clip.properties().size());
    for (auto& track : clip.properties()) {
        PropertyTarget target;
        SceneObject* object = ResolvePath(root, track.path);
        target.object = object;
        std::string_view name = track.property;
        static constexpr std::string_view kAxes = "xyz";
        // Yields 0, 1 or 2 when the name is the prefix plus one axis letter, else -1.
        // "localPosition.y" is one character longer than its prefix and ends in y, so it gives 1;
        // "localPosition.w" gives -1 and falls through to the component lookup.
        auto axisOf = [&](std::string_view prefix) -> int {
            if (name.size() != prefix.size() + 1 || name.substr(0, prefix.size()) != prefix)
                return -1;
            size_t a = kAxes.find(name.back());
            return a == std::string_view::npos ? -1 : static_cast<int>(a);
        };
        if (name == "active") {
            target.builtin = Builtin::Active;
        } else if (int a = axisOf("localPosition."); a >= 0) {
            target.builtin = Builtin::Position, target.axis = a;
        } else if (int r = axisOf("localEulerAngles."); r >= 0) {
            target.builtin = Builtin::Rotation, target.axis = r;
        } else if (int s = axisOf("localScale."); s >= 0) {
            target.builtin = Builtin::Scale, target.axis = s;
        } else if (object) {
            // Names that match no built-in belong to a component on the object; Find supplies both
            // the setter entry and the component to call it on.
            Component* component = nullptr;
            target.setter = AnimatedProperties::Find(*object, name, component);
            target.component = component;
        }
        properties_.push_back(target);
    }
    // Set even when targets are missing; HasMissingTargets is the way to tell a complete binding
    // from a partial one.
    bound_ = true;
}

bool ClipBinding::HasMissingTargets() const {
    for (auto& b : bones_)
        if (!b) return true;
    // Built-in properties need only the object, so a null component counts as missing just for the
    // others.
    for (auto& p : properties_)
        if (!p.object || (p.builtin == Builtin::None && !p.component)) return true;
    return false;
}

void ClipBinding::Apply(const AnimationClip& clip, float time) const {
    const auto& tracks = clip.bones();
    // Both bounds are tested so that a clip with more tracks than were bound cannot index past the
    // list.
    for (size_t i = 0; i < tracks.size() && i < bones_.size(); ++i) {
        SceneObject* object = bones_[i].Get();
        if (!object) continue;
        const BoneTrack& track = tracks[i];
        Transform& t = object->transform();
        // A transform part with no curves is not written at all, which leaves it free for other
        // code to drive.
        if (HasAny(track.position))
            t.SetLocalPosition(SampleChannels(track.position, time, t.localPosition()));
        if (HasAny(track.rotation))
            t.SetLocalEulerAngles(SampleChannels(track.rotation, time, t.localEulerAngles()));
        if (HasAny(track.scale)) t.SetLocalScale(SampleChannels(track.scale, time, t.localScale()));
    }
    const auto& props = clip.properties();
    for (size_t i = 0; i < props.size() && i < properties_.size(); ++i) {
        const PropertyTarget& target = properties_[i];
        SceneObject* object = target.object.Get();
        if (!object || props[i].curve.empty()) continue;
        float v = props[i].curve.Evaluate(time);
        Transform& t = object->transform();
        switch (target.builtin) {
            case Builtin::Active:
                // The curve is read as a switch: 0.5 is still off, anything above is on. SetActive
                // is called only on a change, not on every sampled frame.
                if (object->activeSelf() != (v > 0.5f)) object->SetActive(v > 0.5f);
                break;
            case Builtin::Position: {
                glm::vec3 p = t.localPosition();
                // Each property curve carries one axis, so the current vector is read back and the
                // other two components are kept. Separate x and y tracks thus add up within one
                // Apply.
                p[target.axis] = v;
                t.SetLocalPosition(p);
                break;
            }
            case Builtin::Rotation: {
                glm::vec3 r = t.localEulerAngles();
                r[target.axis] = v;
                t.SetLocalEulerAngles(r);
                break;
            }
            case Builtin::Scale: {
                glm::vec3 s = t.localScale();
                s[target.axis] = v;
                t.SetLocalScale(s);
                break;
            }
            case Builtin::None:
                if (Component* c = target.component.Get()) target.setter->set(*c, v);
                break;
        }
    }
}

}  // namespace velmora::engine
