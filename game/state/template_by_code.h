#pragma once
// A catalogue template by its item's code: templates are named for their item
// ("Hero001", "Skis004"), so the name's end is the code. Null when none is.
#include <string>

#include "game/state/modules_types.h"

namespace velmora::game {

const Template* TemplateByCode(const TemplateList& list, const std::string& code);

}  // namespace velmora::game
