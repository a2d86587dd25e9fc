/*
 * Builds one immutable table of texts from the embedded JSON and serves it by position or by key
 * name. The key macros expand into enums, name arrays and accessors, so a position in the table
 * and its enumerator come from the same list. The first call that reaches GetTables parses the
 * data, fills placeholders, plugs gaps and records problems; later calls only read. An invite
 * bonus therefore has to be stored before that first call to have an effect.
 */
#include "game/localization/all_languages.h"

#include <atomic>
#include <cstddef>
#include <unordered_map>
#include <utility>

#include "game/localization/embedded_texts.h"

namespace velmora::game {
namespace {

// An enumerator's value is its row's position in Tables::texts. This holds because kTextNames
// expands the same macro and MakeTables pushes the rows in that order.
enum class TextId : size_t {
#define VELMORA_TEXT_ID(key) key,
    VELMORA_TEXT_KEYS(VELMORA_TEXT_ID)
#undef VELMORA_TEXT_ID
};

enum class NestedId : size_t {
#define VELMORA_NESTED_ID(key, entries) key,
    VELMORA_NESTED_TEXT_KEYS(VELMORA_NESTED_ID)
#undef VELMORA_NESTED_ID
};

constexpr std::string_view kTextNames[] = {
#define VELMORA_TEXT_NAME(key) #key,
    VELMORA_TEXT_KEYS(VELMORA_TEXT_NAME)
#undef VELMORA_TEXT_NAME
};

struct NestedSpec {
    std::string_view name;
    size_t entries;
};

constexpr NestedSpec kNestedSpecs[] = {
#define VELMORA_NESTED_SPEC(key, entries) {#key, entries},
    VELMORA_NESTED_TEXT_KEYS(VELMORA_NESTED_SPEC)
#undef VELMORA_NESTED_SPEC
};

constexpr size_t kLanguages = AllLanguages::kLanguageCount;

// The maps hold positions, not pointers, so they stay right when the struct is moved. Their
// string_view keys point at string literals made by the macros, which live as long as the program.
struct Tables {
    std::vector<LanguageTexts> texts;                // by TextId
    std::vector<std::vector<LanguageTexts>> nested;  // by NestedId
    std::unordered_map<std::string_view, size_t> textIndex;
    std::unordered_map<std::string_view, size_t> nestedIndex;
    std::vector<std::string> problems;
};

// Set before the first build by Initialize; read exactly once by the build.
std::atomic<int> g_coinBonusInvite{AllLanguages::kDefaultCoinBonusInvite};

using Placeholders = std::vector<std::pair<std::string_view, std::string>>;

// Edits its own copy of the text, one placeholder after another. With a bonus of 300,
// "{coinBonusInvite}" becomes "300"; a token that has no entry in `values` stays as written.
std::string FillPlaceholders(std::string text, const Placeholders& values) {
    for (const auto& [name, value] : values) {
        // Built by appends: GCC 12 at -O3 misreports "{" + name + "}" (-Wrestrict).
        std::string token;
        token.reserve(name.size() + 2);
        token.append(1, '{').append(name).append(1, '}');
        // The search resumes behind the inserted value, so a value containing its own token cannot
        // make this loop endless.
        for (size_t at = text.find(token); at != std::string::npos;
             at = text.find(token, at + value.size())) {
            text.replace(at, token.size(), value);
        }
    }
    return text;
}

// Always eleven non-empty texts: a gap shows the English text (or, failing
// that, the key) rather than an empty label or an out-of-range read.
LanguageTexts CompleteRow(const LanguageTexts* row, std::string_view name,
                          const Placeholders& values, std::vector<std::string>& problems) {
    LanguageTexts out(kLanguages);
    bool gap = false;
    for (size_t i = 0; i < kLanguages; ++i) {
        if (row != nullptr && i < row->size() && !(*row)[i].empty()) {
            out[i] = FillPlaceholders((*row)[i], values);
        } else {
            gap = true;
            // English is index 0 and is handled first, so out[0] already has its placeholders
            // filled when a later language borrows it. If English itself is missing, out[0] is the
            // key name and the other gaps repeat that.
            out[i] = i > 0 ? out[0] : std::string(name);
        }
    }
    if (gap) problems.push_back("texts missing for " + std::string(name));
    return out;
}

// Runs while the static in GetTables is being initialized, so nothing called from here may go
// through GetTables again. gameName and listLangShort qualify because they keep statics of their
// own.
Tables MakeTables(int coinBonusInvite) {
    Tables tables;
    const Placeholders values = {{"gameName", AllLanguages::gameName()},
                                 {"coinBonusInvite", std::to_string(coinBonusInvite)}};
    std::string error;
    const std::optional<TextTable> file = TextTable::Parse(EmbeddedTextsJson(), error);
    // A failed parse does not stop the build: the lookups below then give nullptr, and CompleteRow
    // puts key names in place of the texts.
    if (!file) tables.problems.push_back(error);
    // A mismatch is only recorded. Texts are still taken by column number, whatever codes the file
    // puts above them.
    if (file && file->Languages() != AllLanguages::listLangShort()) {
        tables.problems.push_back("text table columns differ from the language list");
    }

    tables.texts.reserve(std::size(kTextNames));
    for (std::string_view name : kTextNames) {
        const LanguageTexts* row = file ? file->Text(name) : nullptr;
        tables.textIndex.emplace(name, tables.texts.size());
        tables.texts.push_back(CompleteRow(row, name, values, tables.problems));
    }
    tables.nested.reserve(std::size(kNestedSpecs));
    for (const NestedSpec& nestedKey : kNestedSpecs) {
        const std::vector<LanguageTexts>* rows = file ? file->Nested(nestedKey.name) : nullptr;
        // The table gets exactly the declared number of entries either way. If shopPackage,
        // declared with 3, has only 2 in the file, the third reads "shopPackage[2]" in every
        // language; a fourth would be dropped.
        if (rows == nullptr || rows->size() != nestedKey.entries) {
            tables.problems.push_back("wrong entry count for " + std::string(nestedKey.name));
        }
        std::vector<LanguageTexts> entries;
        entries.reserve(nestedKey.entries);
        for (size_t i = 0; i < nestedKey.entries; ++i) {
            const LanguageTexts* row = rows != nullptr && i < rows->size() ? &(*rows)[i] : nullptr;
            const std::string entryName =
                std::string(nestedKey.name) + "[" + std::to_string(i) + "]";
            entries.push_back(CompleteRow(row, entryName, values, tables.problems));
        }
        tables.nestedIndex.emplace(nestedKey.name, tables.nested.size());
        tables.nested.push_back(std::move(entries));
    }
    return tables;
}

const Tables& GetTables() {
    // The language guarantees that this initialization runs once, even if several threads arrive
    // together; the others wait until it is done.
    static const Tables tables = MakeTables(g_coinBonusInvite.load());
    return tables;
}

const LanguageTexts& TextAt(TextId id) { return GetTables().texts[static_cast<size_t>(id)]; }

const std::vector<LanguageTexts>& NestedAt(NestedId id) {
    return GetTables().nested[static_cast<size_t>(id)];
}

}  // namespace

void AllLanguages::Initialize(int coinBonusInvite) {
    g_coinBonusInvite.store(coinBonusInvite);
    (void)GetTables();
}

const std::string& AllLanguages::gameName() {
    static const std::string name = "Velmora - Multiplayer Runner";
    return name;
}

// Entry i names the language whose code is entry i of listLangShort: 7 is 日本語 here and JP there.
// Reordering one list alone would show wrong names.
const std::vector<std::string>& AllLanguages::listLanguage() {
    static const std::vector<std::string> names = {"English", "Русский",   "Français",  "Deutsche",
                                                   "Español", "Português", "عربى",      "日本語",
                                                   "한국어",  "中文",      "Tiếng Việt"};
    return names;
}

const std::vector<std::string>& AllLanguages::listLangShort() {
    // Saved under "SaveSetLanguage": these codes must never change.
    static const std::vector<std::string> codes = {"EN", "RU", "FR", "DE", "ES", "PT",
                                                   "SA", "JP", "KR", "CN", "VN"};
    return codes;
}

// ChooseStartLanguage skips a language whose flag is false, even when its code was saved.
const std::vector<bool>& AllLanguages::listSupport() {
    static const std::vector<bool> support(kLanguageCount, true);
    return support;
}

// Accessors index by enumerator and need no string hashing, unlike Find and FindNested.
#define VELMORA_DEFINE_TEXT(key) \
    const LanguageTexts& AllLanguages::key() { return TextAt(TextId::key); }
VELMORA_TEXT_KEYS(VELMORA_DEFINE_TEXT)
#undef VELMORA_DEFINE_TEXT

#define VELMORA_DEFINE_NESTED(key, entries) \
    const std::vector<LanguageTexts>& AllLanguages::key() { return NestedAt(NestedId::key); }
VELMORA_NESTED_TEXT_KEYS(VELMORA_DEFINE_NESTED)
#undef VELMORA_DEFINE_NESTED

const LanguageTexts* AllLanguages::Find(std::string_view key) {
    const Tables& tables = GetTables();
    const auto it = tables.textIndex.find(key);
    return it == tables.textIndex.end() ? nullptr : &tables.texts[it->second];
}

const std::vector<LanguageTexts>* AllLanguages::FindNested(std::string_view key) {
    const Tables& tables = GetTables();
    const auto it = tables.nestedIndex.find(key);
    return it == tables.nestedIndex.end() ? nullptr : &tables.nested[it->second];
}

const std::vector<std::string>& AllLanguages::BuildProblems() { return GetTables().problems; }

}  // namespace velmora::game
