/*
 * Converts UTF-8 to code points and back, and upper-cases text by decoding it, mapping each code
 * point and encoding the result. Decoding steps over a malformed byte one byte at a time, so it
 * moves forward on any input and a broken sequence does not swallow what follows. Encoding picks
 * the byte count from the value alone and leaves validity to its caller.
 */
#include "engine/text/utf8.h"

namespace velmora::engine {

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    DecodeUtf8(s, out);
    return out;
}

void DecodeUtf8(std::string_view s, std::u32string& out) {
    out.clear();
    // Each pass of the loop uses up at least one byte and adds one code point, so the byte count
    // is an upper bound and push_back never has to reallocate.
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The high bits of the first byte give the number of continuation bytes: 0xC3 >> 5 is 6,
        // so one follows; 0xE2 >> 4 is 14, so two. A stray 0x80..0xBF matches nothing and gives
        // -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // A byte that cannot start a character, or a sequence cut off by the end.
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte. For C3 A9 the mask is 0x1F, leaving 3, and the
        // loop makes (3 << 6) | 0x29 = 0xE9.
        char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Smallest value that needs each length, indexed by extra. It refuses overlong forms: C0
        // 80 decodes to 0, below 0x80.
        static const char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            // Only the lead byte is dropped: E2 41 42 gives U+FFFD, then A and B.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
}

// Six bits go into each continuation byte, highest first: U+20AC becomes E2 82 AC.
std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

namespace {
// Blocks where upper and lower case alternate: even code point upper, odd lower.
bool InPairBlock(char32_t c) {
    return (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177) || (c >= 0x460 && c <= 0x481) ||
           (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F) || (c >= 0x1E00 && c <= 0x1EFF);
}
// Blocks where the odd code point is upper and the even one lower.
bool InOddPairBlock(char32_t c) { return (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E); }

// Maps one code point to one, so the count never changes. The tests run in order, and later ranges
// rely on the earlier returns.
char32_t Upper(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c < 0xE0) return c;
    if (c <= 0xFE) return c == 0xF7 ? c : c - 0x20;  // Latin-1, except the division sign
    if (c == 0xFF) return 0x178;
    if (InPairBlock(c)) return (c & 1) ? c - 1 : c;
    if (InOddPairBlock(c)) return (c & 1) ? c : c - 1;
    if (c == 0x1A1 || c == 0x1B0) return c - 1;  // Vietnamese o and u with horn
    if (c >= 0x3B1 && c <= 0x3C9) return c == 0x3C2 ? 0x3A3 : c - 0x20;  // Greek
    if (c >= 0x3AC && c <= 0x3AF) return c == 0x3AC ? 0x386 : c - 0x25;
    if (c == 0x3CA || c == 0x3CB) return c - 0x20;  // Greek with dialytika
    if (c == 0x3CC) return 0x38C;                   // Greek with tonos: o, u, omega
    if (c == 0x3CD || c == 0x3CE) return c - 0x3F;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;  // Cyrillic
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    return c;
}
}  // namespace

std::string ToUpperUtf8(std::string_view text) {
    std::u32string cps = DecodeUtf8(text);
    for (char32_t& c : cps) c = Upper(c);
    return EncodeUtf8(cps);
}

}  // namespace velmora::engine
