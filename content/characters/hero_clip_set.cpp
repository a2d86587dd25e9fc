/*
 * Builds a runner's set of animation clips for one skeleton and hands it to an animation
 * component. BuildHeroClips calls the recipes from motions.h with a name, a clip length and, where
 * the recipe takes one, a stance and magnet style, and stores each result in its field. Moves with
 * variants go through small helpers that return lists. All flattens fields and lists into one
 * vector and AddTo walks it, so a clip has to be reachable from All to get onto the component.
 */
#include "content/characters/hero_clip_set.h"

#include "engine/animation/animation.h"

namespace velmora::content {

namespace {
// Clip seconds, for the speeds given in the header.
constexpr float kRun = 1.05f, kJump = 2.6f, kFlip = 3.0f, kRoll = 2.1f, kSide = 0.75f, kWall = 1.5f,
                kFall = 1.5f, kCrash = 3.0f, kMount = 1.2f, kLookBack = 1.8f, kBurst = 1.5f;

constexpr MotionStyle kFoot{Stance::Foot, false}, kFootMagnet{Stance::Foot, true};
constexpr MotionStyle kBoard{Stance::Board, false}, kBoardMagnet{Stance::Board, true};
constexpr MotionStyle kRocket{Stance::Rocket, false}, kRocketMagnet{Stance::Rocket, true};
constexpr MotionStyle kBike{Stance::Bike, false}, kBikeMagnet{Stance::Bike, true};

// Both variants share one length, so the jump lasts the same whichever is picked: 2.6 clip seconds
// at speed 5.25 is about 0.5 s. The "2" suffix keeps their names apart, as both go onto the same
// component.
std::vector<ClipPtr> Jumps(const RigSkeleton& s, const std::string& name,
                           const MotionStyle& style) {
    return {JumpClip(s, name, kJump, style, JumpStyle::Tuck),
            JumpClip(s, name + "2", kJump, style, JumpStyle::Scissor)};
}

std::vector<ClipPtr> Rolls(const RigSkeleton& s, const std::string& name,
                           const MotionStyle& style) {
    return {RollClip(s, name, kRoll, style, 0), RollClip(s, name + "2", kRoll, style, 1)};
}

// Nothing here ties the name to the side, so the caller has to keep them in step: "moveCableLeft"
// goes with left = true and yields "moveCableLeft" and "moveCableLeft2".
std::vector<ClipPtr> BikeSides(const RigSkeleton& s, const std::string& name,
                               const MotionStyle& style, bool left) {
    return {SideMoveClip(s, name, kSide, style, left, 0),
            SideMoveClip(s, name + "2", kSide, style, left, 1)};
}
}  // namespace

// The recipes build for the given skeleton, so a character with other proportions needs its own
// call.
HeroClipSet BuildHeroClips(const RigSkeleton& s) {
    HeroClipSet c;
    // 1.05 clip seconds at the run speed of 1.75 show for 0.6 s. Each stance here uses that same
    // length, so changing stance or taking the magnet keeps the cycle time.
    c.aniRunNormal = RunClip(s, "runNormal", kRun, kFoot);
    c.aniRunMagnet = RunClip(s, "runMagnet", kRun, kFootMagnet);
    c.aniRunSkis = RunClip(s, "runSkis", kRun, kBoard);
    c.aniRunSkisMagnet = RunClip(s, "runSkisMagnet", kRun, kBoardMagnet);
    c.aniRunRocket = RunClip(s, "runRocket", kRun, kRocket);
    c.aniRunRocketMagnet = RunClip(s, "runRocketMagnet", kRun, kRocketMagnet);
    // The trampoline and bonus recipes take no MotionStyle, so neither clip has a magnet twin.
    c.aniRunJumper = TrampolineClip(s, "runJumper", kBurst);
    c.aniRunCable = RunClip(s, "runCable", kRun, kBike);
    c.aniRunCableMagnet = RunClip(s, "runCableMagnet", kRun, kBikeMagnet);
    c.aniRunBonus = BonusLeapClip(s, "runBonus", kBurst);

    c.aniJumpNormal = Jumps(s, "jumpNormal", kFoot);
    c.aniJumpMagnet = Jumps(s, "jumpMagnet", kFootMagnet);
    c.aniJumpSkis = Jumps(s, "jumpSkis", kBoard);
    c.aniJumpSkisMagnet = Jumps(s, "jumpSkisMagnet", kBoardMagnet);
    // These fields are lists too, so the single flip is wrapped in braces and a random pick always
    // gives it. 3.0 clip seconds at speed 6 show for 0.5 s, close to the plain jump.
    c.aniJumpPower = {JumpClip(s, "jumpPower", kFlip, kFoot, JumpStyle::Flip)};
    c.aniJumpMagnetPower = {JumpClip(s, "jumpMagnetPower", kFlip, kFootMagnet, JumpStyle::Flip)};
    c.aniJumpSkisPower = {JumpClip(s, "jumpSkisPower", kFlip, kBoard, JumpStyle::Flip)};
    c.aniJumpSkisMagnetPower = {
        JumpClip(s, "jumpSkisMagnetPower", kFlip, kBoardMagnet, JumpStyle::Flip)};

    c.aniDownNormal = Rolls(s, "downNormal", kFoot);
    c.aniDownMagnet = Rolls(s, "downMagnet", kFootMagnet);
    c.aniDownSkis = Rolls(s, "downSkis", kBoard);
    c.aniDownSkisMagnet = Rolls(s, "downSkisMagnet", kBoardMagnet);

    // On foot, board and rocket only variant 0 is used, so these fields hold one clip instead of a
    // list. 0.75 / 2.25 shows each for a third of a second.
    c.aniLeftNormal = SideMoveClip(s, "moveNormalLeft", kSide, kFoot, true, 0);
    c.aniRightNormal = SideMoveClip(s, "moveNormalRight", kSide, kFoot, false, 0);
    c.aniLeftMagnet = SideMoveClip(s, "moveMagnetLeft", kSide, kFootMagnet, true, 0);
    c.aniRightMagnet = SideMoveClip(s, "moveMagnetRight", kSide, kFootMagnet, false, 0);
    c.aniLeftSkis = SideMoveClip(s, "moveSkisLeft", kSide, kBoard, true, 0);
    c.aniRightSkis = SideMoveClip(s, "moveSkisRight", kSide, kBoard, false, 0);
    c.aniLeftSkisMagnet = SideMoveClip(s, "moveSkisMagnetLeft", kSide, kBoardMagnet, true, 0);
    c.aniRightSkisMagnet = SideMoveClip(s, "moveSkisMagnetRight", kSide, kBoardMagnet, false, 0);
    c.aniLeftRocket = SideMoveClip(s, "moveRocketLeft", kSide, kRocket, true, 0);
    c.aniRightRocket = SideMoveClip(s, "moveRocketRight", kSide, kRocket, false, 0);
    c.aniLeftRocketMagnet = SideMoveClip(s, "moveRocketMagnetLeft", kSide, kRocketMagnet, true, 0);
    c.aniRightRocketMagnet =
        SideMoveClip(s, "moveRocketMagnetRight", kSide, kRocketMagnet, false, 0);
    c.aniLeftCable = BikeSides(s, "moveCableLeft", kBike, true);
    c.aniRightCable = BikeSides(s, "moveCableRight", kBike, false);
    c.aniLeftCableMagnet = BikeSides(s, "moveCableMagnetLeft", kBikeMagnet, true);
    c.aniRightCableMagnet = BikeSides(s, "moveCableMagnetRight", kBikeMagnet, false);

    // The two flags are wallOnLeft, then magnet. Both are bool, so swapping them would still
    // compile: (false, true) is the right wall with the magnet.
    c.aniLeftSkisWall = WallRideClip(s, "wallLeftSkis", kWall, true, false);
    c.aniRightSkisWall = WallRideClip(s, "wallRightSkis", kWall, false, false);
    c.aniLeftSkisWallMagnet = WallRideClip(s, "wallLeftSkisMagnet", kWall, true, true);
    c.aniRightSkisWallMagnet = WallRideClip(s, "wallRightSkisMagnet", kWall, false, true);

    // Only the foot and board falls come with a magnet twin; the rocket, trampoline and bike falls
    // pass false.
    c.aniFallNormal = FallClip(s, "fallNormal", kFall, FallStyle::Foot, false);
    c.aniFallMagnet = FallClip(s, "fallMagnet", kFall, FallStyle::Foot, true);
    c.aniFallSkis = FallClip(s, "fallSkis", kFall, FallStyle::Board, false);
    c.aniFallSkisMagnet = FallClip(s, "fallSkisMagnet", kFall, FallStyle::Board, true);
    c.aniFallRocket = FallClip(s, "fallRocket", kFall, FallStyle::Rocket, false);
    c.aniFallJumper = FallClip(s, "fallJumper", kFall, FallStyle::Trampoline, false);
    c.aniFallCable = FallClip(s, "fallCable", kFall, FallStyle::Bike, false);

    c.aniDieFront = CrashClip(s, "dieFront", kCrash, CrashStyle::Front);
    c.aniDieBack = CrashClip(s, "dieBack", kCrash, CrashStyle::Back);
    c.aniDieBackScene = CrashClip(s, "dieBackScene", kCrash, CrashStyle::BackScene);
    c.aniDieCatch = CrashClip(s, "dieCatch", kCrash, CrashStyle::Caught);

    c.aniMoveUp = BalloonClip(s, "balloonUp", 1.8f, BalloonPhase::TakeOff);
    c.aniDriver = BalloonClip(s, "balloonDriver", 2.0f, BalloonPhase::Flight);
    c.aniMoveDown = BalloonClip(s, "balloonDown", kFall, BalloonPhase::Landing);

    c.aniCallSkis = MountBoardClip(s, "callSkis", kMount);
    // 1.8 clip seconds at speed 3 is 0.6 s, the same as a run clip's 1.05 / 1.75, so the two
    // cycles match in time. The clip names differ from the field names, and a lookup by name needs
    // the string given here.
    c.aniSideLeft = LookBackClip(s, "seeSideLeft", kLookBack, true);
    c.aniSideRight = LookBackClip(s, "seeSideRight", kLookBack, false);
    // Menus play these at speed 1.
    c.aniIdleMenu = IdleClip(s, "idleMenu", 3.0f);
    c.aniActionMenu = WaveClip(s, "actionMenu", 2.0f);
    // OhNoClip ends on RunPose(0), which is also the foot stance's cruise pose at phase 0, so the
    // run can follow on from it.
    c.aniOhNoMenu = OhNoClip(s, "ohNoMenu", 1.6f);
    return c;
}

std::vector<ClipPtr> HeroClipSet::All() const {
    // This list is kept by hand: a new single clip must be added here and a new list below, or
    // AddTo misses it. Null fields are kept, so a default-built set gives 46 null entries, while
    // BuildHeroClips leads to 46 singles plus 28 list entries, 74 in all.
    std::vector<ClipPtr> out = {aniRunNormal,
                                aniRunMagnet,
                                aniRunSkis,
                                aniRunSkisMagnet,
                                aniRunRocket,
                                aniRunRocketMagnet,
                                aniRunJumper,
                                aniRunCable,
                                aniRunCableMagnet,
                                aniRunBonus,
                                aniLeftNormal,
                                aniRightNormal,
                                aniLeftMagnet,
                                aniRightMagnet,
                                aniLeftSkis,
                                aniRightSkis,
                                aniLeftSkisMagnet,
                                aniRightSkisMagnet,
                                aniLeftRocket,
                                aniRightRocket,
                                aniLeftRocketMagnet,
                                aniRightRocketMagnet,
                                aniLeftSkisWall,
                                aniRightSkisWall,
                                aniLeftSkisWallMagnet,
                                aniRightSkisWallMagnet,
                                aniFallNormal,
                                aniFallMagnet,
                                aniFallSkis,
                                aniFallSkisMagnet,
                                aniFallRocket,
                                aniFallJumper,
                                aniFallCable,
                                aniDieFront,
                                aniDieBack,
                                aniDieBackScene,
                                aniDieCatch,
                                aniMoveUp,
                                aniDriver,
                                aniMoveDown,
                                aniCallSkis,
                                aniSideLeft,
                                aniSideRight,
                                aniIdleMenu,
                                aniActionMenu,
                                aniOhNoMenu};
    // Going through pointers avoids copying the vectors; only the shared pointers inside are
    // copied. An empty list adds nothing.
    for (const auto* list :
         {&aniJumpNormal, &aniJumpMagnet, &aniJumpSkis, &aniJumpSkisMagnet, &aniJumpPower,
          &aniJumpMagnetPower, &aniJumpSkisPower, &aniJumpSkisMagnetPower, &aniDownNormal,
          &aniDownMagnet, &aniDownSkis, &aniDownSkisMagnet, &aniLeftCable, &aniRightCable,
          &aniLeftCableMagnet, &aniRightCableMagnet})
        out.insert(out.end(), list->begin(), list->end());
    return out;
}

void HeroClipSet::AddTo(engine::Animation& animation) const {
    // The null check matters for a set filled only in part, because All passes empty fields
    // through.
    for (const ClipPtr& clip : All())
        if (clip) animation.AddClip(clip);
}

}  // namespace velmora::content
