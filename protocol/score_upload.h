#pragma once

#include <cstdint>
#include <string>

#include "protocol/form_fields.h"
#include "protocol/result.h"

namespace velmora::protocol {

// The nine fields of a score upload, checked. A leaderboard only stays fair
// and readable when every field has a shape, a length and a range.
struct ScoreUpload {
    std::string table;
    std::string idUser;
    std::string name;
    std::string avatar;  // "Null" or an http(s) address
    std::int64_t score = 0;
    std::string country;  // "Null" or two capital letters
    std::int64_t win = 0;
    std::int64_t lose = 0;
    std::int64_t fail = 0;
};

struct ScoreLimits {
    std::size_t maxIdBytes = 128;
    std::size_t maxNameBytes = 64;
    std::size_t maxAvatarBytes = 512;
    std::int64_t maxScore = 1'000'000'000;
    // Races since the last successful upload; a player cannot finish more
    // than this many between two uploads.
    std::int64_t maxRacesPerUpload = 1000;
};

// A game table name: 1 to 32 letters, digits or "_".
bool IsValidTableName(std::string_view table);
// "Null" (unknown) or two capital letters.
bool IsValidCountry(std::string_view country);

Result<ScoreUpload> ParseScoreUpload(const FormFields& form, const ScoreLimits& limits);
inline Result<ScoreUpload> ParseScoreUpload(const FormFields& form) {
    return ParseScoreUpload(form, ScoreLimits{});
}

// The board size a request asks for: "limit" when present (capped at
// maxLimit), otherwise defaultLimit.
Result<int> ParseBoardLimit(const FormFields& form, int defaultLimit, int maxLimit);

}  // namespace velmora::protocol
