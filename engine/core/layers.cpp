/*
 * Keeps layer names in a fixed table of 32 whose index is the layer number; an empty entry is a
 * free one.
 */
#include "engine/core/layers.h"

#include <array>

namespace velmora::engine {

namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names{"Default"};
    return names;
}
}  // namespace

int Layers::Register(std::string_view name) {
    // Registering a known name again returns its layer without using another entry. The search for
    // a free one starts at 1 because 0 belongs to "Default".
    int existing = NameToLayer(name);
    if (existing >= 0) return existing;
    auto& names = Names();
    for (int i = 1; i < 32; ++i)
        if (names[i].empty()) {
            names[i] = std::string(name);
            return i;
        }
    return -1;
}

int Layers::NameToLayer(std::string_view name) {
    auto& names = Names();
    for (int i = 0; i < 32; ++i)
        if (!names[i].empty() && names[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? Names()[layer] : std::string();
}

uint32_t Layers::Mask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    // An unknown name gives -1, which Bit turns into no bits; layers 0 and 3 together give 9.
    for (auto n : names) mask |= Bit(NameToLayer(n));
    return mask;
}

void Layers::Reset() {
    auto& names = Names();
    names.fill({});
    names[0] = "Default";
}

}  // namespace velmora::engine
