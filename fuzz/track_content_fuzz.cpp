// Any bytes as a piece file and as the scene table: a value or a clear
// message, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "content/track/piece_data.h"
#include "content/track/scene_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (!velmora::content::ParsePiece("pieces/A00.json", text, error) &&
        error.rfind("pieces/A00.json: ", 0) != 0)
        __builtin_trap();
    error.clear();
    if (!velmora::content::ParseSceneTable("scenes.json", text, error) &&
        error.rfind("scenes.json: ", 0) != 0)
        __builtin_trap();
    return 0;
}
