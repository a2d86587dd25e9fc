// Any byte string must parse to a table or a clear error, and any table that
// parses must be checkable without crashing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/localization/text_table.h"
#include "game/localization/text_table_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto table = velmora::game::TextTable::Parse(text, error);
    if (table) {
        (void)velmora::game::CheckTextTable(*table);
    } else if (error.empty()) {
        __builtin_trap();  // a rejected document must say why
    }
    return 0;
}
