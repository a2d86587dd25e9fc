#pragma once
// The mystery-box page's objects: the totals, the box to tap, its glow and
// burst, the five prize templates, and the full-screen tap area "TapScene".
namespace velmora::engine {
class SceneObject;
}
namespace velmora::game {
class PageOpenMysteryBox;
}

namespace velmora::content {

game::PageOpenMysteryBox* BuildMysteryBoxPage(engine::SceneObject* root,
                                              engine::SceneObject* canvas);

}  // namespace velmora::content
