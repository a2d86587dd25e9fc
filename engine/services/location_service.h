#pragma once
// The device's location service as the game sees it: the user enables it or
// not, the game starts it, waits while it initializes, reads the last
// position and stops it. The local provider reports the position it is
// configured with (the app's --location) after a short fix time; without a
// position the service counts as disabled by the user, which is the default.
// A position is private: nothing here writes it to the log.
//
// Main thread only; the fix time runs on the unscaled clock, as a device's
// GPS does not stop when the game pauses.
#include <optional>
#include <string_view>

namespace velmora::engine {

struct GeoPosition {
    float latitude = 0;
    float longitude = 0;
};

enum class LocationStatus { stopped, initializing, running, failed };

class LocationService {
  public:
    // Seconds from Start to the first fix of the local provider.
    static constexpr double kDefaultFixSeconds = 0.5;

    // The position the device is at; none turns the service off.
    static void Configure(std::optional<GeoPosition> position);
    // How the local provider behaves (tests of slow fixes and failures).
    static void SetFixSeconds(double seconds);
    static void SetFailing(bool failing);

    static bool IsEnabledByUser();
    static void Start();
    static LocationStatus Status();
    // The last position delivered; none before the first fix.
    static std::optional<GeoPosition> LastPosition();
    static void Stop();

    // Off, default fix time, not failing (tests, relaunch).
    static void Reset();

    // "LAT,LNG" in degrees (latitude -90..90, longitude -180..180); none
    // when malformed.
    static std::optional<GeoPosition> ParsePosition(const std::string_view text);
};

}  // namespace velmora::engine
