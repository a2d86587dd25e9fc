#pragma once
// UTF-8 to code points and back. Malformed bytes become U+FFFD, so hostile
// text (a name from the network) can never derail layout.
#include <string>
#include <string_view>

namespace velmora::engine {

std::u32string DecodeUtf8(std::string_view text);
// Decodes into out, replacing its contents and keeping its capacity, for
// text laid out every frame.
void DecodeUtf8(std::string_view text, std::u32string& out);
std::string EncodeUtf8(std::u32string_view text);
// Unicode-aware upper case for the scripts the game shows (Latin, Greek,
// Cyrillic, Vietnamese letters); other characters are kept.
std::string ToUpperUtf8(std::string_view text);

}  // namespace velmora::engine
