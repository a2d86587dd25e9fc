#pragma once
// Builders of the run-flow pages of the game scene: the main page's menu and
// HUD, its dialogs (pause, count-down, save-me, keys, first-run bonus,
// settings, and the shells of dialogs still to come), and the pages a run
// ends on.
namespace velmora::engine {
class SceneObject;
}
namespace velmora::game {
class PageMainGame;
}

namespace velmora::content {

// The menu and the HUD on a canvas under the main page root.
void BuildMainPageInterface(engine::SceneObject* main, game::PageMainGame& page);
// The main page's dialogs, on a canvas above the menu and HUD.
void BuildMainPageDialogs(engine::SceneObject* main, game::PageMainGame& page);
// The settings box and the language list it opens.
engine::SceneObject* BuildSettingsBox(engine::SceneObject* canvas, game::PageMainGame& page);
// The new-best page, the result page and the pages of later work.
void BuildRunEndPages(game::PageMainGame& page);

}  // namespace velmora::content
