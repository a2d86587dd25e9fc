/*
 * Parses the embedded race texts once, on first use, and answers lookups from the resulting table.
 * Faults are collected as messages instead of stopping the game, and Get returns something
 * readable for any key.
 */
#include "game/multiplayer/race_texts.h"

#include <map>

#include "game/localization/all_languages.h"
#include "game/multiplayer/embedded_race_texts.h"

namespace velmora::game {
namespace {

struct Table {
    // The transparent comparator lets Get search with a string_view without building a string.
    std::map<std::string, LanguageTexts, std::less<>> texts;
    std::vector<std::string> keys;
    std::vector<std::string> problems;
};

const Table& Built() {
    static const Table table = [] {
        Table built;
        std::string error;
        std::optional<TextTable> parsed = TextTable::Parse(EmbeddedRaceTextsJson(), error);
        if (!parsed) {
            // The table stays empty after a failed parse, so every key then reads as its own name.
            built.problems.push_back("race_texts.json: " + error);
            return built;
        }
        if (static_cast<int>(parsed->Languages().size()) != AllLanguages::kLanguageCount)
            built.problems.push_back("race_texts.json: languages: expected 11");
        for (const std::string& key : parsed->Keys()) {
            const LanguageTexts* texts = parsed->Text(key);
            if (!texts) continue;
            LanguageTexts row = *texts;
            for (std::size_t i = 0; i < row.size(); ++i)
                if (row[i].empty())
                    built.problems.push_back("race_texts.json: " + key + ": empty text " +
                                             std::to_string(i));
            // Checked before the resize below, which would hide the row's real length.
            if (static_cast<int>(row.size()) != AllLanguages::kLanguageCount)
                built.problems.push_back("race_texts.json: " + key + ": " +
                                         std::to_string(row.size()) + " languages");
            // Short rows read as English, so a label never indexes out of range.
            row.resize(AllLanguages::kLanguageCount, row.empty() ? key : row.front());
            built.keys.push_back(key);
            built.texts.emplace(key, std::move(row));
        }
        return built;
    }();
    return table;
}

}  // namespace

const LanguageTexts& RaceTexts::Get(std::string_view key) {
    const Table& table = Built();
    if (const auto found = table.texts.find(key); found != table.texts.end()) return found->second;
    // Unknown keys get a permanent row holding the key in each language. The map is static and its
    // nodes do not move, so the returned reference stays valid as further keys are added.
    static std::map<std::string, LanguageTexts, std::less<>> missing;
    auto [slot, added] = missing.try_emplace(std::string(key));
    if (added) slot->second.assign(AllLanguages::kLanguageCount, std::string(key));
    return slot->second;
}

const std::vector<std::string>& RaceTexts::Problems() { return Built().problems; }
const std::vector<std::string>& RaceTexts::Keys() { return Built().keys; }

}  // namespace velmora::game
