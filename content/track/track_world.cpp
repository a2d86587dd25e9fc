/*
 * Connects the authored track to the game's components. BuildTrackWorld fills the piece pool with
 * templates and scene code lists, BuildPoolOthers creates the coins, pickups and effects ahead of
 * play, and AttachTrackStreamer puts the streamer, sky, fog and bend on the camera object. The
 * pool and the streamer should get the same TrackContent, because the streamer's index lists refer
 * to scenes the pool holds.
 */
#include "content/track/track_world.h"

#include "content/sounds/game_sounds.h"
#include "content/track/effect_builder.h"
#include "content/track/pickup_builder.h"
#include "content/track/piece_builder.h"
#include "content/track/piece_look.h"
#include "content/track/rival_popup_builder.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/curved_world.h"
#include "game/gameplay/high_items_controller.h"
#include "game/state/modules.h"
#include "game/track/change_height_fog.h"
#include "game/track/create_pool_terrains.h"
#include "game/track/curved_controller.h"
#include "game/track/rotate_sky_box.h"
#include "game/track/terrain_controller.h"

namespace velmora::content {
namespace {

// Enough for the longest high line in flight and the coins still behind.
constexpr int kHighCoins = 40;
// Applies to each of the three effect lists, so 18 effect objects are built in all.
constexpr int kEffectsEach = 6;

}  // namespace

game::CreatePoolTerrains* BuildTrackWorld(engine::SceneObject* poolTerrains,
                                          const TrackContent& content) {
    auto* pool = poolTerrains->AddComponent<game::CreatePoolTerrains>();
    for (const auto& piece : content.pieces)
        pool->listTypeTerrain.push_back(MakePieceTemplate(piece));
    // Scenes keep their table order, since the normal and bonus lists pick them by index. Only the
    // codes are passed on, not the scene names.
    for (const TrackScene& scene : content.table.scenes)
        pool->listSceneTerrain.push_back(game::ListCodeTerrain{scene.codes});
    return pool;
}

void BuildPoolOthers(engine::SceneObject* poolOthers) {
    auto* stream = poolOthers->AddComponent<game::HighItemsController>();
    engine::SceneObject* coins = engine::World::CreateObject("HighCoins", poolOthers);
    for (int i = 0; i < kHighCoins; ++i) {
        engine::SceneObject* coin = BuildCoin(coins, glm::vec3(0.0f), true);
        // Coins and items start inactive and wait in the controller's lists until they are needed.
        coin->SetActive(false);
        stream->listCoins.emplace_back(coin);
    }
    engine::SceneObject* items = engine::World::CreateObject("HighItems", poolOthers);
    using game::TypeItems;
    // One pickup is built per entry. Magnet and xpoint are listed twice, so the pool of eight
    // holds two of each and one of the other four.
    for (TypeItems type :
         {TypeItems::magnet, TypeItems::xpoint, TypeItems::sneaker, TypeItems::key,
          TypeItems::jetpack, TypeItems::hoverbike, TypeItems::magnet, TypeItems::xpoint}) {
        PieceEntry entry;
        entry.kind = PieceEntry::Kind::item;
        entry.typeItem = type;
        engine::SceneObject* item =
            BuildPickup(items, entry, std::string(game::TypeItemsName(type)), true);
        item->SetActive(false);
        stream->listItems.emplace_back(item);
    }
    engine::SceneObject* effects = engine::World::CreateObject("Effects", poolOthers);
    // Each clip is fetched once and passed to all six effects of its kind; the "ParCoin" effects
    // get none.
    const engine::AudioClipPtr eatCoin = GameSound("EatCoin");
    const engine::AudioClipPtr surprise = GameSound("audioSurprise");
    for (int i = 0; i < kEffectsEach; ++i) {
        stream->listParCoins.emplace_back(
            BuildEffect(effects, "ParCoin", EffectLook::coinPop, nullptr));
        stream->listParEatCoins.emplace_back(
            BuildEffect(effects, "ParEatCoin", EffectLook::coinEaten, eatCoin));
        stream->listParEatItems.emplace_back(
            BuildEffect(effects, "ParEatItem", EffectLook::itemEaten, surprise));
    }
}

// Copies the table's values into new components on the camera object and returns the streamer.
// Each call also builds another backdrop and replaces the global pointer to it.
game::TerrainController* AttachTrackStreamer(engine::SceneObject* cameraObject,
                                             const TrackContent& content) {
    const SceneTable& table = content.table;
    auto* streamer = cameraObject->AddComponent<game::TerrainController>();
    streamer->listIndexScenesNormal = table.listIndexScenesNormal;
    streamer->listIndexScenesBonus = table.listIndexScenesBonus;
    streamer->maxShowTerrainFront = table.streamer.maxShowTerrainFront;
    streamer->maxShowTerrainBack = table.streamer.maxShowTerrainBack;
    streamer->numEditSpeed = table.streamer.numEditSpeed;
    streamer->pointBySpeed = table.streamer.pointBySpeed;
    streamer->timeChangeSpeed = table.streamer.timeChangeSpeed;
    streamer->stepSpeedMove = table.streamer.stepSpeedMove;
    streamer->destanShowMore = table.streamer.destanShowMore;
    streamer->effectAvatar = RivalPopupTemplate();

    // The fog's origin pair serves as its start and end distance, 70 and 130 by default. The same
    // pair goes to the height fog below.
    const engine::MaterialPtr sky = look::SetUpSkyAndFog(table.fog.origin.x, table.fog.origin.y);
    cameraObject->AddComponent<game::RotateSkyBox>()->myMatSky = sky;

    engine::MaterialPtr cityLook;
    // Fills `cityLook` through the reference, so it has to run before the fog setup, which reads
    // the material's colour. The null parent keeps the backdrop from being a child of the camera
    // object.
    engine::SceneObject* city = look::BuildFakeCity(nullptr, cityLook);
    game::Modules::panelFakeCity = city;

    auto* fog = cameraObject->AddComponent<game::ChangeHeightFog>();
    fog->fogOrigin = table.fog.origin;
    fog->fogMinValue = table.fog.minValue;
    fog->maxHeight = table.fog.maxHeight;
    fog->matBGFakeCity = cityLook;
    // Records the backdrop's colour as it is at setup, before the height fog starts to fade its
    // alpha.
    fog->colorOrigin = cityLook->color;

    engine::SceneObject* curved = engine::World::CreateObject("CurvedWorld", cameraObject);
    curved->AddComponent<engine::CurvedWorld>();
    auto* bend = curved->AddComponent<game::CurvedController>();
    const BendSettings& b = table.bend;
    // In each authored pair x is the low end and y the high end, an order ParseSceneTable has
    // enforced for values read from a file.
    bend->minXBend = b.xBend.x, bend->maxXBend = b.xBend.y;
    bend->minYBend = b.yBend.x, bend->maxYBend = b.yBend.y;
    bend->minXBias = b.xBias.x, bend->maxXBias = b.xBias.y;
    bend->minYBias = b.yBias.x, bend->maxYBias = b.yBias.y;
    // Both axes share one speed range. The default of -0.004 to 0.004 becomes -0.1 to 0.1 for the
    // bias after the factor of 25.
    bend->speedXBend = bend->speedYBend = b.speed;
    // The bias moves in whole units of the road, so it drifts faster.
    bend->speedXBias = bend->speedYBias = b.speed * 25.0f;
    return streamer;
}

}  // namespace velmora::content
