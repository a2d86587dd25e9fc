/*
 * Builds the chaser's six clips from the shared motion functions, registers them with an animation
 * component and supplies the body measures of its heavier figure.
 */
#include "content/characters/chaser_clip_set.h"

#include "engine/animation/animation.h"

namespace velmora::content {

ChaserClipSet BuildChaserClips(const RigSkeleton& s) {
    // Clip seconds at speed 0.75: a 0.6 s stride, a 0.53 s jump.
    const MotionStyle foot;
    // Lengths are divided by the speed to get real time: 0.45 / 0.75 = 0.6 s and 0.4 / 0.75 = 0.53
    // s.
    ChaserClipSet c;
    c.aniRun = RunClip(s, "run", 0.45f, foot);
    c.aniJump = JumpClip(s, "jump", 0.4f, foot, JumpStyle::Tuck);
    c.aniFall = FallClip(s, "fall", 0.4f, FallStyle::Foot, false);
    c.aniStan = StunnedClip(s, "stunned", 1.5f);
    c.aniAttack = GrabClip(s, "attack", 0.6f);
    c.aniIdleStart = HandsOnHipsIdleClip(s, "idleStart", 1.5f);
    return c;
}

// Empty slots are skipped, so a partly filled set can be added too.
void ChaserClipSet::AddTo(engine::Animation& animation) const {
    for (const ClipPtr& clip : All())
        if (clip) animation.AddClip(clip);
}

// Measures not assigned here keep the defaults of RigProportions.
RigProportions ChaserProportions() {
    RigProportions p;
    p.upperLeg = 0.45f;
    p.lowerLeg = 0.43f;
    p.hipWidth = 0.24f;
    p.chest = 0.30f;
    p.shoulderWidth = 0.46f;
    p.upperArm = 0.30f;
    p.lowerArm = 0.27f;
    p.headRadius = 0.125f;
    p.torsoDepth = 0.26f;
    p.limbThickness = 1.3f;
    return p;
}

}  // namespace velmora::content
