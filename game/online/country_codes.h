#pragma once
// The first guess of the player's country from the device language. The
// codes are what the score server's country boards group by, kept exactly as
// earlier versions sent them (some are not the country's ISO code).
#include <string>

#include "engine/platform/system_language.h"

namespace velmora::game {

// The country code for a system language; "Null" for Unknown and for any
// value outside the enumeration.
std::string ToCountryCode(engine::SystemLanguage language);

}  // namespace velmora::game
