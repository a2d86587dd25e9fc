#pragma once
namespace velmora::engine {

// Opens the sound output for the app (the null device when `silent` or when
// no device opens) and closes it at exit.
class AudioSystem {
  public:
    static void Install(bool silent);
    static void Shutdown();
};

}  // namespace velmora::engine
