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
// ("getSkisBox"), on the dialog's root, which opens and closes with the
// dialogs' animation.
game::CooldownReward* BuildFreeRewardDialog(engine::SceneObject* canvas, bool keys);

}  // namespace velmora::content
