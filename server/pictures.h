#pragma once

#include <string>
#include <string_view>

namespace velmora::server {

// The game icon served at Others/Icons/IconTramolo.png: three lanes running
// into the distance under a coin, as PNG.
std::string GameIconPng();

// A player's picture for the development graph: a head-and-shoulders figure
// in colours derived from the user id, so every player is recognisable.
std::string AvatarPng(std::string_view userId);

}  // namespace velmora::server
