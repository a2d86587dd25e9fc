/*
 * Makes a posed rig visible by walking down the scene objects from two root bones, building the
 * shape each BodyPart describes and hanging it on that same object as a mesh renderer, with one
 * material shared by the whole figure.
 */
#include "content/characters/body_meshes.h"

#include <glm/gtc/matrix_transform.hpp>

#include "content/characters/body_part.h"
#include "content/characters/humanoid_rig.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/mesh_renderer.h"

namespace velmora::content {

namespace {

// Few segments: the look is low-poly, and three characters stay cheap.
constexpr int kSegments = 8;

// Capsules and spheres are built from a radius, hence the halved x: a size.x of 0.3 gives 0.15. A
// sphere ignores y and z.
engine::MeshPtr ShapeMesh(const BodyPart& part) {
    using engine::MeshFactory;
    switch (part.shape) {
        case BodyShape::Box:
            return MeshFactory::Box(part.size, part.color);
        case BodyShape::Capsule:
            return MeshFactory::Capsule(part.size.x / 2, part.size.y, kSegments, part.color);
        case BodyShape::Sphere:
            return MeshFactory::Sphere(part.size.x / 2, kSegments, part.color);
    }
    return nullptr;
}

// An object that already has a mesh renderer keeps it, so calling this again adds no second one.
// Children are visited even when their parent carries no part.
void AttachTree(engine::SceneObject& object, const engine::MaterialPtr& material) {
    auto* part = object.GetComponent<BodyPart>();
    if (part && !object.GetComponent<engine::MeshRenderer>()) {
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->name = object.name();
        // The offset goes into the vertices, so the bone's own transform still turns the piece
        // about its joint.
        mesh->Append(*ShapeMesh(*part), glm::translate(glm::mat4(1.0f), part->center));
        object.AddComponent<engine::MeshRenderer>(std::move(mesh), material);
    }
    for (size_t i = 0; i < object.childCount(); ++i) AttachTree(*object.GetChild(i), material);
}

}  // namespace

void AttachBodyMeshes(const HumanoidRig& rig) {
    // One white lit material for the figure: the colours live in the vertices.
    engine::MaterialPtr material = engine::Material::Lit();
    for (RigBone root : {RigBone::Rig, RigBone::BoardMount})
        if (engine::SceneObject* bone = rig.bone(root)) AttachTree(*bone, material);
}

}  // namespace velmora::content
