/*
 * Encodes a Picture as a PNG held in a string. EncodePng puts a filter byte before each row, wraps
 * the rows in a zlib stream of uncompressed blocks, and writes that as one IDAT chunk between IHDR
 * and IEND. PutChunk frames each chunk with its length and checksum through PutU32, which writes
 * the highest byte first.
 */
#include "server/png_writer.h"

#include <array>

namespace velmora::server {
namespace {

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // Inverting on entry and exit lets a result be passed back in as crc to go on over further
    // bytes.
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void PutU32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

void PutChunk(std::string& out, const char type[4], const std::string& data) {
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length, so those two are joined first.
    std::string body(type, 4);
    body += data;
    out += body;
    PutU32(out, Crc32(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
}

}  // namespace

void Picture::Set(int x, int y, std::uint32_t c) {
    // Points outside the picture are dropped, so a shape may be drawn across its edge.
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    auto* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    p[0] = static_cast<std::uint8_t>(c >> 24);
    p[1] = static_cast<std::uint8_t>(c >> 16);
    p[2] = static_cast<std::uint8_t>(c >> 8);
    p[3] = static_cast<std::uint8_t>(c);
}

std::string EncodePng(const Picture& picture) {
    std::string raw;
    const std::size_t stride = static_cast<std::size_t>(picture.width) * 4;
    raw.reserve((stride + 1) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        raw.push_back(0);  // filter: none
        raw.append(reinterpret_cast<const char*>(&picture.rgba[y * stride]), stride);
    }
    std::string zlib = {0x78, 0x01};
    // Adler-32 over the uncompressed rows; both sums stay below 65521, so each fits its 16 bits.
    std::uint32_t a = 1, b = 0;
    for (const char c : raw) {
        a = (a + static_cast<std::uint8_t>(c)) % 65521;
        b = (b + a) % 65521;
    }
    // A stored block holds at most 65535 bytes, after a last-block flag, the length with its low
    // byte first, and the length's complement. 70000 bytes give blocks of 65535 and 4465 (0x1171),
    // the second starting 01 71 11 8E EE. The test for pos == 0 gives empty input its final block
    // too.
    for (std::size_t pos = 0; pos < raw.size() || pos == 0; pos += 65535) {
        const std::size_t length = std::min<std::size_t>(65535, raw.size() - pos);
        const bool last = pos + length >= raw.size();
        zlib.push_back(last ? 1 : 0);
        zlib.push_back(static_cast<char>(length & 0xFF));
        zlib.push_back(static_cast<char>(length >> 8));
        zlib.push_back(static_cast<char>(~length & 0xFF));
        zlib.push_back(static_cast<char>((~length >> 8) & 0xFF));
        zlib.append(raw, pos, length);
        if (last) break;
    }
    PutU32(zlib, (b << 16) | a);

    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    PutU32(header, static_cast<std::uint32_t>(picture.width));
    PutU32(header, static_cast<std::uint32_t>(picture.height));
    header += std::string{8, 6, 0, 0, 0};  // 8-bit RGBA, no interlace
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", zlib);
    PutChunk(png, "IEND", "");
    return png;
}

}  // namespace velmora::server
