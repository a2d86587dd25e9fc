/*
 * Turns the name list into one string and back, and filters a typed name.
 */
#include "game/multiplayer/online_names.h"

#include "game/state/save_load_data.h"

namespace velmora::game::online_names {

std::string ExportDataArray(const std::vector<std::string>& names) {
    std::string data;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) data += ';';
        data += names[i];
    }
    return data;
}

std::vector<std::string> ImportDataArray(const std::string& data) {
    // Starting with one empty piece makes "a;;b" give three names, the middle one empty.
    std::vector<std::string> names(1);
    for (const char c : data) {
        if (c == ';')
            names.emplace_back();
        else
            names.back() += c;
    }
    return names;
}

std::optional<std::string> CleanTyped(const std::string& typed) {
    if (typed.find(';') != std::string::npos) return std::nullopt;
    std::string name;
    for (const char c : typed) {
        // Tested before adding, so 32 bytes are kept at most; dropped characters do not count
        // towards the limit.
        if (name.size() == kMaxBytes) break;
        if (c != ';' && SaveLoadData::banKyTu.find(c) != std::string_view::npos) name += c;
    }
    if (name.empty()) return std::nullopt;
    return name;
}

}  // namespace velmora::game::online_names
