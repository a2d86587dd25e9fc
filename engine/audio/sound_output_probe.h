#pragma once
// Whether any sound output can be there before the sound library is asked:
// without one the library would only print its failed probes of every back
// end to the terminal. In the browser there always is one (Web Audio).
namespace velmora::engine {

bool SoundOutputMayExist();

}  // namespace velmora::engine
