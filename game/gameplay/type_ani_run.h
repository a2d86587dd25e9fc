/*
 * Numbers the runner's clips so that a whole group can be recognised by comparing a value with the
 * group's first and last members.
 */
#pragma once
// The runner's clip types. The ranges are relied on: run states 2-10, jumps
// 12-19, jumps and falls 12-26.
#include <string_view>

namespace velmora::game {

// Values follow from position, so an entry added in the middle shifts all those after it, and one
// added inside a range joins that group.
enum class TypeAniRun : int {
    none = 0,
    idleMenu,
    runNormal,
    runMagnet,
    runSkis,
    runSkisMagnet,
    runRocket,
    runRocketMagnet,
    runCable,
    runCableMagnet,
    runJumper,
    runBonus,
    jumpNormal,
    jumpPower,
    jumpMagnet,
    jumpMagnetPower,
    jumpSkis,
    jumpSkisPower,
    jumpSkisMagnet,
    jumpSkisMagnetPower,
    fallNormal,
    fallMagnet,
    fallSkis,
    fallSkisMagnet,
    fallRocket,
    fallCable,
    fallJumper,
    // Left and right moves list the same eight variants in the same order, so a right move is its
    // left one plus 8: 27 and 35 for the normal pair.
    moveNormalLeft,
    moveMagnetLeft,
    moveSkisLeft,
    moveSkisMagnetLeft,
    moveRocketLeft,
    moveRocketMagnetLeft,
    moveCableLeft,
    moveCableMagnetLeft,
    moveNormalRight,
    moveMagnetRight,
    moveSkisRight,
    moveSkisMagnetRight,
    moveRocketRight,
    moveRocketMagnetRight,
    moveCableRight,
    moveCableMagnetRight,
    downNormal,
    downMagnet,
    downSkis,
    downSkisMagnet,
    callSkis,
    balloonUp,
    balloonDown,
    balloonDriver,
    seeSideLeft,
    seeSideRight,
    wallLeftSkis,
    wallRightSkis,
    wallLeftSkisMagnet,
    wallRightSkisMagnet,
    dieFront,
    dieBack,
    dieBackScene,
    dieCatch,
};

// The last value, 60, plus one for none; it has to be raised by hand when a clip is added.
inline constexpr int kTypeAniRunCount = 61;

// runBonus is 11, just past the end, so it is not a run clip here.
inline bool IsRunClip(TypeAniRun t) {
    const int v = static_cast<int>(t);
    return v >= static_cast<int>(TypeAniRun::runNormal) &&
           v <= static_cast<int>(TypeAniRun::runJumper);
}
inline bool IsJumpClip(TypeAniRun t) {
    const int v = static_cast<int>(t);
    return v >= static_cast<int>(TypeAniRun::jumpNormal) &&
           v <= static_cast<int>(TypeAniRun::jumpSkisMagnetPower);
}
// fallNormal, 20, passes here but not in IsJumpClip, which ends at 19.
inline bool IsJumpOrFallClip(TypeAniRun t) {
    const int v = static_cast<int>(t);
    return v >= static_cast<int>(TypeAniRun::jumpNormal) &&
           v <= static_cast<int>(TypeAniRun::fallJumper);
}

std::string_view TypeAniRunName(TypeAniRun type);

}  // namespace velmora::game
