// The scrambling of the save data: pure functions of the text and the key.
#include <string>

#include "game/state/save_load_data.h"

namespace velmora::game {
namespace {

constexpr int kN = SaveLoadData::kTableSize;
// Starts the companion of a value that holds characters outside the table.
// The scrambler never writes it, so old entries keep their exact meaning.
constexpr char kEscapedMark = '!';

int TableIndex(char c) {
    const auto pos = SaveLoadData::banKyTu.find(c);
    return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

// Characters outside the table would be dropped by the scrambler, so both
// copies of such a value could never agree. They are spelled out in table
// characters first: "/" doubles and any other byte becomes "/" + two hex
// digits. The mapping is one to one, so a hand edit still shows.
std::string EscapeForScrambling(std::string_view plain) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(plain.size() * 2);
    for (char c : plain) {
        if (c == '/') {
            out += "//";
        } else if (TableIndex(c) >= 0) {
            out += c;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            out += '/';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

}  // namespace

bool SaveLoadData::InTable(char c) { return TableIndex(c) >= 0; }

std::vector<int> SaveLoadData::ViTriPhanTuKhoa(std::string_view chuoi, std::string_view khoa) {
    const size_t length = chuoi.size();
    std::vector<int> positions(length, 0);
    if (khoa.empty()) return positions;  // no key: no shift
    size_t count = 0;
    for (size_t i = 0; i < length; ++i) {
        // The key stretched (or cut) to the text's length, character i.
        const int j = TableIndex(khoa[i % khoa.size()]);
        if (j >= 0) positions[count++] = j;
    }
    return positions;
}

std::string SaveLoadData::MaHoaVigenere(std::string_view banro, std::string_view khoa) {
    const std::vector<int> p = ViTriPhanTuKhoa(banro, khoa);
    std::string out;
    out.reserve(banro.size());
    for (size_t i = 0; i < banro.size(); ++i) {
        const int j = TableIndex(banro[i]);
        if (j >= 0) out += banKyTu[static_cast<size_t>((p[i] + j) % kN)];
    }
    return out;
}

std::string SaveLoadData::GiaiMaVigenere(std::string_view banma, std::string_view khoa) {
    const std::vector<int> p = ViTriPhanTuKhoa(banma, khoa);
    std::string out;
    out.reserve(banma.size());
    for (size_t i = 0; i < banma.size(); ++i) {
        const int j = TableIndex(banma[i]);
        if (j < 0) continue;
        int d = j - p[i];
        if (d < 0) d += kN;
        out += banKyTu[static_cast<size_t>(d)];
    }
    return out;
}

std::string SaveLoadData::Companion(std::string_view plain, std::string_view khoa) {
    for (char c : plain) {
        if (!InTable(c)) return kEscapedMark + MaHoaVigenere(EscapeForScrambling(plain), khoa);
    }
    return MaHoaVigenere(plain, khoa);
}

bool SaveLoadData::CopiesAgree(std::string_view plain, std::string_view companion,
                               std::string_view khoa) {
    if (plain.empty() || companion.empty()) return false;
    if (companion.front() == kEscapedMark) return companion == Companion(plain, khoa);
    return GiaiMaVigenere(companion, khoa) == plain;
}

}  // namespace velmora::game
