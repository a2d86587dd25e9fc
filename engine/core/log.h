#pragma once
// The engine log: fixed debug lines, never read back by the game.
#include <spdlog/spdlog.h>

namespace velmora::engine::log {

template <class... Args>
void Info(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    spdlog::info(fmt, std::forward<Args>(args)...);
}
template <class... Args>
void Warn(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    spdlog::warn(fmt, std::forward<Args>(args)...);
}
template <class... Args>
void Error(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    spdlog::error(fmt, std::forward<Args>(args)...);
}
// Quiet (warnings and errors only) for tests and headless tools.
void SetQuiet(bool quiet);

}  // namespace velmora::engine::log
