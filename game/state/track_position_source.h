#pragma once
// The track streamer's position, as the save of the track position reads it.
// The one track streamer registers itself while it exists; without one there
// is no position to save.
#include <string>

namespace velmora::game {

struct TrackPosition {
    float indexTypeTerrain = 0;
    float indexRunTerrain = 0;
    float pointRunTerrain = 0;
    float pointHeroTerrain = 0;
    std::string listCodeTerrain;  // the piece codes to resume with
};

class TrackPositionSource {
  public:
    virtual ~TrackPositionSource() = default;
    virtual TrackPosition GetTrackPosition() const = 0;

    static TrackPositionSource* active();
    // Not owned; the streamer clears it (null) when it goes away.
    static void SetActive(TrackPositionSource* source);
};

}  // namespace velmora::game
