#pragma once
// The prize texts of the mystery box in the current language: "1200 COIN
// PACKAGE", "3x HOVERBOARD" and the prize's description.
#include <string>

namespace velmora::game {

class RewardKindText {
  public:
    static std::string Title(int kind, int amount, int indexInfo);
    static std::string Note(int indexInfo);
};

}  // namespace velmora::game
