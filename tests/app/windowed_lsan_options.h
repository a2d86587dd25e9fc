#pragma once
// The windowed run's leak-checker settings (see the source).
namespace velmora::testing {

// Every library loaded now stays loaded until the process ends.
void KeepLoadedLibraries();

}  // namespace velmora::testing
