#pragma once
// Every clip a runner character carries, under the names of the hero's clip
// fields; lists hold variants, of which the run logic picks one at random.
// Lengths are chosen for the speeds the run plays them at (run clips at
// 1.75, side moves 2.25, jumps 5.25, sneaker jumps 6, the rest 3).
#include <vector>

#include "content/characters/motions.h"

namespace velmora::engine {
class Animation;
}

namespace velmora::content {

struct HeroClipSet {
    ClipPtr aniRunNormal, aniRunMagnet, aniRunSkis, aniRunSkisMagnet, aniRunRocket,
        aniRunRocketMagnet, aniRunJumper, aniRunCable, aniRunCableMagnet, aniRunBonus;
    std::vector<ClipPtr> aniJumpNormal, aniJumpMagnet, aniJumpSkis, aniJumpSkisMagnet, aniJumpPower,
        aniJumpMagnetPower, aniJumpSkisPower, aniJumpSkisMagnetPower;
    std::vector<ClipPtr> aniDownNormal, aniDownMagnet, aniDownSkis, aniDownSkisMagnet;
    ClipPtr aniLeftNormal, aniRightNormal, aniLeftMagnet, aniRightMagnet, aniLeftSkis, aniRightSkis,
        aniLeftSkisMagnet, aniRightSkisMagnet, aniLeftRocket, aniRightRocket, aniLeftRocketMagnet,
        aniRightRocketMagnet;
    std::vector<ClipPtr> aniLeftCable, aniRightCable, aniLeftCableMagnet, aniRightCableMagnet;
    ClipPtr aniLeftSkisWall, aniRightSkisWall, aniLeftSkisWallMagnet, aniRightSkisWallMagnet;
    ClipPtr aniFallNormal, aniFallMagnet, aniFallSkis, aniFallSkisMagnet, aniFallRocket,
        aniFallJumper, aniFallCable;
    ClipPtr aniDieFront, aniDieBack, aniDieBackScene, aniDieCatch;
    ClipPtr aniMoveUp, aniDriver, aniMoveDown;
    ClipPtr aniCallSkis, aniSideLeft, aniSideRight, aniIdleMenu, aniActionMenu, aniOhNoMenu;

    // Every clip once, singles and list entries alike.
    std::vector<ClipPtr> All() const;
    // Puts every clip on an animation component under its own name.
    void AddTo(engine::Animation& animation) const;
};

HeroClipSet BuildHeroClips(const RigSkeleton& skeleton);

}  // namespace velmora::content
