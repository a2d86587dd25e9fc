/*
 * Looks a character template up by its code in Modules::listHeroUse, using the shared
 * TemplateByCode search.
 */
#include "game/flow/hero_catalogue.h"

#include "game/state/modules.h"
#include "game/state/template_by_code.h"

namespace velmora::game {

const Template* HeroTemplateFor(const std::string& code) {
    return TemplateByCode(Modules::listHeroUse, code);
}

}  // namespace velmora::game
