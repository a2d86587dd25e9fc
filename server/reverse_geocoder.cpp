/*
 * Answers a "latitude,longitude" text with an XML country reply, looked up in a fixed table of
 * rectangles. ReplyXml splits and checks the text, Locate scans the table from the top, and the
 * winning row's name and code are pasted into the reply. Nothing is kept between calls and the
 * table is constant, so concurrent calls need no lock.
 */
#include "server/reverse_geocoder.h"

#include <array>
#include <charconv>
#include <cmath>

namespace velmora::server {
namespace {

// Edges are in degrees and count as inside. A box cannot wrap past longitude 180, as Locate needs
// west <= longitude <= east.
struct Box {
    Country country;
    double south, north, west, east;
};

// Coarse on purpose; small and enclosed countries come before the large
// ones whose boxes overlap them.
constexpr std::array<Box, 48> kBoxes = {{
    {{"SG", "Singapore"}, 1.15, 1.48, 103.6, 104.1},
    {{"BE", "Belgium"}, 49.5, 51.5, 2.5, 6.4},
    {{"NL", "Netherlands"}, 50.75, 53.6, 3.3, 7.2},
    {{"CH", "Switzerland"}, 45.8, 47.8, 5.9, 10.5},
    {{"AT", "Austria"}, 46.4, 49.0, 9.5, 17.2},
    {{"CZ", "Czechia"}, 48.5, 51.1, 12.1, 18.9},
    {{"DK", "Denmark"}, 54.5, 57.8, 8.0, 12.7},
    {{"IE", "Ireland"}, 51.4, 55.4, -10.5, -6.0},
    {{"PT", "Portugal"}, 36.9, 42.2, -9.6, -6.2},
    {{"IL", "Israel"}, 29.5, 33.3, 34.2, 35.9},
    {{"HU", "Hungary"}, 45.7, 48.6, 16.1, 22.9},
    {{"BG", "Bulgaria"}, 41.2, 44.2, 22.4, 28.6},
    {{"GR", "Greece"}, 34.8, 41.7, 19.4, 28.3},
    {{"KR", "South Korea"}, 33.1, 38.6, 125.0, 129.6},
    {{"VN", "Vietnam"}, 8.4, 23.4, 102.1, 109.5},
    {{"TH", "Thailand"}, 5.6, 20.5, 97.3, 105.6},
    {{"PH", "Philippines"}, 4.6, 21.1, 116.9, 126.6},
    {{"MY", "Malaysia"}, 0.85, 7.4, 99.6, 119.3},
    {{"JP", "Japan"}, 24.0, 45.6, 122.9, 146.0},
    {{"GB", "United Kingdom"}, 49.9, 60.9, -8.2, 1.8},
    {{"DE", "Germany"}, 47.3, 55.1, 5.9, 15.0},
    {{"PL", "Poland"}, 49.0, 54.9, 14.1, 24.2},
    {{"IT", "Italy"}, 36.6, 47.1, 6.6, 18.5},
    {{"FR", "France"}, 42.3, 51.1, -4.8, 8.2},
    {{"ES", "Spain"}, 36.0, 43.8, -9.3, 3.3},
    {{"RO", "Romania"}, 43.6, 48.3, 20.3, 29.7},
    {{"BY", "Belarus"}, 51.3, 56.2, 23.2, 32.8},
    {{"UA", "Ukraine"}, 44.4, 52.4, 22.1, 40.2},
    {{"SE", "Sweden"}, 55.3, 69.1, 11.1, 24.2},
    {{"FI", "Finland"}, 59.8, 70.1, 20.5, 31.6},
    {{"NO", "Norway"}, 57.9, 71.2, 4.6, 31.1},
    {{"TR", "Turkey"}, 35.8, 42.1, 26.0, 44.8},
    {{"EG", "Egypt"}, 22.0, 31.7, 24.7, 36.9},
    {{"SA", "Saudi Arabia"}, 16.3, 32.2, 34.5, 55.7},
    {{"NG", "Nigeria"}, 4.2, 13.9, 2.7, 14.7},
    {{"ZA", "South Africa"}, -34.9, -22.1, 16.4, 32.9},
    {{"IN", "India"}, 6.7, 35.5, 68.1, 97.4},
    {{"ID", "Indonesia"}, -11.0, 6.0, 95.0, 141.0},
    {{"CN", "China"}, 18.1, 53.6, 73.5, 134.8},
    {{"RU", "Russia"}, 41.2, 81.9, 27.3, 180.0},
    {{"MX", "Mexico"}, 14.5, 32.7, -118.4, -86.7},
    {{"US", "United States"}, 24.5, 49.4, -124.8, -66.9},
    {{"CA", "Canada"}, 41.7, 83.1, -141.0, -52.6},
    {{"AR", "Argentina"}, -55.1, -21.8, -73.6, -53.6},
    {{"CL", "Chile"}, -56.0, -17.5, -75.7, -66.4},
    {{"BR", "Brazil"}, -33.8, 5.3, -74.0, -34.8},
    {{"AU", "Australia"}, -43.7, -10.7, 113.3, 153.6},
    {{"NZ", "New Zealand"}, -47.3, -34.4, 166.4, 178.6},
}};

// Accepts the text only if the number fills it: from_chars skips no blanks and takes no leading
// plus, so " 4.35" and "+4.35" fail. It does parse "inf" and "nan", which isfinite then turns
// away.
bool ParseNumber(std::string_view text, double& out) {
    if (text.empty() || text.size() > 32) return false;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end && std::isfinite(out);
}

std::string StatusOnly(const char* status) {
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<GeocodeResponse><status>") +
           status + "</status></GeocodeResponse>\n";
}

}  // namespace

// The first box that contains the point wins, so the row order decides overlaps. For example
// 50.85, 4.35 lies in the boxes of Belgium, the Netherlands and France, and the answer is Belgium
// because its row comes first.
std::optional<Country> ReverseGeocoder::Locate(double latitude, double longitude) {
    for (const Box& box : kBoxes) {
        if (latitude >= box.south && latitude <= box.north && longitude >= box.west &&
            longitude <= box.east) {
            return box.country;
        }
    }
    return std::nullopt;
}

// Input text is never echoed, and no name in the table holds a character that XML must escape, so
// the pieces are joined as they are. A new row must keep to that.
std::string ReverseGeocoder::ReplyXml(std::string_view latlng, bool& badRequest) {
    badRequest = false;
    const std::size_t comma = latlng.find(',');
    double latitude = 0, longitude = 0;
    // The missing comma is tested first, before its position is used to cut the text. A second
    // comma, as in "1,2,3", fails because "2,3" is not one number.
    if (comma == std::string_view::npos || !ParseNumber(latlng.substr(0, comma), latitude) ||
        !ParseNumber(latlng.substr(comma + 1), longitude) || std::abs(latitude) > 90 ||
        std::abs(longitude) > 180) {
        badRequest = true;
        return StatusOnly("INVALID_REQUEST");
    }
    const auto country = Locate(latitude, longitude);
    // A valid point outside the table, such as 0,-30 in the Atlantic, is an answer and leaves
    // badRequest false.
    if (!country) return StatusOnly("ZERO_RESULTS");
    // No blanks between elements: a reader that walks child nodes sees elements only.
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<GeocodeResponse>") +
           "<status>OK</status><result><type>country</type><type>political</type>" +
           "<formatted_address>" + country->name + "</formatted_address>" +
           "<address_component><long_name>" + country->name + "</long_name><short_name>" +
           country->code + "</short_name><type>country</type><type>political</type>" +
           "</address_component></result></GeocodeResponse>\n";
}

}  // namespace velmora::server
