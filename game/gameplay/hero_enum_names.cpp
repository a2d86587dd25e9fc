/*
 * Turns the runner's status and clip values into readable names. Both functions use the numeric
 * value of the enum as an index into a constant table, so the order of the strings must follow the
 * order of the enum. The returned views point at string literals and stay valid for the whole
 * program.
 */
#include <array>

#include "game/gameplay/status_hero.h"
#include "game/gameplay/type_ani_run.h"

namespace velmora::game {

std::string_view StatusHeroName(StatusHero status) {
    static constexpr std::array<std::string_view, 10> kNames = {
        "idle", "run", "jump", "down", "left", "right", "fall", "fallA", "fallB", "fallC"};
    const auto index = static_cast<size_t>(status);
    // Casting to size_t turns a negative value into a huge index, so this one comparison catches
    // values below and above the table.
    return index < kNames.size() ? kNames[index] : std::string_view("unknown");
}

std::string_view TypeAniRunName(TypeAniRun type) {
    // Sized by kTypeAniRunCount: a surplus name fails to compile, but a missing one leaves an
    // empty name at the end without any error.
    static constexpr std::array<std::string_view, kTypeAniRunCount> kNames = {
        "none",
        "idleMenu",
        "runNormal",
        "runMagnet",
        "runSkis",
        "runSkisMagnet",
        "runRocket",
        "runRocketMagnet",
        "runCable",
        "runCableMagnet",
        "runJumper",
        "runBonus",
        "jumpNormal",
        "jumpPower",
        "jumpMagnet",
        "jumpMagnetPower",
        "jumpSkis",
        "jumpSkisPower",
        "jumpSkisMagnet",
        "jumpSkisMagnetPower",
        "fallNormal",
        "fallMagnet",
        "fallSkis",
        "fallSkisMagnet",
        "fallRocket",
        "fallCable",
        "fallJumper",
        "moveNormalLeft",
        "moveMagnetLeft",
        "moveSkisLeft",
        "moveSkisMagnetLeft",
        "moveRocketLeft",
        "moveRocketMagnetLeft",
        "moveCableLeft",
        "moveCableMagnetLeft",
        "moveNormalRight",
        "moveMagnetRight",
        "moveSkisRight",
        "moveSkisMagnetRight",
        "moveRocketRight",
        "moveRocketMagnetRight",
        "moveCableRight",
        "moveCableMagnetRight",
        "downNormal",
        "downMagnet",
        "downSkis",
        "downSkisMagnet",
        "callSkis",
        "balloonUp",
        "balloonDown",
        "balloonDriver",
        "seeSideLeft",
        "seeSideRight",
        "wallLeftSkis",
        "wallRightSkis",
        "wallLeftSkisMagnet",
        "wallRightSkisMagnet",
        "dieFront",
        "dieBack",
        "dieBackScene",
        "dieCatch",
    };
    const auto index = static_cast<size_t>(type);
    return index < kNames.size() ? kNames[index] : std::string_view("unknown");
}

}  // namespace velmora::game
