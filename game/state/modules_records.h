#pragma once
// The small records declared with the game state store.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object_ref.h"
#include "engine/core/object_template.h"
#include "engine/core/scene_object.h"
#include "game/state/modules_forward.h"

namespace velmora::game {

// How an item model sits on one character body.
struct SetupItemBody {
    std::string codeBody;
    std::string nameBoneAdd;
    glm::vec3 localPoint{0.0f};
    glm::vec3 localAngle{0.0f};
    glm::vec3 localScale{1.0f};
};

// An item model worn by the hero (shoes, magnet, jetpack, hoverbike): the
// template of its copies and where it sits on each body.
struct ItemAddHero {
    engine::ObjectTemplate model;
    std::vector<SetupItemBody> setupItem;
};

struct ListCodeTerrain {
    std::vector<std::string> listTerrain;
};

struct ListUseTerrain {
    std::vector<engine::Ref<engine::SceneObject>> listTerrain;
};

// A mission item: its picture on the goal box and the HUD, and the template
// of the model its pickups show (each pickup makes a copy of its own).
struct ListMissionsClass {
    std::shared_ptr<engine::Sprite> icon;
    engine::ObjectTemplate model;
};

// A challenge letter and the template of the model its pickups show.
struct ListChallengeClass {
    std::string value;
    engine::ObjectTemplate model;
};

}  // namespace velmora::game
