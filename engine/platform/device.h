#pragma once
// Facts about the device and the application, shared by the whole game: the
// device identifier, the system language, the data folder, opening an
// address in the browser, and the quit request the app loop honours.
// Main thread only, like the rest of the game code.
#include <functional>
#include <string>

#include "engine/platform/system_language.h"

namespace velmora::engine {

class Device {
  public:
    // The folder holding saves and the device identifier. Default:
    // $XDG_DATA_HOME/velmora, else ~/.local/share/velmora. Created on first use.
    static void SetDataDir(const std::string& dir);
    static std::string DataDir();

    // Stable for the device: given by the app (--device-id) or else read from
    // <data dir>/device-id, generated there on first use as 32 lower-case hex
    // characters from the system's random source.
    static void SetUniqueIdentifier(const std::string& id);
    static std::string UniqueIdentifier();

    // Set by the app (--system-language); otherwise from the environment:
    // the first non-empty of LC_ALL, LC_MESSAGES and LANG, as POSIX does.
    static void SetSystemLanguage(engine::SystemLanguage language);
    static engine::SystemLanguage SystemLanguage();

    // Opens an http:// or https:// address in the user's browser through
    // xdg-open, started directly with an argument vector (no shell).
    // Anything else, or an address holding control characters, is refused
    // and gives false. A handler, when set, receives the accepted address
    // instead of a browser (headless runs record it).
    static bool OpenAddress(const std::string& url);
    static void SetOpenAddressHandler(std::function<bool(const std::string&)> handler);
    static bool IsOpenableAddress(const std::string& url);

    static void Quit();
    static bool QuitRequested();

    // Back to launch state: nothing set, no quit request (tests, restarts).
    static void Reset();
};

}  // namespace velmora::engine
