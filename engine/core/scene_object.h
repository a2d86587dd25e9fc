#pragma once
// A node of the scene tree: name, tag, layer, active flag, transform,
// ordered children and components. Objects are created and destroyed through
// World; hold them with Ref<SceneObject> when they may be destroyed.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/method_arg.h"
#include "engine/core/object_ref.h"
#include "engine/core/transform.h"

namespace velmora::engine {

class World;

class SceneObject : public Object {
  public:
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    // Sets the layer of this object and its whole subtree.
    void SetLayerRecursively(int layer);
    int GetInstanceID() const { return instanceId_; }
    // 0: the persistent scene (survives scene changes); otherwise the scene
    // that created the root of this object's tree.
    int sceneId() const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    // Hierarchy, in child order.
    SceneObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    SceneObject* GetChild(size_t index) const {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    int siblingIndex() const;
    void SetSiblingIndex(size_t index);
    // Re-parents; keepWorld keeps the world placement, otherwise the local
    // values are kept as they are. A null parent makes it a root of the
    // current scene.
    void SetParent(SceneObject* newParent, bool keepWorld = true);
    // Room for `count` children in all, so that objects parented here later
    // (pooled effects, in play) do not allocate.
    void ReserveChildren(size_t count) { children_.reserve(count); }
    bool IsChildOf(const SceneObject* ancestor) const;  // true for self too

    // Direct child by name (first match).
    SceneObject* FindChild(std::string_view childName) const;
    // Preorder depth-first search below this object (not the object itself):
    // a child, then its subtree, then the next sibling.
    SceneObject* FindDescendant(std::string_view childName) const;

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Self first, then descendants in preorder.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // The same into `out` (cleared first), which keeps its capacity: the
    // form for per-frame callers.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    // Removes at the end of the frame (OnDisable/OnDestroy run then).
    void RemoveComponent(Component* component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the named method on every component of this object; true when one
    // of them knew it.
    bool SendMessage(std::string_view method, const MethodArg& arg = {});
    // Preorder from this object, inactive objects included: sends to the
    // first object that answers and stops there; false when none did.
    bool SendMessageToFirstBelow(std::string_view method, const MethodArg& arg = {});

  private:
    friend class World;
    friend class Component;
    explicit SceneObject(std::string name);
    void AttachComponent(std::unique_ptr<Component> component, uint8_t updateMask);
    template <class Fn>
    void VisitPreorder(Fn&& fn, bool includeInactive) const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    int instanceId_ = 0;
    int sceneId_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    Transform transform_{*this};
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

namespace detail {
template <class T>
constexpr uint8_t UpdateMaskOf() {
    uint8_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= 1;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= 2;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= 4;
    return mask;
}
}  // namespace detail

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AttachComponent(std::move(component), detail::UpdateMaskOf<T>());
    return raw;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (auto& c : components_)
        if (!c->IsDestroyRequested())
            if (auto t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->IsDestroyRequested())
            if (auto t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class Fn>
void SceneObject::VisitPreorder(Fn&& fn, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    if (!fn(*this)) return;
    for (auto& child : children_) child->VisitPreorder(fn, includeInactive);
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitPreorder(
        [&](const SceneObject& o) {
            if (found) return false;
            found = o.GetComponent<T>();
            return found == nullptr;
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    VisitPreorder(
        [&](const SceneObject& o) {
            for (auto& c : o.components_)
                if (!c->IsDestroyRequested())
                    if (auto t = dynamic_cast<T*>(c.get())) out.push_back(t);
            return true;
        },
        includeInactive);
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace velmora::engine
