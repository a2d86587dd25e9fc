#pragma once
// The page roots and dialogs of the main page that are shown now, by their
// field names ("containMainGame", "containUIPlay", "mesPauseGame"...), for
// the driver's state dump. Empty before the main page exists.
#include <string>
#include <vector>

namespace velmora::game {

std::vector<std::string> ShownPages();

}  // namespace velmora::game
