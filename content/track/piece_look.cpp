/*
 * Turns lists of simple parts into single meshes on scene objects, and sets up the sky, fog and
 * distant skyline. Callers describe a model with helpers such as Box and Cylinder and pass it with
 * a key to AddModel or AddGlow; Merged builds the mesh on the first use of that key and returns
 * the stored one afterwards. The mesh store and the lit and glow materials are static, so objects
 * share them until the program ends.
 */
#include "content/track/piece_look.h"

#include <glm/gtc/matrix_transform.hpp>
#include <map>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "game/gameplay/change_light_fence.h"

namespace velmora::content::look {
namespace {

std::map<std::string, engine::MeshPtr, std::less<>>& Models() {
    static std::map<std::string, engine::MeshPtr, std::less<>> models;
    return models;
}

const engine::MaterialPtr& LitMaterial() {
    static const engine::MaterialPtr material = engine::Material::Lit();
    return material;
}

const engine::MaterialPtr& GlowMaterial() {
    static const engine::MaterialPtr material = [] {
        auto m = engine::Material::Unlit();
        // Without fog, glowing parts keep their colour at a distance.
        m->fog = false;
        return m;
    }();
    return material;
}

// How size is read depends on the shape: boxes and wedges take full extents, a cylinder takes x as
// radius and y as height, and a sphere only x as radius.
engine::MeshPtr PartMesh(const Part& part) {
    switch (part.shape) {
        case Part::Shape::box:
            return engine::MeshFactory::Box(part.size, part.color);
        case Part::Shape::roundedBox:
            return engine::MeshFactory::RoundedBox(
                part.size, std::min({part.size.x, part.size.y, part.size.z}) * 0.2f, 2, part.color);
        case Part::Shape::cylinder:
            return engine::MeshFactory::Cylinder(part.size.x, part.size.y, 10, part.color);
        case Part::Shape::sphere:
            return engine::MeshFactory::Sphere(part.size.x, 8, part.color);
        case Part::Shape::wedge: {
            // A ramp: low at -z, high at +z.
            const glm::vec3 h = part.size * 0.5f;
            const glm::vec3 p[] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z},
                                   {-h.x, -h.y, h.z},  {-h.x, h.y, h.z},  {h.x, h.y, h.z}};
            // Bottom, slope, upright face at +z, then the two sides: eight triangles, wound the
            // same way as seen from outside. A new or reordered triangle has to keep that winding
            // or it faces inward.
            const uint32_t i[] = {0, 2, 1, 0, 3, 2, 0, 1, 5, 0, 5, 4,
                                  3, 4, 5, 3, 5, 2, 0, 4, 3, 1, 2, 5};
            const glm::u8vec4 c[] = {part.color, part.color, part.color,
                                     part.color, part.color, part.color};
            return engine::Mesh::FromData(p, i, c);
        }
    }
    return nullptr;
}

engine::MeshPtr Merged(const std::string& key, const std::vector<Part>& parts) {
    auto& models = Models();
    // A known key returns before parts is looked at, so a second model under the same key would
    // show the first one's shape.
    if (auto it = models.find(key); it != models.end()) return it->second;
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = key;
    for (const Part& part : parts) {
        engine::MeshPtr piece = PartMesh(part);
        if (!piece) continue;
        glm::mat4 m = glm::translate(glm::mat4(1.0f), part.offset);
        // Multiplied in after the translation, so a part turns about its own origin first and then
        // moves to its offset.
        m *= glm::mat4_cast(engine::Transform::EulerToQuat(part.euler));
        mesh->Append(*piece, m);
    }
    mesh->RecalculateBounds();
    models.emplace(key, mesh);
    return mesh;
}

}  // namespace

Part Box(glm::vec3 size, glm::vec3 offset, Rgb color) {
    return Part{Part::Shape::box, size, offset, {}, color};
}

