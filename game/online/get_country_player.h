#pragma once
// Where the player is, as the two-letter code the country boards group by:
// a guess from the system language whenever nothing is stored yet, replaced
// by the country of the device's position when the player has location on.
// The position goes to the score server's reverse geocoder and nowhere
// else: it is never written to the log.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/platform/system_language.h"

namespace velmora::game {

class GetCountryPlayer : public engine::Component {
  public:
    std::string nameVarCodeCountry = "CodeCountry";

    static std::string ToCountryCode(engine::SystemLanguage language);
    // The address of the reverse-geocoding request for a position, the
    // numbers in the invariant form (a dot, up to 7 significant digits).
    static std::string RequestAddress(float latitude, float longitude);
    // The country short name of the first result of a geocoder reply; none
    // when it is not well-formed XML, its status is not "OK" or its first
    // result has no component of type "country".
    static std::optional<std::string> CountryOfReply(std::string_view xml);

    void Start() override;
    engine::Routine getGeographicalCoordinates();

  private:
    int maximumWait = 20;
    float latitude = 0;
    float longitude = 0;
};

}  // namespace velmora::game
