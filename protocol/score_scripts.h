#pragma once
// The score scripts' addresses, relative to the score server's base
// ("http://127.0.0.1:8642/"): named once here for the game, the server and
// the load tool. They keep the names of the original PHP scripts, which the
// game's configuration and the peers' measuring scripts use.
#include <array>
#include <string_view>

namespace velmora::protocol {

inline constexpr char kPostScoreScript[] = "PostScoreVL.php";  // POST: a score upload
inline constexpr char kWorldBoardScript[] = "GetScoreVL.php";
inline constexpr char kCountryBoardScript[] = "GetScoreCountryVL.php";
inline constexpr char kMultiplayerBoardScript[] = "GetDataMultiplayerVL.php";
inline constexpr char kMissionScript[] = "GetMissions.php";
inline constexpr char kChallengeScript[] = "GetChallenge.php";

inline constexpr std::array<std::string_view, 6> kScoreScripts = {
    kPostScoreScript,        kWorldBoardScript, kCountryBoardScript,
    kMultiplayerBoardScript, kMissionScript,    kChallengeScript};

}  // namespace velmora::protocol
