#pragma once
// The online race's boxes on the main page: the random-match box the online
// button opens, the lobby and the room screen it leads to, and the race
// result box. Scripts press their buttons by name ("ButtonCloseBox",
// "ButtonNetworkBox", "ButtonCreateRoom", "ButtonJoinRandom", a listed room
// by its name, "ButtonKick", "ButtonStart", "ButtonOkayClick"...).
namespace velmora::engine {
class SceneObject;
}
namespace velmora::game {
class PageMainGame;
}

namespace velmora::content {

void BuildRaceDialogs(engine::SceneObject* canvas, game::PageMainGame& page);

}  // namespace velmora::content
