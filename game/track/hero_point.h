#pragma once
// Where the runner stands. The runner never moves forward, so without one
// (menu fixtures, the loading scene) the origin is the right answer.
#include <glm/glm.hpp>

#include "game/state/modules.h"

namespace velmora::game {

inline glm::vec3 HeroPoint() {
    engine::SceneObject* hero = Modules::mainCharacter.Get();
    return hero ? hero->transform().position() : glm::vec3(0.0f);
}

}  // namespace velmora::game
