#pragma once
// Validation of the authored text table, run by the tests and the content
// checker so a broken translation is caught before a player sees it.
#include <string>
#include <vector>

#include "game/localization/text_table.h"

namespace velmora::game {

// Checks the table against the game's key list: the language columns, every
// key present in table order with one non-empty text per language, nested
// keys with their entry counts, and every translation keeping what the game
// relies on in the English text: the colour tags (balanced), the line breaks,
// the "{...}" placeholders, the "?" the win counter replaces and the numbers.
// Returns one line per fault, naming the key and language; empty when sound.
std::vector<std::string> CheckTextTable(const TextTable& table);

}  // namespace velmora::game
