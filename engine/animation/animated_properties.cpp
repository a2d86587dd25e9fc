/*
 * Keeps one process-wide list of registered float properties and finds, for an object and a
 * property name, the first component that accepts it, together with the entry that writes it.
 */
#include "engine/animation/animated_properties.h"

#include "engine/core/scene_object.h"

namespace velmora::engine {

std::vector<std::unique_ptr<AnimatedProperties::Entry>>& AnimatedProperties::Entries() {
    static std::vector<std::unique_ptr<Entry>> entries;
    return entries;
}

const AnimatedProperties::Entry* AnimatedProperties::Find(SceneObject& object,
                                                          std::string_view property,
                                                          Component*& component) {
    for (auto& c : object.components()) {
        if (c->IsDestroyRequested()) continue;
        // Components form the outer loop, so their order on the object counts before the order of
        // registration.
        for (auto& e : Entries())
            if (e->property == property && e->accepts(*c)) {
                component = c.get();
                return e.get();
            }
    }
    component = nullptr;
    return nullptr;
}

}  // namespace velmora::engine
