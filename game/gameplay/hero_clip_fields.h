#pragma once
// The runner's clip fields, by name of a clip on its animation component. An
// empty name, a name the component does not hold and an empty list are all
// "no clip": the state changes, nothing is played.
#include <string>
#include <vector>

namespace velmora::game {

using ClipName = std::string;
using ClipNameList = std::vector<std::string>;

struct HeroClipFields {
    ClipName aniRunNormal, aniRunMagnet, aniRunSkis, aniRunSkisMagnet, aniRunRocket,
        aniRunRocketMagnet, aniRunJumper, aniRunCable, aniRunCableMagnet, aniRunBonus;
    ClipNameList aniJumpNormal, aniJumpMagnet, aniJumpSkis, aniJumpSkisMagnet, aniJumpPower,
        aniJumpMagnetPower, aniJumpSkisPower, aniJumpSkisMagnetPower;
    ClipNameList aniDownNormal, aniDownMagnet, aniDownSkis, aniDownSkisMagnet;
    ClipName aniLeftNormal, aniRightNormal, aniLeftMagnet, aniRightMagnet, aniLeftSkis,
        aniRightSkis, aniLeftSkisMagnet, aniRightSkisMagnet, aniLeftRocket, aniRightRocket,
        aniLeftRocketMagnet, aniRightRocketMagnet;
    ClipNameList aniLeftCable, aniRightCable, aniLeftCableMagnet, aniRightCableMagnet;
    ClipName aniLeftSkisWall, aniRightSkisWall, aniLeftSkisWallMagnet, aniRightSkisWallMagnet;
    ClipName aniFallNormal, aniFallMagnet, aniFallSkis, aniFallSkisMagnet, aniFallRocket,
        aniFallJumper, aniFallCable;
    ClipName aniDieFront, aniDieBack, aniDieBackScene, aniDieCatch;
    ClipName aniMoveUp, aniDriver, aniMoveDown;
    ClipName aniCallSkis, aniSideLeft, aniSideRight, aniIdleMenu, aniActionMenu, aniOhNoMenu;
};

}  // namespace velmora::game
