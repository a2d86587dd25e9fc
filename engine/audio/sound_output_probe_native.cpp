/*
 * Looks for signs of a sound output, from the environment through a sound server's socket to the
 * kernel's card list; the first sign found answers yes.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/sound_output_probe.h"

namespace velmora::engine {

// A sound server's socket, or a card the kernel lists.
bool SoundOutputMayExist() {
    std::error_code ec;
    if (std::getenv("PULSE_SERVER")) return true;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR")) {
        const std::filesystem::path dir(run);
        if (std::filesystem::exists(dir / "pulse" / "native", ec) ||
            std::filesystem::exists(dir / "pipewire-0", ec))
            return true;
    }
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    // An unreadable or empty list settles nothing, so the device directory decides; `ec` makes a
    // failed lookup count as absent instead of throwing.
    if (!cards || !std::getline(cards, first)) return std::filesystem::exists("/dev/snd", ec);
    return first.find("no soundcards") == std::string::npos;
}

}  // namespace velmora::engine
