#pragma once
// Whether a pickup or an obstacle may show itself in the current phase of
// the game, given how far ahead of the runner its front edge lies.
namespace velmora::game {

bool PhaseAllowsShowing(float frontZ);

}  // namespace velmora::game
