/*
 * Switches spdlog's global level between warnings and up, and info and up.
 */
#include "engine/core/log.h"

namespace velmora::engine::log {

void SetQuiet(bool quiet) { spdlog::set_level(quiet ? spdlog::level::warn : spdlog::level::info); }

}  // namespace velmora::engine::log
