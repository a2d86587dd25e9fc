// The save data's reading rule on arbitrary values and keys: a value is
// accepted with the companion written for it, and with no other value's.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/state/save_load_data.h"

using velmora::game::SaveLoadData;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // First byte: key length (0..7); then the key, then two values split at the middle.
    const size_t keyLength = std::min<size_t>(data[0] % 8, size - 1);
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string_view key = rest.substr(0, keyLength);
    const std::string_view values = rest.substr(keyLength);
    const std::string_view plain = values.substr(0, values.size() / 2);
    const std::string_view other = values.substr(values.size() / 2);

    const std::string companion = SaveLoadData::Companion(plain, key);
    if (!plain.empty() && !companion.empty() && !SaveLoadData::CopiesAgree(plain, companion, key))
        std::abort();
    if (other != plain && SaveLoadData::CopiesAgree(other, companion, key)) std::abort();

    bool tableOnly = true;
    for (char c : plain) tableOnly = tableOnly && SaveLoadData::InTable(c);
    if (tableOnly &&
        SaveLoadData::GiaiMaVigenere(SaveLoadData::MaHoaVigenere(plain, key), key) != plain)
        std::abort();
    return 0;
}
