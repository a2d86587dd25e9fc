/*
 * Creates a root object and runs the builder on it inside a BuildScope, which holds back the
 * on-create hooks until the scope ends. Without a builder the result is a bare object.
 */
#include "engine/core/object_template.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace velmora::engine {

SceneObject* ObjectTemplate::Make(std::string objectName, SceneObject* parent) const {
    // Must precede CreateObject, and lasts until the return, so the builder's whole work is
    // covered.
    BuildScope scope;
    SceneObject* object = World::CreateObject(std::move(objectName), parent);
    if (build_) build_(*object);
    return object;
}

SceneObject* ObjectTemplate::Instantiate(SceneObject* parent) const {
    return Make(name_ + "(Clone)", parent);
}

SceneObject* ObjectTemplate::Instantiate(const glm::vec3& position, const glm::vec3& eulerDegrees,
                                         SceneObject* parent) const {
    SceneObject* object = nullptr;
    {
        // The inner block ends the scope only after the pose is set, so hooks released there see
        // the final position and rotation, which replace the builder's own.
        BuildScope scope;
        object = World::CreateObject(name_ + "(Clone)", parent);
        if (build_) build_(*object);
        object->transform().SetPosition(position);
        object->transform().SetEulerAngles(eulerDegrees);
    }
    return object;
}

SceneObject* ObjectTemplate::Build(SceneObject* parent) const { return Make(name_, parent); }

}  // namespace velmora::engine
