/*
 * Compares a parsed text table with the key lists and lists each deviation as a readable line; an
 * empty list means none was found. CheckTextTable walks the expected keys and hands each row to
 * CheckRow, which measures every translation against the English text in column 0. A fault does
 * not end the check, so one run can report many. The helpers reduce a text to its tags,
 * placeholders or numbers so that these can be compared across languages.
 */
#include "game/localization/text_table_check.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string_view>

#include "game/localization/all_languages.h"
#include "game/localization/text_keys.h"

namespace velmora::game {
namespace {

// Zero entries marks a plain key, so a nested key must be declared with at least one.
struct KeySpec {
    std::string_view name;
    size_t entries;  // 0 for a plain key
};

// Plain keys come first and nested ones after them; this is also the order the file's keys are
// held to.
constexpr KeySpec kKeys[] = {
#define VELMORA_PLAIN_SPEC(key) {#key, 0},
    VELMORA_TEXT_KEYS(VELMORA_PLAIN_SPEC)
#undef VELMORA_PLAIN_SPEC
#define VELMORA_NESTED_SPEC(key, entries) {#key, entries},
        VELMORA_NESTED_TEXT_KEYS(VELMORA_NESTED_SPEC)
#undef VELMORA_NESTED_SPEC
};

// Texts the game composes from its own title: identical in every language.
constexpr std::string_view kSameInAllLanguages[] = {"menuInforDetail", "menuInforEnd",
                                                    "notifiTitle"};
// The win counter replaces this text's "?" with the number of wins.
constexpr std::string_view kQuestionMarkPlaceholder = "playWinXTimes";
// Translations that write as a figure a count the English says in words
// ("Double coins" reads "x2" in several languages).
constexpr std::string_view kFreeNumbers[] = {"topDoubleCoin", "menuNoteInvite"};

// The array is taken by reference so that its length N is deduced and std::end works on it.
template <size_t N>
bool Contains(const std::string_view (&list)[N], std::string_view key) {
    return std::find(std::begin(list), std::end(list), key) != std::end(list);
}

// The markup tags of a text, opening and closing, in order of appearance.
std::vector<std::string> Tags(std::string_view text) {
    std::vector<std::string> tags;
    // A "<" with no ">" after it ends the scan, so an unfinished tag is not part of the result.
    for (size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        const size_t end = text.find('>', at);
        if (end == std::string_view::npos) break;
        tags.emplace_back(text.substr(at, end - at + 1));
    }
    return tags;
}

// Every opening tag "<name...>" closed by "</name>" in nesting order.
bool TagsBalanced(const std::vector<std::string>& tags) {
    std::vector<std::string> open;
    for (const std::string& tag : tags) {
        if (tag.size() > 2 && tag[1] == '/') {
            const std::string name = tag.substr(2, tag.size() - 3);
            if (open.empty() || open.back() != name) return false;
            open.pop_back();
        } else {
            const size_t nameEnd = tag.find_first_of("=>", 1);
            open.push_back(tag.substr(1, nameEnd - 1));
        }
    }
    return open.empty();
}

// A multiset ignores order but keeps repeats: a translation may move a placeholder within the
// sentence, but not drop or double it.
std::multiset<std::string> Placeholders(std::string_view text) {
    std::multiset<std::string> found;
    for (size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{', at + 1)) {
        const size_t end = text.find('}', at);
        if (end == std::string_view::npos) break;
        found.emplace(text.substr(at, end - at + 1));
    }
    return found;
}

// Collects unbroken runs of ASCII digits as text, not as values. "1,000" gives "1" and "000", so a
// translation writing "1.000" still matches, while "05" and "5" differ. Digits inside tags count
// too.
std::multiset<std::string> Numbers(std::string_view text) {
    std::multiset<std::string> found;
    for (size_t i = 0; i < text.size();) {
        // The cast matters: bytes of UTF-8 text can be negative as char, and isdigit is undefined
        // for such values.
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        found.emplace(text.substr(i, end - i));
        i = end;
    }
    return found;
}

// Testing for an empty text first keeps front() and back() valid.
bool HasOuterSpace(std::string_view text) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
    return !text.empty() && (space(text.front()) || space(text.back()));
}

void CheckRow(std::string_view name, const LanguageTexts& row, std::vector<std::string>& faults) {
    const auto fault = [&](size_t language, std::string_view what) {
        // A row longer than the language list has no code for its extra texts, so a twelfth one is
        // reported as "[11]".
        const std::string code = language < AllLanguages::listLangShort().size()
                                     ? AllLanguages::listLangShort()[language]
                                     : std::to_string(language);
        faults.push_back(std::string(name) + " [" + code + "]: " + std::string(what));
    };
    // A wrong count is reported, but the texts that are there still get checked.
    if (row.size() != static_cast<size_t>(AllLanguages::kLanguageCount)) {
        faults.push_back(std::string(name) + ": " + std::to_string(row.size()) +
                         " texts instead of " + std::to_string(AllLanguages::kLanguageCount));
    }
    // Everything below reads row[0], so an empty row has to stop here.
    if (row.empty()) return;
    const std::string& english = row[0];
    const std::vector<std::string> englishTags = Tags(english);
    if (!TagsBalanced(englishTags)) fault(0, "unbalanced tags");
    // Sorted so that tags may appear in another order in a translation; each must still match in
    // full, attributes included.
    std::multiset<std::string> sortedEnglishTags(englishTags.begin(), englishTags.end());
    const auto breaks = std::count(english.begin(), english.end(), '\n');
    const auto questions = std::count(english.begin(), english.end(), '?');
    const bool checkNumbers = !Contains(kFreeNumbers, name);
    for (size_t i = 0; i < row.size(); ++i) {
        const std::string& text = row[i];
        if (text.empty()) {
            fault(i, "empty");
            continue;
        }
        if (HasOuterSpace(text)) fault(i, "leading or trailing space");
        if (Contains(kSameInAllLanguages, name) && text != english) {
            fault(i, "must equal the English text");
        }
        // The rest compares with English, whose own tag balance was checked before the loop.
        if (i == 0) continue;
        const std::vector<std::string> tags = Tags(text);
        if (!TagsBalanced(tags) ||
            std::multiset<std::string>(tags.begin(), tags.end()) != sortedEnglishTags) {
            fault(i, "colour tags differ from the English text");
        }
        if (std::count(text.begin(), text.end(), '\n') != breaks) {
            fault(i, "line breaks differ from the English text");
        }
        if (Placeholders(text) != Placeholders(english)) {
            fault(i, "placeholders differ from the English text");
        }
        // Only the ASCII "?" is counted, so a full-width question mark in a translation shows up
        // as a missing one.
        if (name == kQuestionMarkPlaceholder &&
            std::count(text.begin(), text.end(), '?') != questions) {
            fault(i, "the \"?\" the win count replaces is missing or doubled");
        }
        if (checkNumbers && Numbers(text) != Numbers(english)) {
            fault(i, "numbers differ from the English text");
        }
    }
}

}  // namespace

std::vector<std::string> CheckTextTable(const TextTable& table) {
    std::vector<std::string> faults;
    if (table.Languages() != AllLanguages::listLangShort()) {
        faults.push_back("languages: the columns must be EN RU FR DE ES PT SA JP KR CN VN");
    }
    std::set<std::string_view> known;
    for (const KeySpec& key : kKeys) known.insert(key.name);
    std::vector<std::string_view> fileOrder;
    for (const std::string& key : table.Keys()) {
        if (known.count(key) == 0) {
            faults.push_back(key + ": not a key of the game");
        } else {
            // Unknown keys stay out of this list, so a stray key gives its own fault without also
            // upsetting the order check. The views point into the table's keys, which outlive this
            // function's use of them.
            fileOrder.push_back(key);
        }
    }
    std::vector<std::string_view> expectedOrder;
    for (const KeySpec& key : kKeys) {
        const std::string name(key.name);
        if (key.entries == 0) {
            const LanguageTexts* row = table.Text(key.name);
            if (row == nullptr) {
                faults.push_back(name + ": missing");
                // Skipping the rest also keeps the key out of expectedOrder. A key absent from the
                // file is thus reported as missing and not as an order fault too.
                continue;
            }
            CheckRow(key.name, *row, faults);
        } else {
            const std::vector<LanguageTexts>* rows = table.Nested(key.name);
            if (rows == nullptr) {
                faults.push_back(name + ": missing");
                continue;
            }
            if (rows->size() != key.entries) {
                faults.push_back(name + ": " + std::to_string(rows->size()) +
                                 " entries instead of " + std::to_string(key.entries));
            }
            for (size_t i = 0; i < rows->size(); ++i) {
                // The name carries its index, as in "shopPackage[1]". The exception lists compare
                // whole names, so they cannot match a nested row.
                CheckRow(name + "[" + std::to_string(i) + "]", (*rows)[i], faults);
            }
        }
        expectedOrder.push_back(key.name);
    }
    // Yields one fault however many keys are misplaced: A, C, B against A, B, C is reported once.
    if (fileOrder != expectedOrder) {
        faults.push_back("keys are not in table order");
    }
    return faults;
}

}  // namespace velmora::game
