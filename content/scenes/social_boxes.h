#pragma once
// The social network's boxes: share (pays a character once), invite
// (friends' codes in, received invitations to accept), rate (opens the
// store page), and the game's own log-in box that asks for a name. Each is
// a dialog over the whole canvas, closed until opened.
namespace velmora::engine {
class SceneObject;
}

namespace velmora::content {

engine::SceneObject* BuildShareBox(engine::SceneObject* canvas);
engine::SceneObject* BuildInviteBox(engine::SceneObject* canvas);
engine::SceneObject* BuildRateBox(engine::SceneObject* canvas);
engine::SceneObject* BuildLoginBox(engine::SceneObject* canvas);

}  // namespace velmora::content
