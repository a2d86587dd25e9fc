#include "content/scenes/runner_cast.h"

#include "content/scenes/chaser_template.h"
#include "content/scenes/hero_template.h"
#include "content/scenes/hoverboard_template.h"
#include "engine/core/scene_object.h"
#include "game/gameplay/camera_controller.h"
#include "game/gameplay/enemy_controller.h"
#include "game/gameplay/hero_controller.h"
#include "game/state/modules.h"

namespace velmora::content {

void BuildRunnerCast(engine::SceneObject* parent, engine::SceneObject* camera) {
    const std::vector<CharacterEntry>& catalogue = CharacterCatalogue();
    const CharacterEntry* chosen = &catalogue.front();
    for (const CharacterEntry& entry : catalogue)
        if (entry.idHero == game::Modules::codeHeroUse) chosen = &entry;
    engine::SceneObject* hero = HeroTemplate(*chosen).Instantiate({0, 0.05f, 0}, {0, 0, 0}, parent);
    game::Modules::mainCharacter = hero;
    hero->GetComponent<game::HeroController>()->mySkis =
        HoverboardTemplate(game::Modules::codeSkisUse);

    engine::SceneObject* chaser = ChaserTemplate().Instantiate({0, 0, -3.2f}, {0, 0, 0}, parent);
    (void)chaser;

    // The run pose is the menu pose: the camera eases along from there.
    auto* follow = camera->AddComponent<game::CameraController>();
    follow->originPoint = camera->transform().position();
    follow->originAngle = camera->transform().eulerAngles();
    follow->timeFollow = 0.2f;
}

}  // namespace velmora::content
