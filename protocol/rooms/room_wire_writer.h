#pragma once
// Appends little-endian fields to an outgoing binary message.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace velmora::protocol::rooms {

class WireWriter {
  public:
    void U8(std::uint8_t value) { out_.push_back(static_cast<char>(value)); }
    void U32(std::uint32_t value) { Little(value, 4); }
    void U64(std::uint64_t value) { Little(value, 8); }
    // Short text with a one-byte length; callers keep it under 256 bytes.
    void Text8(std::string_view text) {
        U8(static_cast<std::uint8_t>(text.size()));
        out_.append(text);
    }
    void Bytes32(std::string_view bytes) {
        U32(static_cast<std::uint32_t>(bytes.size()));
        out_.append(bytes);
    }
    std::string Take() { return std::move(out_); }

  private:
    void Little(std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out_.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
    std::string out_;
};

}  // namespace velmora::protocol::rooms
