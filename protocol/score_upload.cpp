/*
 * Checks the form fields of a score upload and builds a ScoreUpload from them, and reads the row
 * limit of a board request. All nine required fields are collected first, so a missing one is
 * reported before any bad one; the values are then checked one after another, and the first
 * failure ends the parse.
 */
#include "protocol/score_upload.h"

#include "protocol/text_checks.h"

namespace velmora::protocol {
namespace {

// A field that is present but empty passes; the caller decides for each field whether that is
// acceptable.
Result<std::string> RequiredText(const FormFields& form, std::string_view name) {
    auto value = form.Get(name);
    if (!value) return Result<std::string>::Fail("missing field " + std::string(name));
    return std::string(*value);
}

// "Null" stands for no avatar and skips the address checks.
bool IsValidAvatar(std::string_view avatar, std::size_t maxBytes) {
    if (avatar == "Null") return true;
    if (avatar.size() > maxBytes) return false;
    const bool http = avatar.rfind("http://", 0) == 0 || avatar.rfind("https://", 0) == 0;
    // ";" would end the row field; blanks and controls have no place in an address.
    return http && IsPrintableAscii(avatar, ";");
}

}  // namespace

bool IsValidTableName(std::string_view table) {
    if (table.empty() || table.size() > 32) return false;
    for (const char c : table) {
        const bool ok =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

// Accepts "Null" or two capital letters: "FR" passes, "fr" does not.
bool IsValidCountry(std::string_view country) {
    if (country == "Null") return true;
    return country.size() == 2 && country[0] >= 'A' && country[0] <= 'Z' && country[1] >= 'A' &&
           country[1] <= 'Z';
}

bool IsValidUploadId(std::string_view id) {
    if (id.size() < kMinUploadIdBytes || id.size() > kMaxUploadIdBytes) return false;
    for (const char c : id) {
        if (!IsAlphanumeric(std::string_view(&c, 1)) && c != '-' && c != '_') return false;
    }
    return true;
}

Result<ScoreUpload> ParseScoreUpload(const FormFields& form, const ScoreLimits& limits) {
    using R = Result<ScoreUpload>;
    ScoreUpload up;
    std::string texts[9];
    // The order fixes the indexes into texts used below; win, lose and fail must stay at 6 to 8,
    // in the order of counters.
    static constexpr std::string_view kNames[9] = {"table",   "idUser", "name", "avatar", "score",
                                                   "country", "win",    "lose", "fail"};
    for (int i = 0; i < 9; ++i) {
        auto text = RequiredText(form, kNames[i]);
        if (!text) return R::Fail(text.error());
        texts[i] = std::move(text).value();
    }
    up.table = texts[0];
    if (!IsValidTableName(up.table)) return R::Fail("bad table");
    up.idUser = texts[1];
    // "Null" marks an absent avatar or country, and it is refused as an id.
    if (up.idUser.empty() || up.idUser.size() > limits.maxIdBytes ||
        !IsPrintableAscii(up.idUser, ";") || up.idUser == "Null") {
        return R::Fail("bad idUser");
    }
    up.name = texts[2];
    if (up.name.empty() || up.name.size() > limits.maxNameBytes || !IsValidUtf8(up.name)) {
        return R::Fail("bad name");
    }
    // An empty avatar is replaced before the check, so it is accepted as "Null".
    up.avatar = texts[3].empty() ? std::string("Null") : texts[3];
    if (!IsValidAvatar(up.avatar, limits.maxAvatarBytes)) return R::Fail("bad avatar");
    const auto score = ParseDecimal(texts[4], limits.maxScore);
    if (!score) return R::Fail("bad score");
    up.score = *score;
    up.country = texts[5].empty() ? std::string("Null") : texts[5];
    if (!IsValidCountry(up.country)) return R::Fail("bad country");
    std::int64_t* counters[3] = {&up.win, &up.lose, &up.fail};
    for (int i = 0; i < 3; ++i) {
        const auto count = ParseDecimal(texts[6 + i], limits.maxRacesPerUpload);
        if (!count) return R::Fail("bad " + std::string(kNames[6 + i]));
        *counters[i] = *count;
    }
    // Each counter may pass alone while the sum is too large: with a limit of 10, counts of 6, 6
    // and 0 are refused.
    if (up.win + up.lose + up.fail > limits.maxRacesPerUpload) return R::Fail("too many races");
    // The id is optional: absent or empty leaves up.uploadId as it was, but any other value must
    // be valid.
    if (const auto id = form.Get(kUploadIdField); id && !id->empty()) {
        if (!IsValidUploadId(*id)) return R::Fail("bad uploadId");
        up.uploadId = std::string(*id);
    }
    return up;
}

// Without a "limit" field the default is returned as given, not capped by maxLimit. With a
// maxLimit of 100, "250" becomes 100, while "0" is an error.
Result<int> ParseBoardLimit(const FormFields& form, int defaultLimit, int maxLimit) {
    const auto text = form.Get("limit");
    if (!text) return defaultLimit;
    const auto value = ParseDecimal(*text, 1'000'000);
    if (!value || *value < 1) return Result<int>::Fail("bad limit");
    return static_cast<int>(*value > maxLimit ? maxLimit : *value);
}

}  // namespace velmora::protocol
