/*
 * Saves a country guessed from the system language when none is stored, then, with location
 * enabled, runs a routine that takes a position, sends it to the geocoder and overwrites the saved
 * code with the country read from the XML reply. A failure at any step ends the routine early, so
 * the code already saved stays in use. Building the address and reading the reply are static and
 * touch no member.
 */
#include "game/online/get_country_player.h"

#include <charconv>
#include <pugixml.hpp>

#include "engine/platform/device.h"
#include "engine/platform/web_client.h"
#include "engine/services/location_service.h"
#include "game/online/country_codes.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"

namespace velmora::game {
namespace {

// Ignores the locale, so a decimal comma can't be mistaken for the one between latitude and
// longitude: 52.5 is written "52.5". to_chars adds no terminating zero, hence the string is cut at
// result.ptr.
std::string InvariantFloat(float value) {
    char text[32];
    const auto result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 7);
    return std::string(text, result.ptr);
}

// The text of a node's first child, as the reply's elements hold their value.
std::string_view FirstChildText(const pugi::xml_node& node) { return node.first_child().value(); }

// Compares against ASCII capitals directly, so "FR" passes while "fr" and "FRA" do not.
bool IsBoardCode(std::string_view code) {
    return code.size() == 2 && code[0] >= 'A' && code[0] <= 'Z' && code[1] >= 'A' && code[1] <= 'Z';
}

}  // namespace

std::string GetCountryPlayer::ToCountryCode(engine::SystemLanguage language) {
    return game::ToCountryCode(language);
}

std::string GetCountryPlayer::RequestAddress(float lat, float lng) {
    return Modules::linkGeocoder + "maps/api/geocode/xml?latlng=" + InvariantFloat(lat) + "," +
           InvariantFloat(lng) + "&sensor=true";
}

std::optional<std::string> GetCountryPlayer::CountryOfReply(std::string_view xml) {
    pugi::xml_document document;
    if (!document.load_buffer(xml.data(), xml.size())) return std::nullopt;
    const pugi::xml_node status = document.find_node(
        [](const pugi::xml_node& node) { return std::string_view(node.name()) == "status"; });
    if (!status || FirstChildText(status) != "OK") return std::nullopt;
    const pugi::xml_node result = document.find_node(
        [](const pugi::xml_node& node) { return std::string_view(node.name()) == "result"; });
    if (!result) return std::nullopt;
    // Overwritten by each component in turn until one of type "country" ends the loop: a city
    // "Paris" followed by a country "FR" gives "FR". The stop is checked only after a whole
    // component, because its type may stand before its short name.
    std::optional<std::string> countryCode;
    bool countryFound = false;
    for (const pugi::xml_node& component : result.children("address_component")) {
        for (const pugi::xml_node& child : component.children()) {
            const std::string_view name = child.name();
            if (name == "short_name") countryCode = std::string(FirstChildText(child));
            if (name == "type" && FirstChildText(child) == "country") countryFound = true;
        }
        if (countryFound) break;
    }
    if (!countryFound || !countryCode) return std::nullopt;
    return countryCode;
}

void GetCountryPlayer::Start() {
    // The text "Null" counts as nothing stored, just like an empty value.
    const std::string stored = SaveLoadData::LoadData(nameVarCodeCountry, true);
    if (stored.empty() || stored == "Null")
        SaveLoadData::SaveData(nameVarCodeCountry, ToCountryCode(engine::Device::SystemLanguage()),
                               true);
    if (engine::LocationService::IsEnabledByUser()) StartRoutine(getGeographicalCoordinates());
}

engine::Routine GetCountryPlayer::getGeographicalCoordinates() {
    using engine::LocationService;
    using engine::LocationStatus;
    LocationService::Start();
    // Counts down once per one-second wait, so the routine gives up after about 20 seconds of
    // initializing.
    maximumWait = 20;
    while (LocationService::Status() == LocationStatus::initializing && maximumWait >= 1) {
        co_await engine::WaitForSeconds(1);
        maximumWait -= 1;
    }
    // Status and position are both read before Stop, so the checks below do not depend on what the
    // service reports once stopped.
    const LocationStatus status = LocationService::Status();
    const std::optional<engine::GeoPosition> position = LocationService::LastPosition();
    LocationService::Stop();
    if (status == LocationStatus::initializing || status == LocationStatus::failed || !position)
        co_return;
    latitude = position->latitude;
    longitude = position->longitude;

    std::shared_ptr<engine::WebRequest> request =
        engine::WebClient::Shared().Get(RequestAddress(latitude, longitude));
    co_await engine::WaitDone(request);
    if (!request->Error().empty()) co_return;
    const std::optional<std::string> countryCode = CountryOfReply(request->Text());
    // Only a code the boards can group by is kept; anything else from the
    // network would be sent with every score.
    if (countryCode && IsBoardCode(*countryCode))
        SaveLoadData::SaveData(nameVarCodeCountry, *countryCode, true);
}

}  // namespace velmora::game
