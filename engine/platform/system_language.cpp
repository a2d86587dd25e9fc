/*
 * Maps text to SystemLanguage and back through two constant tables, keeping no state between
 * calls. A name is reduced to lower-case letters and digits and compared with the display names. A
 * locale is cut into language, region and script; its language code is looked up, and region and
 * script count for Chinese alone. ParseSystemLanguage tries the name first and the locale second.
 */
#include "engine/platform/system_language.h"

#include <array>
#include <cctype>

namespace velmora::engine {
namespace {

// Indexed by the enum's number, so the order must match SystemLanguage exactly: entry 10 is
// "English" because English = 10. Too few entries would still compile and leave empty names at the
// end.
constexpr std::array<std::string_view, kSystemLanguageCount> kDisplayNames = {
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "Serbo-Croatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "Chinese (simplified)",
    "Chinese (traditional)",
    "Unknown",
};

struct LanguageCode {
    std::string_view code;
    SystemLanguage language;
};

// ISO 639 codes, including the retired ones older systems still report
// (iw, in, sh) and the Norwegian written forms.
constexpr std::array<LanguageCode, 48> kLanguageCodes = {{
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"zh", SystemLanguage::Chinese},       {"cs", SystemLanguage::Czech},
    {"da", SystemLanguage::Danish},        {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},       {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese},       {"fi", SystemLanguage::Finnish},
    {"fr", SystemLanguage::French},        {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},         {"he", SystemLanguage::Hebrew},
    {"iw", SystemLanguage::Hebrew},        {"hu", SystemLanguage::Hungarian},
    {"is", SystemLanguage::Icelandic},     {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian},    {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},      {"ko", SystemLanguage::Korean},
    {"lv", SystemLanguage::Latvian},       {"lt", SystemLanguage::Lithuanian},
    {"no", SystemLanguage::Norwegian},     {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},     {"pl", SystemLanguage::Polish},
    {"pt", SystemLanguage::Portuguese},    {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},       {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sh", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},    {"mo", SystemLanguage::Romanian},
}};

// Lower-case letters and digits only, so "Chinese (simplified)",
// "ChineseSimplified" and "chinese-simplified" compare equal.
std::string Normalize(std::string_view text) {
    std::string out;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u)) out += static_cast<char>(std::tolower(u));
    }
    return out;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// True for empty text too, so SplitLocale tests the length beside each call.
bool AllAlpha(std::string_view text) {
    for (char c : text) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

struct LocaleParts {
    std::string language;  // lower case
    std::string region;    // upper-case letters as given, lower-cased here
    std::string script;    // lower case, from a BCP 47 tag or @modifier
};

// "ll[_RR][.codeset][@modifier]" or "ll[-Script][-RR]". Empty language when
// the text does not have that shape.
LocaleParts SplitLocale(std::string_view text) {
    LocaleParts parts;
    std::string_view rest = text;
    std::string_view modifier;
    // The modifier is cut off before the codeset because it comes last: in "sr_RS.UTF-8@latin",
    // cutting at the dot first would throw "latin" away with the codeset.
    if (const auto at = rest.find('@'); at != std::string_view::npos) {
        modifier = rest.substr(at + 1);
        rest = rest.substr(0, at);
    }
    if (const auto dot = rest.find('.'); dot != std::string_view::npos) rest = rest.substr(0, dot);

    std::string_view fields[3];
    int count = 0;
    while (!rest.empty()) {
        const auto sep = rest.find_first_of("_-");
        // A fourth field is refused here, before it could be written past the end of the array.
        if (count == 3) return {};
        fields[count++] = rest.substr(0, sep);
        if (sep == std::string_view::npos) break;
        rest = rest.substr(sep + 1);
        // Text ending in a separator, such as "fr_", is malformed. A doubled one ("fr__FR") leaves
        // an empty middle field, which the loop below refuses.
        if (rest.empty()) return {};
    }
    // Two or three letters are required, so "C" and "French" both fail, as does text that starts
    // with a separator.
    if (count == 0 || fields[0].size() < 2 || fields[0].size() > 3 || !AllAlpha(fields[0])) {
        return {};
    }
    parts.language = Lower(fields[0]);
    for (int i = 1; i < count; ++i) {
        // Fields are told apart by shape, not position: four letters make a script, anything else
        // non-empty a region. "zh-Hant-TW" gives script "hant" and region "tw".
        if (fields[i].size() == 4 && AllAlpha(fields[i])) {
            parts.script = Lower(fields[i]);
        } else if (!fields[i].empty()) {
            parts.region = Lower(fields[i]);
        } else {
            return {};
        }
    }
    // A script in the tag itself wins over the modifier. The modifier's text is not checked, so
    // "de_DE@euro" gets the script "euro", which the lookup for German does not read.
    if (parts.script.empty() && !modifier.empty()) parts.script = Lower(modifier);
    return parts;
}

// Script is tested before region because it is the more specific: "zh-Hans-HK" is simplified
// although Hong Kong alone would mean traditional.
SystemLanguage ChineseFor(const LocaleParts& parts) {
    if (parts.script == "hant") return SystemLanguage::ChineseTraditional;
    if (parts.script == "hans") return SystemLanguage::ChineseSimplified;
    if (parts.region == "tw" || parts.region == "hk" || parts.region == "mo") {
        return SystemLanguage::ChineseTraditional;
    }
    if (parts.region == "cn" || parts.region == "sg") return SystemLanguage::ChineseSimplified;
    return SystemLanguage::Chinese;
}

std::optional<SystemLanguage> FromExactName(std::string_view name) {
    const std::string wanted = Normalize(name);
    if (wanted.empty()) return std::nullopt;
    for (int i = 0; i < kSystemLanguageCount; ++i) {
        // The loop index is the enum value. "Unknown" is itself a table entry, so that word gives
        // a filled result holding Unknown, not an empty one.
        if (Normalize(kDisplayNames[static_cast<std::size_t>(i)]) == wanted) {
            return static_cast<SystemLanguage>(i);
        }
    }
    return std::nullopt;
}

}  // namespace

std::string SystemLanguageName(SystemLanguage lang) {
    const int index = static_cast<int>(lang);
    if (index < 0 || index >= kSystemLanguageCount) return "Unknown";
    return std::string(kDisplayNames[static_cast<std::size_t>(index)]);
}

SystemLanguage SystemLanguageFromName(std::string_view name) {
    return FromExactName(name).value_or(SystemLanguage::Unknown);
}

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    const LocaleParts parts = SplitLocale(locale);
    if (parts.language.empty()) return SystemLanguage::Unknown;
    // Codes compare in lower case, as SplitLocale returns them. Outside Chinese the region plays
    // no part: "fr_CA" is plain French.
    for (const LanguageCode& entry : kLanguageCodes) {
        if (entry.code == parts.language) {
            return entry.language == SystemLanguage::Chinese ? ChineseFor(parts) : entry.language;
        }
    }
    return SystemLanguage::Unknown;
}

std::optional<SystemLanguage> ParseSystemLanguage(std::string_view text) {
    if (auto named = FromExactName(text)) return named;
    // Must come before the shape test: "C" has one letter, so SplitLocale would reject it and a
    // valid locale would look like a typo.
    if (text == "C" || text == "POSIX" || text.starts_with("C.")) return SystemLanguage::Unknown;
    // A well-shaped but unmapped code such as "xx_YY" passes and ends as Unknown; "Frnch" has five
    // letters and gives an empty result.
    if (SplitLocale(text).language.empty()) return std::nullopt;
    return SystemLanguageFromLocale(text);
}

}  // namespace velmora::engine
