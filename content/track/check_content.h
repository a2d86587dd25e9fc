#pragma once
// The content check behind `velmora --check-content [DIR]`: "" when the
// authored track keeps every rule the streamer, the pool and the obstacles
// rely on, else the first problem as "FILE: FIELD: problem". An empty dir
// checks the built-in content.
#include <string>

namespace velmora::content {

struct TrackContent;

std::string CheckContent(const std::string& dir);
std::string ValidateTrackContent(const TrackContent& content);

}  // namespace velmora::content
