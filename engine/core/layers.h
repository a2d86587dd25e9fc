#pragma once
// Named layers (0..31). "Default" is layer 0; the game registers its own.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace velmora::engine {

class Layers {
  public:
    static constexpr int kDefault = 0;
    static constexpr uint32_t kEverything = 0xffffffffu;
    // Returns the layer of the name, registering it when new; -1 when all 32 are taken.
    static int Register(std::string_view name);
    static int NameToLayer(std::string_view name);  // -1 when unknown
    static std::string LayerToName(int layer);      // "" when unknown
    static uint32_t Mask(std::initializer_list<std::string_view> names);
    static uint32_t Bit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
    static void Reset();
};

}  // namespace velmora::engine
