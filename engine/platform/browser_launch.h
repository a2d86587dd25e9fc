#pragma once
// Shows an address to the player outside the game: the desktop's browser
// natively, a new tab in the browser the web build runs in. The address was
// checked by Device::OpenAddress; false when nothing could be started.
#include <string>

namespace velmora::engine {

bool LaunchBrowser(const std::string& url);

}  // namespace velmora::engine
