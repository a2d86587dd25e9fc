/*
 * Keeps its object alive across scenes when it has no parent, then copies its two template lists
 * into Modules.
 */
#include "game/state/list_character_use.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/state/modules.h"

namespace velmora::game {

void ListCharacterUse::Awake() {
    if (!gameObject().parent()) engine::World::DontDestroyOnLoad(&gameObject());
}

void ListCharacterUse::Start() {
    Modules::listHeroUse = listHeroUse;
    Modules::listSkisUse = listSkisUse;
}

}  // namespace velmora::game
