// Jumps, rolls, side moves, wall rides and mounting the board.
#include <cmath>

#include "content/characters/motions.h"
#include "content/characters/pose_library.h"

namespace velmora::content {

using engine::WrapMode;
using B = RigBone;

namespace {

constexpr KeyOptions kFree{};
constexpr KeyOptions kOnBoard{Support::Lowest, 0, true};

// Legs straight below, arms out: ready to land.
RigPose LandingReady() {
    RigPose p = StandPose();
    p[B::Spine] = {12, 0, 0};
    p[B::UpperArmL] = {-40, 0, -45};
    p[B::UpperArmR] = {-40, 0, 45};
    p[B::UpperLegL] = {-30, 0, -5};
    p[B::LowerLegL] = {35, 0, 0};
    p[B::UpperLegR] = {-15, 0, 5};
    p[B::LowerLegR] = {25, 0, 0};
    return p;
}

RigPose Scissor() {
    RigPose p = TuckPose();
    p[B::UpperLegL] = {-85, 0, -4};
    p[B::LowerLegL] = {15, 0, 0};
    p[B::UpperLegR] = {30, 0, 4};
    p[B::LowerLegR] = {95, 0, 0};
    p[B::UpperArmL] = {35, 0, -30};
    p[B::UpperArmR] = {-70, 0, 30};
    p[B::Spine] = {30, 0, 0};
    return p;
}

// The figure jumps with its board: the deck rises under the feet.
RigPose BoardAir(float lift, float noseUp, float flip) {
    RigPose p = BoardPose(0, 0.7f);
    p.boardOffset = {0, lift, 0};
    p[B::BoardMount] = {-noseUp, 0, flip};
    return p;
}

ClipPtr FootJump(const RigSkeleton& s, std::string name, float length, const MotionStyle& style,
                 JumpStyle jump) {
    auto m = [&](RigPose p) { return WithMagnet(p, style); };
    if (jump == JumpStyle::Flip) {
        // A front somersault, looping while the sneakers carry the runner high.
        ClipBuilder b(s, std::move(name), length, WrapMode::Loop);
        b.Linear();
        for (int i = 0; i <= 4; ++i) {
            RigPose p = m(TuckPose());
            p[B::Hips].x = 90.0f * i;
            b.Key(i / 4.0f, p, kFree);
        }
        return b.Build();
    }
    ClipBuilder b(s, std::move(name), length, WrapMode::Once);
    RigPose push = StandPose();
    push[B::Spine] = {-5, 0, 0};
    push[B::UpperArmL] = {-150, 0, -15};
    push[B::UpperArmR] = {-150, 0, 15};
    push[B::FootL] = push[B::FootR] = {40, 0, 0};
    b.Grounded(0, m(CrouchPose(0.5f)));
    b.Grounded(0.15f, m(push), 0.05f);
    b.Key(0.5f, m(jump == JumpStyle::Tuck ? TuckPose() : Scissor()), kFree);
    b.Key(1, m(LandingReady()), kFree);
    return b.Build();
}

ClipPtr BoardJump(const RigSkeleton& s, std::string name, float length, const MotionStyle& style,
                  JumpStyle jump) {
    auto m = [&](RigPose p) { return WithMagnet(p, style); };
    if (jump == JumpStyle::Flip) {
        // Kickflips one after another, rider tucked over the spinning deck.
        ClipBuilder b(s, std::move(name), length, WrapMode::Loop);
        b.Linear();
        for (int i = 0; i <= 4; ++i) b.Key(i / 4.0f, m(BoardAir(0.3f, 0, 90.0f * i)), kOnBoard);
        return b.Build();
    }
    // An ollie: pop the tail (nose up), level out, stay crouched to land.
    ClipBuilder b(s, std::move(name), length, WrapMode::Once);
    b.Key(0, m(BoardPose(0, 0.8f)), kOnBoard);
    b.Key(0.2f, m(BoardAir(0.1f, 25, 0)), kOnBoard);
    if (jump == JumpStyle::Scissor) {
        b.Key(0.45f, m(BoardAir(0.35f, 5, 180)), kOnBoard);  // a kickflip on the way up
        b.Key(0.7f, m(BoardAir(0.3f, 0, 360)), kOnBoard);
        b.Key(1, m(BoardAir(0.1f, -5, 360)), kOnBoard);
    } else {
        b.Key(0.5f, m(BoardAir(0.35f, 0, 0)), kOnBoard);
        b.Key(1, m(BoardAir(0.1f, -5, 0)), kOnBoard);
    }
    return b.Build();
}

}  // namespace

ClipPtr JumpClip(const RigSkeleton& s, std::string name, float length, const MotionStyle& style,
                 JumpStyle jump) {
    return style.stance == Stance::Board ? BoardJump(s, std::move(name), length, style, jump)
                                         : FootJump(s, std::move(name), length, style, jump);
}

ClipPtr RollClip(const RigSkeleton& s, std::string name, float length, const MotionStyle& style,
                 int variant) {
    ClipBuilder b(s, std::move(name), length, WrapMode::Once);
    auto m = [&](RigPose p) { return WithMagnet(p, style); };
    if (style.stance == Stance::Board) {
        RigPose duck = BoardPose(0, 1.0f);
        duck[B::Spine].x += 25;
        duck[B::Head].x -= 20;
        if (variant == 1) {  // one hand grabs the deck's edge
            duck[B::UpperArmR] = {-20, 0, 5};
            duck[B::LowerArmR] = {-10, 0, 0};
        }
        b.Key(0, m(BoardPose(0, 0.4f)), kOnBoard);
        b.Key(0.2f, m(duck), kOnBoard);
        b.Key(0.75f, m(duck), kOnBoard);
        b.Key(1, CruisePose(style, 0), kOnBoard);
        return b.Build();
    }
    const KeyOptions body{Support::Body};
    if (variant == 1) {
        // Slide on the back, leading leg straight out, under the obstacle.
        RigPose slide = StandPose();
        slide[B::Rig] = {-55, 0, 0};
        slide[B::Spine] = {20, 0, 0};
        slide[B::Head] = {35, 0, 0};
        slide[B::UpperLegL] = {-40, 0, -4};
        slide[B::LowerLegL] = {5, 0, 0};
        slide[B::UpperLegR] = {-10, 0, 6};
        slide[B::LowerLegR] = {90, 0, 0};
        slide[B::UpperArmL] = {-30, 0, -50};
        slide[B::UpperArmR] = {-30, 0, 50};
        b.Key(0, m(RunPose(0)), {Support::Lowest});
        b.Key(0.2f, m(slide), body);
        b.Key(0.75f, m(slide), body);
        b.Key(1, m(RunPose(0)), {Support::Lowest});
        return b.Build();
    }
    // Forward roll: drop, tumble once around the hips, come up running.
    b.Key(0, m(RunPose(0)), {Support::Lowest});
    b.Key(0.15f, m(CrouchPose(1)), {Support::Lowest});
    for (int i = 1; i <= 3; ++i) {
        RigPose ball = m(BallPose());
        ball[B::Hips].x = 120.0f * i;
        b.Key(0.15f + 0.2f * i, ball, body);
    }
    // A full turn on from the start: the same pose as the run's, reached
    // without spinning back.
    RigPose up = m(RunPose(0));
    up[B::Hips].x += 360;
    b.Key(1, up, {Support::Lowest});
    return b.Build();
}

ClipPtr SideMoveClip(const RigSkeleton& s, std::string name, float length, const MotionStyle& style,
                     bool left, int variant) {
    // Symmetric stances are authored moving left and mirrored for the right,
    // the magnet put back in the right hand afterwards. Every move ends in
    // the stance's cruise pose at phase 0, where its run clip starts.
    auto side = [&](RigPose p) { return WithMagnet(left ? p : p.Mirrored(), style); };
    const float sign = left ? 1.0f : -1.0f;
    ClipBuilder b(s, std::move(name), length, WrapMode::Once);
    KeyOptions support = CruiseSupport(style, 0);
    RigPose home = CruisePose(style, 0);
    switch (style.stance) {
        case Stance::Foot: {
            RigPose push = RunPose(0.25f);
            push[B::Spine].z += 12;
            push[B::Hips].z += 8;
            RigPose hop = RunPose(0.5f);
            // Pushed off the right foot: the body leads left, the legs trail.
            hop[B::Spine].z += 18;
            hop[B::UpperLegL].z += 8;
            hop[B::UpperLegR].z += 22;
            hop[B::UpperArmR].z += 35;
            b.Key(0, side(push), {Support::Lowest});
            b.Key(0.45f, side(hop), {Support::Lowest, 0.08f});
            break;
        }
        case Stance::Board: {
            RigPose carve = WithMagnet(BoardPose(sign, 0.6f), style);
            carve[B::BoardMount].z += 14 * sign;
            b.Key(0.4f, carve, support);
            break;
        }
        case Stance::Rocket: {
            RigPose bank = RocketPose(0.5f);
            bank[B::Hips].z += 28;
            bank[B::Head].z -= 12;
            b.Key(0.4f, side(bank), support);
            break;
        }
        case Stance::Bike: {
            RigPose bank = BikePose(1);
            if (variant == 1) {  // inside leg out, as in a hard drift
                bank[B::UpperLegL] = {-50, 0, -40};
                bank[B::LowerLegL] = {20, 0, 0};
                bank[B::Hips].z += 8;
            }
            b.Key(0.45f, side(bank), support);
            break;
        }
    }
    if (style.stance != Stance::Foot) b.Key(0, home, support);
    b.Key(1, home, support);
    return b.Build();
}

ClipPtr WallRideClip(const RigSkeleton& s, std::string name, float length, bool wallOnLeft,
                     bool magnet) {
    // The board runs up the wall on its edge, deck turned away from the wall,
    // the rider standing out from it.
    const MotionStyle style{Stance::Board, magnet};
    const float sign = wallOnLeft ? 1.0f : -1.0f;
    RigPose ride = WithMagnet(BoardPose(-sign, 0.6f), style);
    ride[B::BoardMount] = {0, 0, -55 * sign};
    ride.boardOffset = {-0.2f * sign, 0.35f, 0};
    ride[B::Hips].z -= 30 * sign;
    ride = ClipBuilder::Ground(s, ride, kOnBoard);
    ride.rigOffset.x = -0.28f * sign;
    RigPose home = WithMagnet(BoardPose(0), style);
    ClipBuilder b(s, std::move(name), length, WrapMode::Once);
    b.Key(0, home, kOnBoard);
    b.Key(0.3f, ride, kFree);
    b.Key(0.7f, ride, kFree);
    b.Key(1, home, kOnBoard);
    return b.Build();
}

ClipPtr MountBoardClip(const RigSkeleton& s, std::string name, float length) {
    // Hop up while the board slides in under the feet.
    ClipBuilder b(s, std::move(name), length, WrapMode::Once);
    RigPose start = RunPose(0);
    start.boardOffset = {0, -0.3f, -0.4f};
    RigPose hop = TuckPose();
    hop.boardOffset = {0, -0.1f, -0.1f};
    b.Key(0, start, {Support::Lowest});
    b.Key(0.4f, hop, {Support::Lowest, 0.3f});
    b.Key(0.75f, BoardPose(0, 0.8f), kOnBoard);
    b.Key(1, BoardPose(0, 0.3f), kOnBoard);
    return b.Build();
}

}  // namespace velmora::content
