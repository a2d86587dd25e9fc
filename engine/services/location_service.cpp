/*
 * Simulates a device's location service with one shared provider state and no timer. Start only
 * notes the unscaled time; Status works out the current state whenever it is asked, and marks the
 * position as delivered once the fix time has passed. LastPosition relies on that mark, which
 * outlives Stop and is cleared by Reset.
 */
#include "engine/services/location_service.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/core/time.h"

namespace velmora::engine {
namespace {

struct Provider {
    std::optional<GeoPosition> position;
    double fixSeconds = LocationService::kDefaultFixSeconds;
    bool failing = false;
    bool started = false;
    bool delivered = false;
    double startedAt = 0;
};

Provider& State() {
    static Provider provider;
    return provider;
}

// The whole text must be one number: from_chars skips no leading spaces, and trailing characters
// fail the end check. It also accepts "nan" and "inf", hence the finite test.
std::optional<float> ParseDegrees(std::string_view text, float limit) {
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        std::fabs(value) > limit)
        return std::nullopt;
    return value;
}

}  // namespace

void LocationService::Configure(std::optional<GeoPosition> position) {
    State().position = position;
}
void LocationService::SetFixSeconds(double seconds) { State().fixSeconds = seconds; }
void LocationService::SetFailing(bool failing) { State().failing = failing; }

bool LocationService::IsEnabledByUser() { return State().position.has_value(); }

void LocationService::Start() {
    Provider& p = State();
    // A repeated Start must not restart the fix time.
    if (p.started) return;
    p.started = true;
    p.startedAt = Time::unscaledTime;
}

LocationStatus LocationService::Status() {
    Provider& p = State();
    if (!p.started) return LocationStatus::stopped;
    // Failure is tested before time, so it shows at once. Otherwise, a start at 10.0 with a 0.5
    // second fix is initializing at 10.4 and running at 10.5.
    if (!p.position || p.failing) return LocationStatus::failed;
    if (Time::unscaledTime - p.startedAt < p.fixSeconds) return LocationStatus::initializing;
    p.delivered = true;
    return LocationStatus::running;
}

std::optional<GeoPosition> LocationService::LastPosition() {
    const Provider& p = State();
    if (p.started) Status();  // a fix due by now counts as delivered
    if (!p.delivered) return std::nullopt;
    return p.position;
}

void LocationService::Stop() { State().started = false; }

void LocationService::Reset() { State() = Provider{}; }

std::optional<GeoPosition> LocationService::ParsePosition(const std::string_view text) {
    const size_t comma = text.find(',');
    // Splits at the first comma, so "1,2,3" fails because "2,3" is not a number, and "91,0" fails
    // the latitude limit.
    if (comma == std::string_view::npos) return std::nullopt;
    const auto latitude = ParseDegrees(text.substr(0, comma), 90);
    const auto longitude = ParseDegrees(text.substr(comma + 1), 180);
    if (!latitude || !longitude) return std::nullopt;
    return GeoPosition{*latitude, *longitude};
}

}  // namespace velmora::engine
