#pragma once
// A handle to a component that reads as none once the component is destroyed.
// Unlike engine::Ref it only needs the full type of T where a T is assigned
// or read, so Modules can hold components of classes declared elsewhere.
#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/core/scene_object.h"

namespace velmora::game {

template <class T>
class ComponentRef {
  public:
    ComponentRef() = default;
    ComponentRef(std::nullptr_t) {}
    template <class U>
    ComponentRef(U* component) : ref_(static_cast<engine::Component*>(component)) {}

    T* Get() const { return static_cast<T*>(ref_.Get()); }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return ref_.Get() != nullptr; }
    // The component as the engine sees it, without needing T's definition.
    engine::Component* component() const { return ref_.Get(); }
    engine::SceneObject* object() const {
        engine::Component* c = ref_.Get();
        return c ? &c->gameObject() : nullptr;
    }
    void Reset() { ref_.Reset(); }

  private:
    engine::Ref<engine::Component> ref_;
};

}  // namespace velmora::game
