// Scene-tree utilities of the game state store.
#include <algorithm>

#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/state/modules.h"

namespace velmora::game {

// A null object yields null, which lets the methods below pass on a missing root without a check
// of their own.
engine::SceneObject* Modules::GetChildObject(engine::SceneObject* obj, const std::string& name) {
    return obj ? obj->FindDescendant(name) : nullptr;
}

// Hangs a copy of an item's model on a bone below transform. The first setup entry with this
// codeBody supplies the bone, offset, angle and scale. No matching entry, an invalid template or a
// missing bone returns null before anything is created.
engine::SceneObject* Modules::SetModelUseItem(engine::SceneObject* transform,
                                              const std::string& codeBody,
                                              const ItemAddHero& itemAdd,
                                              const std::string& nameItem, bool autoScale) {
    const auto setup = std::find_if(itemAdd.setupItem.begin(), itemAdd.setupItem.end(),
                                    [&](const SetupItemBody& s) { return s.codeBody == codeBody; });
    if (setup == itemAdd.setupItem.end() || !itemAdd.model.valid()) return nullptr;
    engine::SceneObject* bone = GetChildObject(transform, setup->nameBoneAdd);
    if (!bone) return nullptr;
    engine::SceneObject* copy =
        itemAdd.model.Instantiate(bone->transform().position(), glm::vec3(0.0f), nullptr);
    // RemoveModelUseItem and HideModelUseItem find the copy by this name later.
    copy->SetName(nameItem);
    copy->SetParent(bone, true);
    // Local values count from the parent, so they are set only after the copy hangs on the bone.
    copy->transform().SetLocalPosition(setup->localPoint);
    copy->transform().SetLocalEulerAngles(setup->localAngle);
    // Multiplies instead of replacing: a scale of 2 with a setup scale of 0.5 ends at 1.
    if (autoScale)
        copy->transform().SetLocalScale(copy->transform().localScale() * setup->localScale);
    return copy;
}

void Modules::RemoveModelUseItem(engine::SceneObject* transform, const std::string& nameItem) {
    if (engine::SceneObject* item = GetChildObject(transform, nameItem))
        engine::World::Destroy(item);
}

engine::SceneObject* Modules::HideModelUseItem(engine::SceneObject* transform,
                                               const std::string& nameItem) {
    engine::SceneObject* item = GetChildObject(transform, nameItem);
    if (item) item->SetActive(false);
    return item;
}

// Walks the tree depth first and switches the component that rendererOf picks on each object. A
// name in nameStop shuts out that child with its whole subtree; the starting object is not
// compared with the list.
void Modules::SetAllRendererWith(
    engine::SceneObject* transform, const StringList& nameStop, bool status,
    const std::function<engine::Component*(engine::SceneObject&)>& rendererOf) {
    if (!transform) return;
    if (engine::Component* renderer = rendererOf(*transform)) renderer->SetEnabled(status);
    for (size_t i = 0; i < transform->childCount(); ++i) {
        engine::SceneObject* child = transform->GetChild(i);
        if (std::find(nameStop.begin(), nameStop.end(), child->name()) != nameStop.end()) continue;
        SetAllRendererWith(child, nameStop, status, rendererOf);
    }
}

void Modules::SetLayer(engine::SceneObject* parent, const std::string& layerName,
                       bool includeChildren) {
    const int layer = engine::Layers::NameToLayer(layerName);
    // A negative layer number changes nothing, so the object keeps the layer it has.
    if (!parent || layer < 0) return;
    if (includeChildren) {
        parent->SetLayerRecursively(layer);
    } else {
        parent->SetLayer(layer);
    }
}

}  // namespace velmora::game
