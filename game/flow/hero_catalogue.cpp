#include "game/flow/hero_catalogue.h"

#include "game/state/modules.h"

namespace velmora::game {

const Template* HeroTemplateFor(const std::string& code) {
    for (const Template& t : Modules::listHeroUse) {
        const std::string& name = t.name();
        if (t.valid() && name.size() >= code.size() &&
            name.compare(name.size() - code.size(), code.size(), code) == 0)
            return &t;
    }
    return nullptr;
}

}  // namespace velmora::game
