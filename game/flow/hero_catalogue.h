#pragma once
// The character templates of the store (Modules::listHeroUse) by code: a
// template is named for its character ("Hero001"), so the name's end is the
// code. Null when no template carries the code.
#include <string>

#include "game/state/modules_types.h"

namespace velmora::game {

const Template* HeroTemplateFor(const std::string& code);

}  // namespace velmora::game
