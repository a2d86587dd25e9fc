#pragma once
// The race screens' text table, compiled into the binary at build time.
#include <string_view>

namespace velmora::game {

std::string_view EmbeddedRaceTextsJson();

}  // namespace velmora::game
