/*
 * Draws the game icon and the user avatars pixel by pixel into a 128 by 128 Picture and returns
 * them as PNG bytes. Nothing is random or stored, so the same user id gives the same avatar on
 * every run.
 */
#include "server/pictures.h"

#include <cmath>
#include <cstdint>

#include "server/png_writer.h"

namespace velmora::server {
namespace {

constexpr int kSize = 128;

// Each channel must lie in 0 to 255, or its bits spill into the next one; alpha is fully opaque.
// Rgba(70, 150, 70) is 0x469646FF.
std::uint32_t Rgba(int r, int g, int b) {
    return (static_cast<std::uint32_t>(r) << 24) | (static_cast<std::uint32_t>(g) << 16) |
           (static_cast<std::uint32_t>(b) << 8) | 0xFFu;
}

// 32-bit FNV-1a. The cast to an unsigned byte gives the same hash whether char is signed or not.
std::uint32_t Hash(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (const char c : text) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
    return h;
}

}  // namespace

std::string GameIconPng() {
    Picture icon(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Sky over a road whose three lanes meet at the horizon.
            const int horizon = 48;
            if (y < horizon) {
                icon.Set(x, y, Rgba(90 + y, 170 + y / 2, 235));
                continue;
            }
            const double depth = static_cast<double>(y - horizon) / (kSize - horizon);
            // The half width grows from 8 at the horizon to 67.25 in row 127, past both edges of
            // the icon.
            const double half = 8 + depth * 60;
            const double offset = x - kSize / 2.0;
            if (std::abs(offset) > half) {
                icon.Set(x, y, Rgba(70, 150, 70));
            } else {
                // Distance to the nearer divider; dividers at a third of the half width either
                // side make three equal lanes.
                const double lane = std::abs(std::abs(offset) - half / 3);
                const bool line = lane < 1 + depth * 1.5 && ((y / 6) % 2 == 0);
                icon.Set(x, y, line ? Rgba(250, 240, 220) : Rgba(80, 80, 95));
            }
        }
    }
    // The coin.
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const double d = std::hypot(x - 64.0, y - 40.0);
            if (d < 22) icon.Set(x, y, d < 15 ? Rgba(255, 214, 40) : Rgba(230, 160, 20));
        }
    }
    return EncodePng(icon);
}

std::string AvatarPng(std::string_view userId) {
    const std::uint32_t h = Hash(userId);
    // Seven bits of the hash per channel give 60 to 187, darker than the pale figure drawn on it.
    const int r = 60 + static_cast<int>(h & 0x7F), g = 60 + static_cast<int>((h >> 8) & 0x7F),
              b = 60 + static_cast<int>((h >> 16) & 0x7F);
    Picture avatar(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const bool head = std::hypot(x - 64.0, y - 48.0) < 24;
            const bool body = y > 80 && std::hypot((x - 64.0) / 1.4, y - 128.0) < 44;
            avatar.Set(x, y, head || body ? Rgba(240, 230, 215) : Rgba(r, g, b));
        }
    }
    return EncodePng(avatar);
}

}  // namespace velmora::server
