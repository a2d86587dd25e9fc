#pragma once
// The character page's objects: a lit stage where the focused character
// stands (riding the focused board on the hoverboards panel), the totals and
// the way home, and per panel its tabs, the description, the price button
// and a scrolled list of live thumbnails. Buttons are named by the operation
// they call, list entries by the template they hold ("Hero003", "Skis007"),
// so scripts can drive the page.
namespace velmora::engine {
class SceneObject;
}
namespace velmora::game {
class PageConstructHero;
}

namespace velmora::content {

// Builds the page under `root` (the page root the menu shows and hides) with
// its interface on `canvas`, and returns the page component.
game::PageConstructHero* BuildCharacterPage(engine::SceneObject* root, engine::SceneObject* canvas);

}  // namespace velmora::content
