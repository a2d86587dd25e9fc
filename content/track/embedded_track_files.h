#pragma once
// The authored track files built into the binary, by their path under the
// data folder ("scenes.json", "pieces/A00.json").
#include <string_view>
#include <vector>

namespace velmora::content {

struct EmbeddedFile {
    std::string_view name;
    std::string_view text;
};

const std::vector<EmbeddedFile>& EmbeddedTrackFiles();

}  // namespace velmora::content
