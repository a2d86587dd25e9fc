#pragma once
// The shop page's objects: the buy panel over the upgrades panel, the
// totals, the tabs and the way home. Buttons are named by the operation they
// call, rows by the item they sell, so scripts can drive the page.
namespace velmora::engine {
class SceneObject;
}
namespace velmora::game {
class PageShopItems;
}

namespace velmora::content {

// Builds the page under `canvas`, its root under `root` (the page root the
// menu shows and hides), and returns the page component.
game::PageShopItems* BuildShopPage(engine::SceneObject* root, engine::SceneObject* canvas);

}  // namespace velmora::content
