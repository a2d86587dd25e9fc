#pragma once
// The seven runners on offer: id, body code, price, description text and a
// build and colours of their own. The run tuning is shared: every runner
// changes lane in 0.2 s and jumps for about 0.7 s.
#include <string>
#include <vector>

#include "content/characters/rig_look.h"
#include "content/characters/rig_proportions.h"

namespace velmora::content {

struct CharacterEntry {
    std::string idHero;
    std::string codeBody;
    float costHero = 0;
    int noteHero = 0;
    RigProportions proportions;
    RigLook look;
};

const std::vector<CharacterEntry>& CharacterCatalogue();

}  // namespace velmora::content
