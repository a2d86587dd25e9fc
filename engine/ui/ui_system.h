#pragma once
// Hooks the interface into the frame: pointer routing right after input is
// sampled, and every active canvas laid out and drawn into its draw list at
// the end of the frame, before the renderer runs.
namespace velmora::engine {

class UiSystem {
  public:
    static void Install();
    static void Uninstall();
};

}  // namespace velmora::engine
