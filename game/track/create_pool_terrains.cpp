/*
 * Fills a pool of inactive track pieces, at most one per physics step. CallStart counts the codes
 * and sets mesStart; FixedUpdate then walks indexI over the scenes and indexJ over a scene's
 * codes. Pieces gather in listTerrainNow, which moves into listUseTerrain when its scene is
 * complete. runTime against totalObject gives the progress and ends the work.
 */
#include "game/track/create_pool_terrains.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/track/terrain_information.h"

namespace velmora::game {

void CreatePoolTerrains::Awake() {
    if (!gameObject().parent()) engine::World::DontDestroyOnLoad(&gameObject());
}

void CreatePoolTerrains::CallStart() {
    indexI = indexJ = totalObject = runTime = 0;
    listTerrainNow.clear();
    for (const ListCodeTerrain& scene : listSceneTerrain)
        totalObject += static_cast<int>(scene.listTerrain.size());
    listTerrainNow.reserve(listSceneTerrain.empty() ? 0 : listSceneTerrain[0].listTerrain.size());
    mesStart = true;
}

// A fraction, not a percentage: 30 of 120 pieces gives 0.25.
float CreatePoolTerrains::GetPercent() const {
    // A table without codes has nothing to wait for.
    if (totalObject <= 0) return 1.0f;
    return static_cast<float>(runTime) / static_cast<float>(totalObject);
}

const engine::ObjectTemplate* CreatePoolTerrains::TemplateOf(const std::string& code) const {
    for (const engine::ObjectTemplate& t : listTypeTerrain)
        if (t.name() == code) return &t;
    return nullptr;
}

engine::SceneObject* CreatePoolTerrains::CreateInstance(const std::string& code) {
    engine::SceneObject* piece = nullptr;
    if (const engine::ObjectTemplate* t = TemplateOf(code)) {
        piece = t->Instantiate(&gameObject());
    } else {
        // The content check refuses such a table; if one gets through, an
        // empty stretch keeps every later position in its place.
        engine::log::Error("no track piece template for code {}", code);
        piece = engine::World::CreateObject(code + "(Missing)", &gameObject());
        piece->AddComponent<TerrainInformation>()->codeTerrain = code;
    }
    // Runs while the piece is still active, on the placeholder as well.
    if (auto* info = piece->GetComponent<TerrainInformation>()) info->GetStart();
    piece->SetActive(false);
    return piece;
}

void CreatePoolTerrains::FixedUpdate() {
    if (!mesStart || runTime >= totalObject) return;
    // Skip scenes without codes so every step creates one instance.
    while (indexI < static_cast<int>(listSceneTerrain.size()) &&
           listSceneTerrain[indexI].listTerrain.empty()) {
        // The empty entry keeps scene indexes equal in both lists; without it, later scenes would
        // be paired with the wrong instances.
        listUseTerrain.push_back(ListUseTerrain{});
        ++indexI;
    }
    if (indexI >= static_cast<int>(listSceneTerrain.size())) return;
    const std::vector<std::string>& codes = listSceneTerrain[indexI].listTerrain;
    listTerrainNow.emplace_back(CreateInstance(codes[indexJ]));
    ++runTime;
    ++indexJ;
    if (indexJ >= static_cast<int>(codes.size())) {
        // Handed over only when complete, so a scene's entry has as many instances as codes.
        listUseTerrain.push_back(ListUseTerrain{std::move(listTerrainNow)});
        listTerrainNow = {};
        indexJ = 0;
        ++indexI;
        if (indexI < static_cast<int>(listSceneTerrain.size()))
            listTerrainNow.reserve(listSceneTerrain[indexI].listTerrain.size());
    }
}

}  // namespace velmora::game
