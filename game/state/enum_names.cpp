/*
 * Gives the text name of a game status or item by using the enum value as an index into a fixed
 * table. The tables must keep the order of the enums, so a value added or moved there needs the
 * same change here.
 */
#include <array>

#include "game/state/status_game.h"
#include "game/state/type_items.h"

namespace velmora::game {

std::string_view StatusGameName(StatusGame status) {
    static constexpr std::array<std::string_view, 8> kNames = {
        "menu", "start", "play", "pause", "flyScene", "over", "bonusEffect", "stop"};
    // A negative value becomes a huge index in this cast, so the single comparison below catches
    // both ends: status 7 gives "stop", while 8 or -1 gives "unknown".
    const auto index = static_cast<size_t>(status);
    return index < kNames.size() ? kNames[index] : std::string_view("unknown");
}

std::string_view TypeItemsName(TypeItems item) {
    static constexpr std::array<std::string_view, 20> kNames = {
        "coin",       "key",       "sneaker",    "magnet",       "jetpack",
        "trampoline", "xpoint",    "hoverboard", "scoreBooster", "headStart",
        "mysteryBox", "hoverbike", "balloon",    "missions",     "challenge",
        "nextGate",   "roadBonus", "boxBonus",   "startTunner",  "endTunner"};
    const auto index = static_cast<size_t>(item);
    return index < kNames.size() ? kNames[index] : std::string_view("unknown");
}

}  // namespace velmora::game
