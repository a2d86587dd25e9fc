#pragma once
// The layers the track's colliders live on.
namespace velmora::content {

struct TrackLayers {
    int terrain;               // "KVT-Terrain": the ground
    int barrier;               // "KVT-Barrier": obstacles and the side walls
    static TrackLayers Get();  // registers them on first use
};

}  // namespace velmora::content
