#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora::engine {

// The device's system language. The numbering is fixed (0..42): stored
// country guesses and the start-up language choice index tables by it.
enum class SystemLanguage : int {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};

inline constexpr int kSystemLanguageCount = 43;

// Display name as shown in settings and accepted by --system-language,
// e.g. "French", "Chinese (simplified)", "Serbo-Croatian".
std::string SystemLanguageName(SystemLanguage lang);

// Accepts a display name ("Chinese (simplified)") or the C++ identifier
// ("ChineseSimplified"), case-insensitively. Unmatched text gives Unknown.
SystemLanguage SystemLanguageFromName(std::string_view name);

// Accepts a POSIX locale ("fr_FR.UTF-8", "fr_FR", "fr", "zh_TW", "sr@latin")
// or a BCP 47 tag ("pt-BR", "zh-Hant-TW"). "C", "POSIX", empty text and
// unmapped languages give Unknown. Chinese: a mainland or Singapore region or
// the Hans script gives ChineseSimplified; Taiwan, Hong Kong, Macau or Hant
// gives ChineseTraditional; plain "zh" gives the generic Chinese.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

// What --system-language accepts: a display name or identifier first, then a
// locale. Empty when the text is neither a name nor shaped like a locale
// (letters, then optional _REGION, .codeset, @modifier), so the app can reject
// a typo instead of silently running with Unknown.
std::optional<SystemLanguage> ParseSystemLanguage(std::string_view text);

}  // namespace velmora::engine
