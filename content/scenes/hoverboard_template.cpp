/*
 * Keeps the hoverboard catalogue and turns one entry of it into an object template. The template
 * holds its own copy of the entry, and each object made from it takes its meshes, colours and
 * SkisController values from that copy. The order of the catalogue matters: an entry's position
 * becomes noteSkis, and the first entry stands in for an unknown id.
 */
#include "content/scenes/hoverboard_template.h"

#include "content/scenes/sale_badge.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/mesh_renderer.h"
#include "game/progression/skis_controller.h"

namespace velmora::content {
namespace {

using Rgb = glm::u8vec4;

// Fills the entry by position, so the arguments must keep the field order of HoverboardEntry;
// swapped colours would still compile.
HoverboardEntry Board(const char* id, float cost, float length, float width, Rgb deck, Rgb stripe,
                      Rgb glow) {
    return {id, cost, length, width, deck, stripe, glow};
}

void Part(engine::SceneObject& parent, const char* name, engine::MeshPtr mesh, glm::vec3 at,
          const engine::MaterialPtr& material) {
    engine::SceneObject* o = engine::World::CreateObject(name, &parent);
    o->transform().SetLocalPosition(at);
    o->AddComponent<engine::MeshRenderer>(std::move(mesh), material);
}

}  // namespace

// Built once, on the first call, so HoverboardTemplate can point into it. The loading scene fills
// listSkisUse in the same order.
const std::vector<HoverboardEntry>& HoverboardCatalogue() {
    static const std::vector<HoverboardEntry> kBoards = {
        Board("001", 0, 1.5f, 0.50f, {240, 200, 40, 255}, {30, 30, 30, 255}, {80, 220, 255, 255}),
        Board("002", 5000, 1.6f, 0.46f, {220, 50, 60, 255}, {250, 250, 250, 255},
              {255, 120, 60, 255}),
        Board("003", 7500, 1.4f, 0.55f, {40, 170, 90, 255}, {250, 220, 60, 255},
              {120, 255, 140, 255}),
        Board("004", 10000, 1.7f, 0.44f, {30, 60, 160, 255}, {90, 200, 255, 255},
              {60, 160, 255, 255}),
        Board("005", 12500, 1.5f, 0.52f, {250, 250, 250, 255}, {230, 60, 140, 255},
              {255, 90, 200, 255}),
        Board("006", 15000, 1.55f, 0.48f, {25, 25, 30, 255}, {250, 140, 20, 255},
              {255, 170, 40, 255}),
        Board("007", 20000, 1.65f, 0.5f, {150, 70, 200, 255}, {40, 230, 200, 255},
              {170, 110, 255, 255}),
        Board("008", 25000, 1.45f, 0.58f, {250, 140, 170, 255}, {255, 255, 255, 255},
              {255, 200, 230, 255}),
        Board("009", 35000, 1.8f, 0.42f, {200, 200, 210, 255}, {40, 40, 50, 255},
              {220, 240, 255, 255}),
        Board("010", 50000, 1.6f, 0.5f, {210, 170, 60, 255}, {120, 40, 20, 255},
              {255, 230, 120, 255}),
    };
    return kBoards;
}

engine::ObjectTemplate HoverboardTemplate(const std::string& idSkis) {
    const std::vector<HoverboardEntry>& boards = HoverboardCatalogue();
    const HoverboardEntry* entry = &boards.front();
    for (const HoverboardEntry& b : boards)
        if (b.idSkis == idSkis) entry = &b;
    const HoverboardEntry board = *entry;
    // Zero-based position, which needs the pointer into the catalogue and not the copy: "003"
    // gives 2, an unknown id 0.
    const int note = static_cast<int>(entry - &boards.front());
    return engine::ObjectTemplate("Skis" + board.idSkis, [board, note](engine::SceneObject& root) {
        // Shared by the boards of all templates, since the colours go into the meshes and not the
        // materials.
        static const engine::MaterialPtr lit = engine::Material::Lit();
        static const engine::MaterialPtr glow = engine::Material::Unlit();
        using engine::MeshFactory;
        Part(root, "Deck",
             MeshFactory::RoundedBox({board.width, 0.07f, board.length}, 0.03f, 2, board.deck),
             {0, -0.035f, 0}, lit);
        // With centred meshes the deck spans -0.07 to 0 in height and the stripe -0.0675 to
        // 0.0075, so the stripe shows above the deck but not below it.
        Part(root, "Stripe",
             MeshFactory::Box({board.width * 0.3f, 0.075f, board.length * 0.9f}, board.stripe),
             {0, -0.03f, 0}, lit);
        // For a length of 1.5 the pads sit at z -0.525 and 0.525, inside the deck's ends at 0.75.
        for (float z : {-0.35f, 0.35f})
            Part(root, "Pad", MeshFactory::Cylinder(board.width * 0.28f, 0.03f, 12, board.glow),
                 {0, -0.09f, z * board.length}, glow);
        auto* catalogue = root.AddComponent<game::SkisController>();
        catalogue->idSkis = board.idSkis;
        catalogue->costSkis = board.costSkis;
        catalogue->noteSkis = note;
        catalogue->iconSale = SaleBadgeFor("Skis", board.idSkis);
    });
}

}  // namespace velmora::content
