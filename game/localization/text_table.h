#pragma once
// The text table as authored in the data file: per key one text per language,
// or for nested keys one such list per entry. Placeholders such as
// "{gameName}" are kept as written; AllLanguages fills them in.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velmora::game {

// One text in every language, in the language order of the table.
using LanguageTexts = std::vector<std::string>;

class TextTable {
  public:
    // Parses the JSON data file: {"languages": [codes...], "texts": {key:
    // [texts...] or [[texts...], ...]}}. Returns nothing and sets `error` when
    // the document is malformed; counts are not checked here (see
    // CheckTextTable), so a short row still loads and can be reported.
    static std::optional<TextTable> Parse(std::string_view json, std::string& error);

    // The language codes heading the columns.
    const std::vector<std::string>& Languages() const { return languages_; }
    // Every key in file order, plain and nested alike.
    const std::vector<std::string>& Keys() const { return keys_; }

    const LanguageTexts* Text(std::string_view key) const;
    const std::vector<LanguageTexts>* Nested(std::string_view key) const;

  private:
    std::vector<std::string> languages_;
    std::vector<std::string> keys_;
    std::unordered_map<std::string, LanguageTexts> texts_;
    std::unordered_map<std::string, std::vector<LanguageTexts>> nested_;
};

}  // namespace velmora::game
