#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora::server {

struct Country {
    const char* code;  // ISO 3166 alpha-2
    const char* name;
};

// A development stand-in for a reverse-geocoding service: coarse boxes of
// the countries our players are in, the smaller countries checked first.
class ReverseGeocoder {
  public:
    static std::optional<Country> Locate(double latitude, double longitude);
    // The XML reply to "latlng=LAT,LNG": status OK with one country result,
    // ZERO_RESULTS for an unknown place, INVALID_REQUEST for a bad query.
    static std::string ReplyXml(std::string_view latlng, bool& badRequest);
};

}  // namespace velmora::server
