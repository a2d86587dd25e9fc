#pragma once
// Splitting and joining the ";"-separated texts of the save data.
#include <string>
#include <string_view>
#include <vector>

namespace velmora::game {

// Every part, empty ones included ("a;;b" gives "a", "", "b"; "" gives one "").
std::vector<std::string> SplitText(std::string_view text, char separator);
std::string JoinText(const std::vector<std::string>& parts, char separator);

}  // namespace velmora::game
