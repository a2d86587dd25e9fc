#include "game/online/country_codes.h"

#include <array>
#include <string_view>

namespace velmora::game {
namespace {

// Indexed by the enumeration's value, 0 to 42.
constexpr std::array<std::string_view, engine::kSystemLanguageCount> kCodes = {
    "ZA",    // Afrikaans
    "SA",    // Arabic
    "US",    // Basque
    "BY",    // Belarusian
    "BJ",    // Bulgarian
    "ES",    // Catalan
    "CN",    // Chinese
    "HK",    // Czech
    "DK",    // Danish
    "BE",    // Dutch
    "US",    // English
    "EE",    // Estonian
    "FU",    // Faroese
    "FI",    // Finnish
    "FR",    // French
    "DE",    // German
    "JR",    // Greek
    "IL",    // Hebrew
    "HU",    // Hungarian
    "IS",    // Icelandic
    "ID",    // Indonesian
    "IT",    // Italian
    "JP",    // Japanese
    "KR",    // Korean
    "LV",    // Latvian
    "LT",    // Lithuanian
    "NO",    // Norwegian
    "PL",    // Polish
    "PT",    // Portuguese
    "RO",    // Romanian
    "RU",    // Russian
    "SP",    // Serbo-Croatian
    "SK",    // Slovak
    "SI",    // Slovenian
    "ES",    // Spanish
    "SE",    // Swedish
    "TH",    // Thai
    "TR",    // Turkish
    "UA",    // Ukrainian
    "VN",    // Vietnamese
    "CN",    // Chinese (simplified)
    "CN",    // Chinese (traditional)
    "Null",  // Unknown
};

constexpr std::string_view kUnknownCode = "Null";

}  // namespace

std::string ToCountryCode(engine::SystemLanguage language) {
    const int value = static_cast<int>(language);
    if (value < 0 || value >= engine::kSystemLanguageCount) return std::string(kUnknownCode);
    return std::string(kCodes[static_cast<size_t>(value)]);
}

}  // namespace velmora::game
