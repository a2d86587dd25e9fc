#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "protocol/form_fields.h"
#include "protocol/result.h"

namespace velmora::protocol {

// The nine fields of a score upload (and an optional upload id), checked. A leaderboard only stays
// fair and readable when every field has a shape, a length and a range.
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
    // Optional (kUploadIdField): names this upload so that a client may send
    // it again after a lost reply without its races being added twice. Empty
    // when the form has none, which is how uploads worked before it.
    std::string uploadId;
};

// The form field of the upload id: 8 to 64 letters, digits, "-" or "_",
// chosen by the client for each new upload (a random 128-bit value in hex or
// a UUID is right) and sent unchanged with every retry of that upload. A
// server that knows the field answers a repeated id "Done" without applying
// the upload again while it remembers the id (docs/server.md says how long);
// one that does not ignores the field.
inline constexpr char kUploadIdField[] = "uploadId";
inline constexpr std::size_t kMinUploadIdBytes = 8;
inline constexpr std::size_t kMaxUploadIdBytes = 64;
bool IsValidUploadId(std::string_view id);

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
