#pragma once
// The platform services' part of --dump-state: the reminder schedule, the
// purchase ledger's counts, recording and advert state.
#include <nlohmann/json.hpp>

namespace velmora::app {

nlohmann::json DumpServices();

}  // namespace velmora::app
