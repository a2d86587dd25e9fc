/*
 * Looks up the track's two collider layers by name through Layers::Register on each call.
 */
#include "content/track/track_layers.h"

#include "engine/core/layers.h"

namespace velmora::content {

TrackLayers TrackLayers::Get() {
    return TrackLayers{engine::Layers::Register("KVT-Terrain"),
                       engine::Layers::Register("KVT-Barrier")};
}

}  // namespace velmora::content