Part Cylinder(float radius, float height, glm::vec3 offset, Rgb color, glm::vec3 euler) {
    return Part{Part::Shape::cylinder, {radius, height, radius}, offset, euler, color};
}

void AddModel(engine::SceneObject& object, const std::string& key, const std::vector<Part>& parts) {
    object.AddComponent<engine::MeshRenderer>(Merged(key, parts), LitMaterial());
}

void AddGlow(engine::SceneObject& object, const std::string& key, const std::vector<Part>& parts) {
    object.AddComponent<engine::MeshRenderer>(Merged(key, parts), GlowMaterial());
}

void AddFenceLight(engine::SceneObject& object) {
    static const engine::MaterialPtr red = engine::Material::Unlit({1.0f, 0.15f, 0.1f, 1});
    static const engine::MaterialPtr green = engine::Material::Unlit({0.2f, 1.0f, 0.3f, 1});
    static const engine::MaterialPtr yellow = engine::Material::Unlit({1.0f, 0.85f, 0.1f, 1});
    // The sphere is white and starts with the red material; the component below receives the same
    // three materials that other lamps share.
    object.AddComponent<engine::MeshRenderer>(
        Merged("fenceLamp",
               {Part{Part::Shape::sphere, {0.25f, 0, 0}, {}, {}, {255, 255, 255, 255}}}),
        red);
    auto* light = object.AddComponent<game::ChangeLightFence>();
    light->lightRed = red;
    light->lightGreen = green;
    light->lightYellow = yellow;
}

std::shared_ptr<engine::Material> SetUpSkyAndFog(float fogStart, float fogEnd) {
    auto sky = engine::Material::Sky({0.30f, 0.52f, 0.86f, 1}, {0.80f, 0.87f, 0.95f, 1},
                                     {0.55f, 0.58f, 0.62f, 1});
    engine::RenderSettings::skybox = sky;
    engine::RenderSettings::fog = true;
    // Equal to the sky's second colour, so what the fog hides fades into that tint; change both
    // together.
    engine::RenderSettings::fogColor = {0.80f, 0.87f, 0.95f, 1};
    engine::RenderSettings::fogStartDistance = fogStart;
    engine::RenderSettings::fogEndDistance = fogEnd;
    return sky;
}

engine::SceneObject* BuildFakeCity(engine::SceneObject* parent,
                                   std::shared_ptr<engine::Material>& material) {
    engine::SceneObject* city = engine::World::CreateObject("FakeCity", parent);
    city->transform().SetLocalPosition({0, 0, 240});
    std::vector<Part> skyline;
    // A ragged skyline, the same every launch.
    unsigned seed = 7;
    for (float x = -300; x <= 300; x += 14) {
        // The generator relies on unsigned overflow wrapping. From 7 the first step gives
        // 3429651764, so the first tower is 18 + 27 = 45 high, sits at z = 25 and has shade 187.
        // Shade peaks at 189, so adding 25 still fits a byte.
        seed = seed * 1103515245u + 12345u;
        const float height = 18 + static_cast<float>((seed >> 16) % 55);
        const auto shade = static_cast<uint8_t>(150 + (seed >> 8) % 40);
        skyline.push_back(
            Box({12, height, 4}, {x, height * 0.5f - 2, static_cast<float>((seed >> 4) % 30)},
                {shade, static_cast<uint8_t>(shade + 8), static_cast<uint8_t>(shade + 25), 255}));
    }
    // Made anew on each call and handed back through the reference, so the caller holds the very
    // material the renderer uses, while the mesh is reused by key.
    material = engine::Material::Transparent({1, 1, 1, 1});
    // The skyline stays on the horizon however the road ahead bends.
    material->fog = false;
    material->bend = false;
    city->AddComponent<engine::MeshRenderer>(Merged("fakeCity", skyline), material);
    return city;
}

// Counts the distinct keys built so far, not the objects that use them.
size_t SharedModelCount() { return Models().size(); }

}  // namespace velmora::content::look
