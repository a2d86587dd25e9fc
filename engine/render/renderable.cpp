/*
 * Keeps one list of enabled renderables, in the order they were enabled. Forgetting before adding
 * prevents double entries, and the destructor forgets too so that no dangling pointer stays
 * listed.
 */
#include "engine/render/renderable.h"

#include <algorithm>

namespace velmora::engine {
namespace {
std::vector<Renderable*>& Active() {
    static std::vector<Renderable*> list;
    return list;
}
void Forget(Renderable* r) {
    auto& list = Active();
    list.erase(std::remove(list.begin(), list.end(), r), list.end());
}
}  // namespace

const std::vector<Renderable*>& Renderable::All() { return Active(); }

void Renderable::OnEnable() {
    Forget(this);
    Active().push_back(this);
}

void Renderable::OnDisable() { Forget(this); }

Renderable::~Renderable() { Forget(this); }

}  // namespace velmora::engine
