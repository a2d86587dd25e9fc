/*
 * Returns the first valid template whose name ends with the code.
 */
#include "game/state/template_by_code.h"

namespace velmora::game {

const Template* TemplateByCode(const TemplateList& list, const std::string& code) {
    for (const Template& t : list) {
        const std::string& name = t.name();
        // The length test comes before the subtraction, which would otherwise wrap.
        if (t.valid() && name.size() >= code.size() &&
            name.compare(name.size() - code.size(), code.size(), code) == 0)
            return &t;
    }
    return nullptr;
}

}  // namespace velmora::game
