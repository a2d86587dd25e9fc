// The loading scene: restores the save data as it is created, copies the
// resources on its first frame, fills the pools under a progress bar and
// hands over to the game scene.
#include <string>

#include "content/scenes/register_scenes.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/state/list_character_use.h"
#include "game/state/list_resources_game.h"
#include "game/state/load_controller.h"
#include "game/state/load_data_game.h"
#include "game/state/piece_pool.h"
#include "game/state/sound_channel.h"

namespace velmora::content {
namespace {

using engine::SceneObject;
using engine::World;

// Enough channels for a coin run: coins, a swipe and a power-up at once.
constexpr int kSoundChannels = 6;

SceneObject* BuildResources() {
    SceneObject* resources = World::CreateObject("ListResources");
    auto* list = resources->AddComponent<game::ListResourcesGame>();
    for (int i = 0; i < kSoundChannels; ++i) {
        SceneObject* channel = World::CreateObject("AudioSource" + std::to_string(i), resources);
        list->audioSource.emplace_back(channel->AddComponent<game::SoundChannel>());
    }
    return resources;
}

SceneObject* BuildPool(const char* name) {
    SceneObject* pool = World::CreateObject(name);
    World::DontDestroyOnLoad(pool);
    return pool;
}

}  // namespace

void BuildLoadingScene() {
    // Created first so the save data is back before anything else wakes.
    SceneObject* start = World::CreateObject("LoadDataGame");
    auto* loadData = start->AddComponent<game::LoadDataGame>();

    SceneObject* resources = BuildResources();
    loadData->listResources = resources;

    SceneObject* characters = World::CreateObject("ListCharacterUse");
    characters->AddComponent<game::ListCharacterUse>();

    SceneObject* poolTerrains = BuildPool("PoolTerrains");
    poolTerrains->AddComponent<game::PiecePool>();
    SceneObject* poolOthers = BuildPool("PoolOthers");

    SceneObject* canvas = World::CreateObject("CanvasLoading");
    SceneObject* bar = World::CreateObject("ImgProgress", canvas);
    SceneObject* wait = World::CreateObject("TextWaitAMoment", canvas);
    static_cast<void>(wait);
    SceneObject* effect = World::CreateObject("EffectPanel", canvas);
    effect->SetActive(false);

    SceneObject* loading = World::CreateObject("LoadController");
    auto* controller = loading->AddComponent<game::LoadController>();
    controller->poolTerrains = poolTerrains;
    controller->poolOthers = poolOthers;
    controller->imgProgress = bar;
    controller->effectPanel = effect;
    controller->colorStart = game::Color(0.95f, 0.55f, 0.15f, 1);
    controller->colorEnd = game::Color(0.30f, 0.85f, 0.35f, 1);
}

}  // namespace velmora::content
