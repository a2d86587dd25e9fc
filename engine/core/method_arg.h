#pragma once
// The optional argument of a call by method name (timers, messages,
// animation events, remote calls).
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace velmora::engine {

using MethodArg = std::variant<std::monostate, int, float, std::string, std::vector<uint8_t>>;

inline int ArgInt(const MethodArg& a, int fallback = 0) {
    if (auto v = std::get_if<int>(&a)) return *v;
    if (auto f = std::get_if<float>(&a)) return static_cast<int>(*f);
    return fallback;
}
inline float ArgFloat(const MethodArg& a, float fallback = 0) {
    if (auto v = std::get_if<float>(&a)) return *v;
    if (auto i = std::get_if<int>(&a)) return static_cast<float>(*i);
    return fallback;
}
inline std::string ArgString(const MethodArg& a) {
    if (auto v = std::get_if<std::string>(&a)) return *v;
    return {};
}

}  // namespace velmora::engine
