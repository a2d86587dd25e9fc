#pragma once
// Reads little-endian fields from an incoming binary message. The first
// failure sticks: later reads return empty values and Error() says why, so a
// parser can read a whole message and check once.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::protocol::rooms {

class WireReader {
  public:
    explicit WireReader(std::string_view bytes) : rest_(bytes) {}

    std::uint8_t U8();
    std::uint32_t U32();
    std::uint64_t U64();
    // A name: one-byte length, 1..maxBytes (0 allowed when allowEmpty), clean UTF-8.
    std::string Name(std::size_t maxBytes, bool allowEmpty, const char* field);
    // Opaque bytes with a four-byte length.
    std::string Bytes32(const char* field);
    void Fail(std::string reason);

    // True when every byte was read and nothing failed.
    bool Finish();
    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }

  private:
    bool Need(std::size_t count, const char* field);
    std::string_view rest_;
    std::string error_;
};

}  // namespace velmora::protocol::rooms
