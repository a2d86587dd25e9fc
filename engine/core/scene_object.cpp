/*
 * Maintains the ownership tree: a parent's children_ or, for a root, World's root list holds the
 * unique_ptr to an object, and parent_ points back up. Re-parenting moves that pointer between
 * lists, restamps the scene id and reports to World, which also hears of activation changes and
 * new components. Searches and messages walk the same lists in child order.
 */
#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/world.h"

namespace velmora::engine {

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

int SceneObject::sceneId() const { return sceneId_; }

void SceneObject::SetLayerRecursively(int layer) {
    layer_ = layer;
    for (auto& c : children_) c->SetLayerRecursively(layer);
}

void SceneObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    World::ActivationChanged(*this);
}

int SceneObject::siblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : World::Roots();
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

void SceneObject::SetSiblingIndex(size_t index) {
    auto& siblings = parent_ ? parent_->children_ : World::State().roots;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == this; });
    // Taken out before the erase, which would otherwise destroy this object.
    std::unique_ptr<SceneObject> self = std::move(*it);
    siblings.erase(it);
    // Counted without this object: moving A in A, B, C, D to 2 leaves B, C, D and gives B, C, A,
    // D. An index past the end puts it last.
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    // Read before detaching, while the old parent still determines the world placement.
    glm::vec3 worldPos = transform_.position();
    glm::quat worldRot = transform_.rotation();
    glm::vec3 worldScale = transform_.lossyScale();
    std::unique_ptr<SceneObject> self = World::Detach(*this);
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(std::move(self));
    } else {
        World::State().roots.push_back(std::move(self));
    }
    // A tree keeps the scene of the root it hangs from.
    int scene = newParent ? newParent->sceneId_ : (sceneId_ == 0 ? 0 : World::CurrentSceneId());
    // Recursion instead of a work list: pooled effects are reparented in play.
    struct Stamp {
        static void Tree(SceneObject& o, int id) {
            o.sceneId_ = id;
            for (auto& c : o.children_) Tree(*c, id);
        }
    };
    // Moved under a tree of scene 3, the whole subtree gets 3; made a root, a persistent tree
    // stays 0 and another takes the current scene.
    Stamp::Tree(*this, scene);
    if (keepWorld) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
        glm::vec3 parentScale = newParent ? newParent->transform_.lossyScale() : glm::vec3(1.0f);
        // A world scale of 6 under a parent scaled 2 gives a local 3. The floor avoids dividing by
        // a parent scale of 0.
        transform_.SetLocalScale(worldScale / glm::max(parentScale, glm::vec3(1e-6f)));
    }
    World::ActivationChanged(*this);
}

SceneObject* SceneObject::FindChild(std::string_view childName) const {
    for (auto& c : children_)
        if (c->name_ == childName) return c.get();
    return nullptr;
}

SceneObject* SceneObject::FindDescendant(std::string_view childName) const {
    for (auto& c : children_) {
        if (c->name_ == childName) return c.get();
        // A match deep under an earlier child wins over a later direct child: with A holding an X
        // and a sibling X after A, A's X is returned.
        if (SceneObject* found = c->FindDescendant(childName)) return found;
    }
    return nullptr;
}

void SceneObject::AttachComponent(std::unique_ptr<Component> component, uint8_t updateMask) {
    Component* raw = component.get();
    raw->owner_ = this;
    raw->updateMask_ = updateMask;
    components_.push_back(std::move(component));
    World::Register(raw);
}

void SceneObject::RemoveComponent(Component* component) { World::Destroy(component); }

bool SceneObject::SendMessage(std::string_view method, const MethodArg& arg) {
    bool handled = false;
    // Index loop: a handler may add components.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        // The loop goes on after an answer, so later components, including ones a handler just
        // added, get the call too.
        if (!c->IsDestroyRequested() && c->CallMethod(method, arg)) handled = true;
    }
    return handled;
}

bool SceneObject::SendMessageToFirstBelow(std::string_view method, const MethodArg& arg) {
    if (SendMessage(method, arg)) return true;
    for (size_t i = 0; i < childCount(); ++i)
        if (GetChild(i)->SendMessageToFirstBelow(method, arg)) return true;
    return false;
}

}  // namespace velmora::engine
