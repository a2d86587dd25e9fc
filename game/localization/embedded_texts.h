#pragma once
// The text table data file, compiled into the binary at build time so the game
// never depends on finding it on disk.
#include <string_view>

namespace velmora::game {

std::string_view EmbeddedTextsJson();

}  // namespace velmora::game
