// Falls, crashes, the balloon ride and the chaser's stumble and grab.
#include "content/characters/motions.h"
#include "content/characters/pose_library.h"

namespace velmora::content {

using engine::WrapMode;
using B = RigBone;

namespace {
// For keys in the air: the height stays whatever the pose itself holds.
constexpr KeyOptions kFree{};
// For keys where the figure is down and its soles no longer mark its lowest point.
constexpr KeyOptions kBody{Support::Body};
constexpr KeyOptions kOnBoard{Support::Lowest, 0, true};

// Works on its own copy and overwrites just the four arm joints. Arm angles set earlier are lost,
// while changes to spine, hips or legs are kept. Opposite signs of spread open the arms to both
// sides.
RigPose ArmsUp(RigPose p, float spread) {
    p[B::UpperArmL] = {-165, 0, -spread};
    p[B::UpperArmR] = {-165, 0, spread};
    p[B::LowerArmL] = p[B::LowerArmR] = {-15, 0, 0};
    return p;
}

// Lying flat: the whole figure tipped over at the feet.
RigPose Lying(float tip, float splay) {
    // A negative tip lays the figure on its back, a positive one on its front. Legs open a fifth
    // as far as the arms: a splay of 50 gives them 10 degrees each. The height is not settled
    // here, so callers key this pose with kBody.
    RigPose p = StandPose();
    p[B::Rig] = {tip, 0, 0};
    p[B::UpperArmL] = {-20, 0, -splay};
    p[B::UpperArmR] = {-20, 0, splay};
    p[B::UpperLegL] = {-5, 0, -splay * 0.2f};
    p[B::UpperLegR] = {-15, 0, splay * 0.2f};
    p[B::LowerLegR] = {30, 0, 0};
    return p;
}
}  // namespace

ClipPtr FallClip(const RigSkeleton& s, std::string name, float length, FallStyle fall,
                 bool magnet) {
    // Only the Board fall counts as a board stance for the magnet. Rocket and Bike use Foot, even
    // though their first key is still the riding pose.
    MotionStyle style{fall == FallStyle::Board ? Stance::Board : Stance::Foot, magnet};
    auto m = [&](RigPose p) { return WithMagnet(p, style); };
    ClipBuilder b(s, std::move(name), length, WrapMode::Once);
    switch (fall) {
        case FallStyle::Foot:
        case FallStyle::Trampoline: {
            // Arms windmill, legs pedal, then reach down for the ground.
            float spread = fall == FallStyle::Trampoline ? 60.0f : 30.0f;
            // Both falls share these keys and differ only in how wide the arms go. FallPose swings
            // from -1 to 1, and the last key leaves out ArmsUp so the arms come down.
            b.Key(0, m(ArmsUp(FallPose(-1), spread)), kFree);
            b.Key(0.5f, m(ArmsUp(FallPose(1), spread)), kFree);
            b.Key(1, m(FallPose(-0.2f)), kFree);
            break;
        }
        case FallStyle::Board: {
            // The feet stay on the deck throughout, and the arms are thrown up only in this middle
            // key.
            RigPose low = ArmsUp(BoardPose(0, 0.5f), 50);
            b.Key(0, m(BoardPose(0, 0.3f)), kOnBoard);
            b.Key(0.4f, m(low), kOnBoard);
            b.Key(1, m(BoardPose(0, 0.9f)), kOnBoard);
            break;
        }
        case FallStyle::Rocket: {
            // The pack cuts out: a tumble backwards, then upright.
            RigPose tumble = ArmsUp(FallPose(1), 70);
            // Set after ArmsUp, which leaves spine and hips alone, so the backward lean and the
            // raised arms combine.
            tumble[B::Spine] = {-30, 0, 0};
            tumble[B::Hips] = {-25, 0, 0};
            b.Key(0, m(RocketPose(0)), kFree);
            b.Key(0.35f, m(tumble), kFree);
            b.Key(1, m(FallPose(-0.2f)), kFree);
            break;
        }
        case FallStyle::Bike: {
            // Push off the bike's pegs and drop clear of it.
            RigPose off = FallPose(0.5f);
            off[B::UpperLegL] = {-60, 0, -30};
            off[B::UpperLegR] = {-60, 0, 30};
            b.Key(0, m(BikePose(0)), kFree);
            b.Key(0.4f, m(ArmsUp(off, 45)), kFree);
            // The same closing pose as the Foot, Trampoline and Rocket falls, so whatever plays
            // next can start from one pose after any of them.
            b.Key(1, m(FallPose(-0.2f)), kFree);
            break;
        }
    }
    return b.Build();
}

ClipPtr CrashClip(const RigSkeleton& s, std::string name, float length, CrashStyle crash) {
    ClipBuilder b(s, std::move(name), length, WrapMode::Once);
    // Every crash starts from the grounded run pose at phase 0; the cases add only later keys.
    b.Key(0, RunPose(0), {Support::Lowest});
    switch (crash) {
        case CrashStyle::Front: {
            // Face into the obstacle, thrown back onto the ground.
            RigPose hit = ArmsUp(StandPose(), 40);
            hit[B::Spine] = {-25, 0, 0};
            hit[B::Head] = {-30, 0, 0};
            hit[B::UpperLegL] = {-40, 0, -5};
            b.Key(0.1f, hit, {Support::Lowest});
            // Most of the drop comes early: 38 degrees between 0.45 and 0.7, then just 2 more
            // while the body settles and the limbs spread. Grounding by the soles here would leave
            // the height wrong once the figure lies down.
            b.Key(0.45f, Lying(-50, 50), kBody);
            b.Key(0.7f, Lying(-88, 70), kBody);
            b.Key(1, Lying(-90, 75), kBody);
            break;
        }
        case CrashStyle::Back: {
            // Tripped: pitched forward onto the front.
            RigPose trip = ArmsUp(RunPose(0.5f), 20);
            trip[B::Spine] = {35, 0, 0};
            b.Key(0.15f, trip, {Support::Lowest});
            // Positive angles tip it onto its front, the mirror of the Front crash, with the same
            // quick drop and slow last 2 degrees.
            b.Key(0.5f, Lying(55, 30), kBody);
            b.Key(0.75f, Lying(88, 50), kBody);
            b.Key(1, Lying(90, 55), kBody);
            break;
        }
        case CrashStyle::BackScene: {
            // Knocked back into the scenery: slumps down it, sitting.
            RigPose stagger = ArmsUp(StandPose(), 70);
            stagger[B::Spine] = {-30, 0, 0};
            // Grounding replaces only the height, so this backward shift survives and grows to
            // 0.35 in the sitting pose.
            stagger.rigOffset = {0, 0, -0.2f};
            RigPose sit = StandPose();
            sit.rigOffset = {0, 0, -0.35f};
            sit[B::Spine] = {-15, 0, 8};
            sit[B::Head] = {25, 0, 15};
            sit[B::UpperLegL] = sit[B::UpperLegR] = {-85, 0, 0};
            // The outward angles must follow the line above, which assigns all three components
            // and would reset them to 0.
            sit[B::UpperLegL].z = -8;
            sit[B::UpperLegR].z = 8;
            sit[B::LowerLegL] = sit[B::LowerLegR] = {20, 0, 0};
            sit[B::UpperArmL] = {10, 0, -25};
            sit[B::UpperArmR] = {10, 0, 25};
            b.Key(0.2f, stagger, {Support::Lowest});
            // The same pose at 0.6 and at 1 makes the last stretch a hold.
            b.Key(0.6f, sit, kBody);
            b.Key(1, sit, kBody);
            break;
        }
        case CrashStyle::Caught: {
            // Grabbed from behind: arms pinned back, sagging to the knees.
            RigPose pinned = StandPose();
            pinned[B::UpperArmL] = {45, 0, -15};
            pinned[B::UpperArmR] = {45, 0, 15};
            pinned[B::LowerArmL] = pinned[B::LowerArmR] = {-70, 0, 0};
            pinned[B::Spine] = {-10, 0, 0};
            pinned[B::Head] = {-20, 0, 0};
            // Copied once the arms are finished, so the kneeling pose keeps them pinned. A change
            // to the arms above carries over to it.
            RigPose kneel = pinned;
            kneel[B::Spine] = {25, 0, 0};
            kneel[B::Head] = {30, 0, 0};
            kneel[B::UpperLegL] = kneel[B::UpperLegR] = {0, 0, 0};
            kneel[B::LowerLegL] = kneel[B::LowerLegR] = {95, 0, 0};
            kneel[B::FootL] = kneel[B::FootR] = {40, 0, 0};
            b.Key(0.2f, pinned, {Support::Lowest});
            // With the shins folded back by 95 degrees the soles are no longer a reliable support,
            // so the lowest part of the body is used.
            b.Key(0.6f, kneel, kBody);
            b.Key(1, kneel, kBody);
            break;
        }
    }
    return b.Build();
}

ClipPtr BalloonClip(const RigSkeleton& s, std::string name, float length, BalloonPhase phase) {
    // One hanging pose ties the phases together: TakeOff ends on it, Flight swings around it and
    // Landing starts from it.
    RigPose hang = ArmsUp(StandPose(), 12);
    hang[B::UpperLegL] = {-15, 0, -4};
    hang[B::LowerLegL] = {35, 0, 0};
    hang[B::FootL] = hang[B::FootR] = {35, 0, 0};
    switch (phase) {
        case BalloonPhase::TakeOff: {
            ClipBuilder b(s, std::move(name), length, WrapMode::Once);
            b.Key(0, RunPose(0), {Support::Lowest});
            b.Key(0.3f, ArmsUp(CrouchPose(0.5f), 12), {Support::Lowest});
            b.Key(0.7f, TuckPose(), kFree);
            b.Key(1, hang, kFree);
            return b.Build();
        }
        case BalloonPhase::Flight: {
            // Hanging from the string, legs swinging slowly like a pendulum.
            ClipBuilder b(s, std::move(name), length, WrapMode::Loop);
            for (int i = 0; i < 4; ++i) {
                RigPose p = hang;
                // Gives 0, 1, 0, -1 for the four quarters. There is no key at 1, because the
                // builder closes the loop with the first pose.
                float swing = (i == 1) ? 1.0f : (i == 3 ? -1.0f : 0.0f);
                p[B::Hips].x = 10 * swing;
                // Added to the hanging pose, not assigned: the left thigh goes from -15 to 5 at
                // the first swing and to -35 at the other. The right thigh moves the opposite way,
                // by 15.
                p[B::UpperLegL].x += 20 * swing;
                p[B::UpperLegR].x -= 15 * swing;
                p[B::Head].y = 15 * swing;
                b.Key(i / 4.0f, p, kFree);
            }
            return b.Build();
        }
        case BalloonPhase::Landing: {
            ClipBuilder b(s, std::move(name), length, WrapMode::Once);
            b.Key(0, hang, kFree);
            b.Key(0.4f, FallPose(-0.2f), kFree);
            // From here on the figure is grounded; the two keys before it leave the height free.
            b.Key(0.7f, CrouchPose(0.8f), {Support::Lowest});
            b.Key(1, RunPose(0), {Support::Lowest});
            return b.Build();
        }
    }
    // Reached only by a value outside the three phases.
    return nullptr;
}

ClipPtr StunnedClip(const RigSkeleton& s, std::string name, float length) {
    // The chaser reels after running into the wreck: head lolling, knees soft.
    ClipBuilder b(s, std::move(name), length, WrapMode::Once);
    b.Key(0, RunPose(0), {Support::Lowest});
    for (int i = 1; i <= 5; ++i) {
        // The side alternates while the strength fades: 0.88, -0.76, 0.64, -0.52, 0.40. The clip
        // therefore ends still leaning a little, not upright.
        float sway = (i % 2 ? 1.0f : -1.0f) * (1.0f - 0.12f * i);
        RigPose p = CrouchPose(0.25f);
        p[B::Spine] = {5, 0, 12 * sway};
        p[B::Neck] = {10, 0, 15 * sway};
        p[B::Head] = {15, 20 * sway, 10 * sway};
        // Both arms shift the same way instead of mirroring each other: at a sway of 0.88 they
        // stand at -23.8 and 6.2, so they swing with the body.
        p[B::UpperArmL] = {10, 0, -15 - 10 * sway};
        p[B::UpperArmR] = {10, 0, 15 - 10 * sway};
        p.rigOffset.x = 0.06f * sway;
        // Five even steps, the last one at 1. For a clip of 1.5 s that is a key every 0.3 s.
        b.Key(0.2f * i, p, {Support::Lowest});
    }
    return b.Build();
}

ClipPtr GrabClip(const RigSkeleton& s, std::string name, float length) {
    // A lunge with both arms reaching, then a firm hold.
    ClipBuilder b(s, std::move(name), length, WrapMode::Once);
    RigPose lunge = RunPose(0.125f);
    lunge[B::Spine] = {35, 0, 0};
    lunge[B::UpperArmL] = {-95, 0, -10};
    lunge[B::UpperArmR] = {-95, 0, 10};
    lunge[B::LowerArmL] = lunge[B::LowerArmR] = {-10, 0, 0};
    RigPose hold = CrouchPose(0.3f);
    // The sideways signs are the reverse of the lunge's, which closes the arms inward around the
    // catch.
    hold[B::UpperArmL] = {-70, 0, 10};
    hold[B::UpperArmR] = {-70, 0, -10};
    hold[B::LowerArmL] = hold[B::LowerArmR] = {-60, 0, 0};
    b.Key(0, RunPose(0), {Support::Lowest});
    // For a length of 0.6 s the reach peaks at 0.24 s and the hold is complete at 0.45 s, then
    // kept to the end.
    b.Key(0.4f, lunge, {Support::Lowest});
    b.Key(0.75f, hold, {Support::Lowest});
    b.Key(1, hold, {Support::Lowest});
    return b.Build();
}

}  // namespace velmora::content
