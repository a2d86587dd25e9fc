// The loading scene: restores the save data as it is created, copies the
// resources on its first frame, fills the pools under a progress bar and
// hands over to the game scene.
#include <string>

#include "content/icons/language_flags.h"
#include "content/icons/power_up_icons.h"
#include "content/scenes/goal_catalogue.h"
#include "content/scenes/hero_template.h"
#include "content/scenes/hoverboard_template.h"
#include "content/scenes/register_scenes.h"
#include "content/scenes/ui_builder.h"
#include "content/sounds/game_sounds.h"
#include "content/track/track_world.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "game/state/list_character_use.h"
#include "game/state/list_resources_game.h"
#include "game/state/load_controller.h"
#include "game/state/load_data_game.h"

namespace velmora::content {
namespace {

using engine::SceneObject;
using engine::World;

// Enough channels for a coin run: coins, a swipe and a power-up at once.
constexpr int kSoundChannels = 6;

SceneObject* BuildResources() {
    SceneObject* resources = World::CreateObject("ListResources");
    auto* list = resources->AddComponent<game::ListResourcesGame>();
    // The game's sounds, made by the synthesizer, each under its field's name.
#define VELMORA_ASSIGN_CLIP(type, name, value) list->name = GameSound(#name);
    VELMORA_MODULES_CLIPS(VELMORA_ASSIGN_CLIP)
#undef VELMORA_ASSIGN_CLIP
    // The power-ups' pictures, painted for this launch's renderer.
    list->listIconItem = icons::TimerPanelSprites();
    list->iconHeadStart = icons::PowerUpSprite(icons::PowerUp::headStart);
    list->iconScoreBooster = icons::PowerUpSprite(icons::PowerUp::scoreBooster);
    list->iconAvatarNull = icons::AvatarStandIn();
    list->listIconLang = icons::LanguageFlags();
    FillGoalCatalogues(*list);
    for (int i = 0; i < kSoundChannels; ++i) {
        SceneObject* channel = World::CreateObject("AudioSource" + std::to_string(i), resources);
        list->audioSource.emplace_back(channel->AddComponent<engine::AudioSource>());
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
    auto* list = characters->AddComponent<game::ListCharacterUse>();
    list->listHeroUse = HeroTemplates();
    for (const HoverboardEntry& board : HoverboardCatalogue())
        list->listSkisUse.push_back(HoverboardTemplate(board.idSkis));

    SceneObject* poolTerrains = BuildPool("PoolTerrains");
    BuildTrackWorld(poolTerrains);
    SceneObject* poolOthers = BuildPool("PoolOthers");
    BuildPoolOthers(poolOthers);

    SceneObject* camera = ui::ClearCamera("CameraLoading", {0.10f, 0.14f, 0.26f, 1});
    SceneObject* canvas = ui::Canvas("CanvasLoading");
    ui::Picture(ui::FullScreen(canvas, "Background"), {0.13f, 0.20f, 0.38f, 1});
    // The title in the English fonts: the saved language is not known yet.
    ui::Text(ui::Element(canvas, "TextTitle", {0.5f, 0.62f}, {0, 0}, {440, 140}),
             "Velmora\nMultiplayer Runner", 44, {1, 0.86f, 0.25f, 1}, 0);
    ui::Picture(ui::Element(canvas, "BarBack", {0.5f, 0.3f}, {0, 0}, {320, 22}),
                {0.05f, 0.07f, 0.14f, 1});
    SceneObject* bar = ui::Element(canvas, "ImgProgress", {0.5f, 0.3f}, {0, 0}, {312, 14});
    engine::Image* fill = ui::Picture(bar, {0.30f, 0.85f, 0.35f, 1});
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->fillAmount = 0;
    SceneObject* wait = ui::Element(canvas, "TextWaitAMoment", {0.5f, 0.3f}, {0, -44}, {440, 40});
    resources->GetComponent<game::ListResourcesGame>()->textWaitAMoment =
        ui::Text(wait, "", 24, {1, 1, 1, 1}, 0, true);
    SceneObject* effect = ui::FullScreen(canvas, "EffectPanel");
    ui::Picture(effect, {0, 0, 0, 1});
    effect->SetActive(false);

    SceneObject* loading = World::CreateObject("LoadController");
    auto* controller = loading->AddComponent<game::LoadController>();
    controller->poolTerrains = poolTerrains;
    controller->poolOthers = poolOthers;
    controller->imgProgress = bar;
    controller->effectPanel = effect;
    controller->screen = {camera, canvas};
    controller->colorStart = game::Color(0.95f, 0.55f, 0.15f, 1);
    controller->colorEnd = game::Color(0.30f, 0.85f, 0.35f, 1);
}

}  // namespace velmora::content
