#pragma once
// Named float properties of components that clips may drive (an interface
// group's alpha, a colour channel). Whoever owns a component type registers
// its properties once, at start-up:
//   AnimatedProperties::Register<CanvasGroup>("alpha",
//       [](CanvasGroup& g, float v) { g.alpha = v; });
// A property track then drives the first component of its target object
// that has a property of that name.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace velmora::engine {

class SceneObject;

class AnimatedProperties {
  public:
    struct Entry {
        std::string property;
        std::function<bool(Component&)> accepts;
        std::function<void(Component&, float)> set;
    };

    template <class T>
    static void Register(std::string property, std::function<void(T&, float)> set) {
        auto entry = std::make_unique<Entry>();
        entry->property = std::move(property);
        entry->accepts = [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; };
        entry->set = [set = std::move(set)](Component& c, float v) { set(static_cast<T&>(c), v); };
        Entries().push_back(std::move(entry));
    }

    // The first component of `object` with `property`, and how to set it;
    // null when none has it.
    static const Entry* Find(SceneObject& object, std::string_view property, Component*& component);

  private:
    static std::vector<std::unique_ptr<Entry>>& Entries();
};

}  // namespace velmora::engine
