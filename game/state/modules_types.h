#pragma once
// Short names for the kinds of value the game state store holds.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object_ref.h"
#include "engine/core/object_template.h"
#include "engine/core/scene_object.h"
#include "game/state/component_ref.h"
#include "game/state/modules_forward.h"
#include "game/state/modules_records.h"

namespace velmora::game {

using StringList = std::vector<std::string>;
using FloatList = std::vector<float>;
using Pair = glm::vec2;
using Color = glm::vec4;
using ObjectRef = engine::Ref<engine::SceneObject>;
using Template = engine::ObjectTemplate;
using TemplateList = std::vector<engine::ObjectTemplate>;
using Picture = std::shared_ptr<engine::Sprite>;
using PictureList = std::vector<Picture>;
using LabelRef = ComponentRef<engine::Label>;
using AudioClipRef = std::shared_ptr<engine::AudioClip>;  // its name() is what the state dump shows
using ChannelList = std::vector<ComponentRef<engine::AudioSource>>;
using MissionsList = std::vector<ListMissionsClass>;
using ChallengeList = std::vector<ListChallengeClass>;

}  // namespace velmora::game
