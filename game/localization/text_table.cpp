/*
 * Turns the JSON text into a TextTable, sorting each key into the plain or the nested map by the
 * shape of its value. Parsing stops at the first structural fault and returns nothing, so a caller
 * never sees a half-read table. Row lengths and key names pass unchecked, and the lookups answer
 * nullptr for a key that is absent or of the other kind.
 */
#include "game/localization/text_table.h"

#include <nlohmann/json.hpp>

namespace velmora::game {
namespace {

using Json = nlohmann::ordered_json;

// Accepts an empty array and gives an empty row. On failure `out` may hold the texts read so far,
// so callers must drop it, as Parse does by returning.
bool ReadStrings(const Json& array, LanguageTexts& out) {
    if (!array.is_array()) return false;
    out.clear();
    out.reserve(array.size());
    for (const Json& item : array) {
        if (!item.is_string()) return false;
        out.push_back(item.get<std::string>());
    }
    return true;
}

}  // namespace

std::optional<TextTable> TextTable::Parse(std::string_view json, std::string& error) {
    // With exceptions off, bad syntax yields a discarded value, which is why the next line tests
    // for it. The ordered JSON type keeps keys in file order, and Keys() relies on that.
    const Json doc = Json::parse(json.begin(), json.end(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "text table: not a JSON object";
        return std::nullopt;
    }
    TextTable table;
    const auto languages = doc.find("languages");
    if (languages == doc.end() || !ReadStrings(*languages, table.languages_)) {
        error = "text table: \"languages\" must be a list of language codes";
        return std::nullopt;
    }
    const auto texts = doc.find("texts");
    if (texts == doc.end() || !texts->is_object()) {
        error = "text table: \"texts\" must be an object of keys";
        return std::nullopt;
    }
    for (const auto& [key, value] : texts->items()) {
        if (!value.is_array()) {
            error = "text table: key " + key + " is not a list";
            return std::nullopt;
        }
        table.keys_.push_back(key);
        // A nested key holds lists; a plain key holds strings. An empty list
        // counts as plain so it is reported as missing texts, not skipped.
        if (!value.empty() && value.front().is_array()) {
            // The first element alone decides the kind. In [["a"], "b"] the key is nested, and "b"
            // then fails as entry 1; ["a", ["b"]] is taken as plain and fails as a whole.
            std::vector<LanguageTexts> entries(value.size());
            for (size_t i = 0; i < value.size(); ++i) {
                if (!ReadStrings(value[i], entries[i])) {
                    error = "text table: entry " + std::to_string(i) + " of key " + key +
                            " is not a list of texts";
                    return std::nullopt;
                }
            }
            table.nested_.emplace(key, std::move(entries));
        } else {
            LanguageTexts row;
            if (!ReadStrings(value, row)) {
                error = "text table: key " + key + " is not a list of texts";
                return std::nullopt;
            }
            table.texts_.emplace(key, std::move(row));
        }
    }
    return table;
}

const LanguageTexts* TextTable::Text(std::string_view key) const {
    // The map hashes std::string keys, so the view is copied into one for the search. The returned
    // pointer is good only while this table lives.
    const auto it = texts_.find(std::string(key));
    return it == texts_.end() ? nullptr : &it->second;
}

const std::vector<LanguageTexts>* TextTable::Nested(std::string_view key) const {
    const auto it = nested_.find(std::string(key));
    return it == nested_.end() ? nullptr : &it->second;
}

}  // namespace velmora::game
