#pragma once
// The game's service components (purchases, adverts, recording, the
// reminder) with their editor values, and the local providers' own
// overlays (purchase sheet, house adverts) when those providers are in use.
namespace velmora::content {

void BuildPlatformServices();

}  // namespace velmora::content
