#pragma once
// Connects the game's features that pay through a platform service to the
// service components: the shop's coin and key packs to Purchaser (its sheet,
// then the grant), the free rewards to ADSController's rewarded video. The
// calls find the component at the time of the call, so a feature used while
// no service is installed buys nothing and pays nothing.
namespace velmora::game {

void InstallServiceSeams();

}  // namespace velmora::game
