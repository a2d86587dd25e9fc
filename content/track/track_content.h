#pragma once
// The authored track read from its files: the scene table and every piece.
#include <memory>
#include <string>
#include <vector>

#include "content/track/piece_data.h"
#include "content/track/scene_table.h"

namespace velmora::content {

struct TrackContent {
    SceneTable table;
    std::vector<std::shared_ptr<const PieceData>> pieces;  // in file-name order

    const PieceData* Find(const std::string& code) const;
};

// Reads `dir` (its scenes.json and pieces/*.json, or those under
// dir/track/data); an empty dir reads the built-in track. Returns "" or the
// first problem as "FILE: FIELD: problem".
std::string LoadTrackContent(const std::string& dir, TrackContent& out);

// The built-in track, read once; it is checked by the build's tests.
const TrackContent& BuiltInTrack();

}  // namespace velmora::content
