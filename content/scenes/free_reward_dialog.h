#pragma once
// A free-reward dialog (keys or hoverboards): title, explanation, the
// cooldown bar and status line, the owned count, and the buttons
// "ButtonViewAdsClick" and "ButtonCloseClick".
namespace velmora::engine {
class SceneObject;
}
namespace velmora::game {
class CooldownReward;
}

namespace velmora::content {

// `keys` builds CooldownKey (dialog "getKeysBox"), else CooldownSkis
// ("getSkisBox").
game::CooldownReward* BuildFreeRewardDialog(engine::SceneObject* canvas, bool keys);

}  // namespace velmora::content
