/*
 * Collects poses at fractions of a clip's length and turns them into animation curves for every
 * bone. Key grounds each pose on the skeleton as it arrives and stores the result; Build then
 * sorts the keys, closes a loop, writes the tracks and shrinks the curves that never change.
 * Interpolation is read only in Build, so Linear may be called at any point before it.
 */
#include "content/characters/clip_builder.h"

#include <algorithm>

namespace velmora::content {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::CurveInterpolation;

// The skeleton is held by reference and must outlive the builder.
ClipBuilder::ClipBuilder(const RigSkeleton& skeleton, std::string name, float length,
                         engine::WrapMode mode)
    : skeleton_(skeleton), name_(std::move(name)), length_(length), mode_(mode) {}

// Free returns the pose as it is, ignoring lift and onBoard.
RigPose ClipBuilder::Ground(const RigSkeleton& skeleton, RigPose pose, const KeyOptions& options) {
    if (options.support == Support::Free) return pose;
    // Clearing the old height first makes the solved soles measure the pose alone; otherwise the
    // old offset would be counted in the result.
    pose.rigOffset.y = 0;
    auto frames = skeleton.Solve(pose);
    float left = skeleton.SoleHeight(frames, RigBone::FootL);
    float right = skeleton.SoleHeight(frames, RigBone::FootR);
    float sole = options.support == Support::Left    ? left
                 : options.support == Support::Right ? right
                                                     : std::min(left, right);
    if (options.support == Support::Body) {
        // Joints lie inside the body: keep a limb's thickness below them, and
        // the crown of the head a head above its joint.
        constexpr float kFlesh = 0.07f;
        // Starts from the lower sole and lets any lower joint take over. The board is left out
        // because it is not part of the body.
        for (size_t i = 0; i < kRigBoneCount; ++i)
            if (static_cast<RigBone>(i) != RigBone::BoardMount)
                sole = std::min(sole, frames[i].position.y - kFlesh);
        const BoneFrame& head = frames[Index(RigBone::Head)];
        float crown =
            (head.position + head.rotation * glm::vec3(0, 2 * skeleton.proportions().headRadius, 0))
                .y;
        sole = std::min(sole, crown);
    }
    float ground = options.onBoard ? skeleton.proportions().boardHeight + pose.boardOffset.y : 0;
    // Only y changes; sideways and forward offsets survive. With ground 0, lift 0.05 and the sole
    // at 0.12, the offset is -0.07.
    pose.rigOffset.y = ground + options.lift - sole;
    return pose;
}

// Keys may come in any order, and a time outside 0 to 1 is pulled to the nearest end.
ClipBuilder& ClipBuilder::Key(float at, const RigPose& pose, KeyOptions options) {
    keys_.push_back({std::clamp(at, 0.0f, 1.0f), Ground(skeleton_, pose, options)});
    return *this;
}

ClipBuilder& ClipBuilder::Grounded(float at, const RigPose& pose, float lift) {
    return Key(at, pose, KeyOptions{Support::Lowest, lift, false});
}

namespace {
// One key when the channel never moves: cheaper to sample, same result.
void Compact(AnimationCurve& curve) {
    // This refers into the curve itself, so the value is copied out before the curve is replaced.
    const auto& keys = curve.keys();
    if (keys.size() < 2) return;
    float first = keys.front().value;
    for (auto& k : keys)
        if (k.value != first) return;
    AnimationCurve single(curve.interpolation());
    single.AddKey(0, first);
    curve = single;
}
}  // namespace

std::shared_ptr<AnimationClip> ClipBuilder::Build() const {
    auto clip = std::make_shared<AnimationClip>(name_, mode_);
    clip->SetLength(length_);
    // Working on a copy keeps Build const and repeatable. The stable sort leaves keys with equal
    // times in the order they were added.
    std::vector<KeyPose> keys = keys_;
    std::stable_sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.at < b.at; });
    const bool loop = mode_ == engine::WrapMode::Loop;
    // With keys at 0, 0.25, 0.5 and 0.75, the first pose is repeated at 1 so the end meets the
    // start.
    if (loop && !keys.empty() && keys.back().at < 1) keys.push_back({1, keys.front().pose});

    for (size_t i = 0; i < kRigBoneCount; ++i) {
        RigBone bone = static_cast<RigBone>(i);
        std::string path(BoneName(bone));
        for (auto& k : keys) {
            float time = k.at * length_;
            clip->AddRotationKey(path, time, k.pose.rotation[i], interpolation_);
            // Only these two bones get position keys, as offsets from their rest position; the
            // others move by rotation alone.
            if (bone == RigBone::Rig)
                clip->AddPositionKey(path, time, skeleton_.restPosition(bone) + k.pose.rigOffset,
                                     interpolation_);
            if (bone == RigBone::BoardMount)
                clip->AddPositionKey(path, time, skeleton_.restPosition(bone) + k.pose.boardOffset,
                                     interpolation_);
        }
    }
    for (size_t i = 0; i < kRigBoneCount; ++i) {
        engine::BoneTrack& track = clip->Bone(BoneName(static_cast<RigBone>(i)));
        for (auto* channel : {&track.position, &track.rotation})
            for (auto& curve : *channel) {
                // Set before compacting, which may swap the curve for a one-key one.
                curve.SetLoopTangents(loop);
                Compact(curve);
            }
    }
    return clip;
}

}  // namespace velmora::content
