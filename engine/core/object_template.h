#pragma once
// A template ("prefab"): a named builder that fills a fresh object with its
// components and children. Copies are named "<name>(Clone)"; their on-create
// hooks run after the whole copy is built and wired.
#include <functional>
#include <glm/glm.hpp>
#include <string>

namespace velmora::engine {

class SceneObject;

class ObjectTemplate {
  public:
    using Builder = std::function<void(SceneObject& root)>;
    ObjectTemplate() = default;
    ObjectTemplate(std::string name, Builder build)
        : name_(std::move(name)), build_(std::move(build)) {}

    const std::string& name() const { return name_; }
    bool valid() const { return static_cast<bool>(build_); }

    // A copy under `parent` (null: a root of the current scene) with local
    // values as the builder set them.
    SceneObject* Instantiate(SceneObject* parent = nullptr) const;
    // A copy placed at a world position and rotation (degrees).
    SceneObject* Instantiate(const glm::vec3& position, const glm::vec3& eulerDegrees,
                             SceneObject* parent = nullptr) const;
    // Builds under the template's own name (scene authoring, not a copy).
    SceneObject* Build(SceneObject* parent = nullptr) const;

  private:
    SceneObject* Make(std::string objectName, SceneObject* parent) const;
    std::string name_;
    Builder build_;
};

}  // namespace velmora::engine
