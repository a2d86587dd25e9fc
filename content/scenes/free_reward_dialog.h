#pragma once
// A free-reward dialog (keys or hoverboards): title, explanation, the
// cooldown bar and status line, the owned count, and the buttons
// "ButtonViewAdsClick" and "ButtonCloseClick".
namespace velmora::engine {
class SceneObject;
}

namespace velmora::content {

// `keys` builds CooldownKey (dialog "GetKeysBox"), else CooldownSkis
// ("GetSkisBox"), on the dialog it returns.
engine::SceneObject* BuildFreeRewardDialog(engine::SceneObject* canvas, bool keys);

}  // namespace velmora::content
