/*
 * Keeps one shared pointer to the position source; it starts as null, and a later registration
 * replaces the earlier one.
 */
#include "game/state/track_position_source.h"

namespace velmora::game {
namespace {
TrackPositionSource*& Active() {
    static TrackPositionSource* source = nullptr;
    return source;
}
}  // namespace

TrackPositionSource* TrackPositionSource::active() { return Active(); }
void TrackPositionSource::SetActive(TrackPositionSource* source) { Active() = source; }

}  // namespace velmora::game
