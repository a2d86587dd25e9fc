/*
 * Places child rectangles in a row, a column or a grid and reports the space they take, padding
 * included. LayoutTree handles children before their parent, so a nested group that fits its
 * content has its final size by the time the outer one measures it. Arrange calls Place, and again
 * if fitting changed the group's own size.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace velmora::engine {

namespace {
// A negative preference means not set, and each axis falls back to the current size separately.
glm::vec2 Preferred(SceneObject& child, RectTransform& rt) {
    glm::vec2 s = rt.size();
    if (auto* le = child.GetComponent<LayoutElement>()) {
        if (le->preferredWidth >= 0) s.x = le->preferredWidth;
        if (le->preferredHeight >= 0) s.y = le->preferredHeight;
    }
    return s;
}
}  // namespace

glm::vec2 LayoutGroup::Arrange() {
    auto* self = gameObject().GetComponent<RectTransform>();
    if (!self) return glm::vec2(0);
    glm::vec2 content = Place(*self);
    if (fitContent) {
        glm::vec2 s = self->size();
        // A horizontal group fits its width; vertical and grid groups fit their height. The other
        // side is kept.
        if (axis != Axis::Horizontal) s.y = content.y;
        if (axis == Axis::Horizontal) s.x = content.x;
        if (s != self->size()) {
            // Children hang from the top-left edge, which moved: place them again.
            self->SetSize(s);
            content = Place(*self);
        }
    }
    return content;
}

glm::vec2 LayoutGroup::Place(RectTransform& selfRect) {
    RectTransform* self = &selfRect;
    std::vector<std::pair<SceneObject*, RectTransform*>> items;
    for (size_t i = 0; i < gameObject().childCount(); ++i) {
        SceneObject* c = gameObject().GetChild(i);
        auto* rt = c->GetComponent<RectTransform>();
        auto* le = c->GetComponent<LayoutElement>();
        // Inactive children and those marked ignoreLayout take no slot and leave no gap.
        if (c->activeSelf() && rt && !(le && le->ignoreLayout)) items.push_back({c, rt});
    }
    // Children are placed from the top-left corner, y going down.
    auto place = [&](RectTransform& rt, glm::vec2 topLeft, glm::vec2 size) {
        // With both anchors at the top left, the position is that of the pivot. A 100 x 40 child
        // with a centred pivot at (10, 20) gets x = 10 + 50 = 60 and y = -20 - 20 = -40.
        rt.anchorMin = rt.anchorMax = {0, 1};
        rt.sizeDelta = size;
        rt.SetAnchoredPosition(
            {topLeft.x + rt.pivot.x * size.x, -topLeft.y - (1 - rt.pivot.y) * size.y});
    };
    // Padding is left, right, top, bottom in x, y, z, w.
    glm::vec2 inner = self->size() - glm::vec2(padding.x + padding.y, padding.z + padding.w);
    glm::vec2 content(0);
    if (axis == Axis::Grid) {
        // One spacing is added to the width because the last column has none after it: (320 + 10)
        // / (100 + 10) gives 3 columns. A narrow group still gets one.
        int columns =
            constraintCount > 0
                ? constraintCount
                : std::max(
                      1, int(std::floor((inner.x + gridSpacing.x) / (cellSize.x + gridSpacing.x))));
        for (size_t i = 0; i < items.size(); ++i) {
            int col = int(i) % columns, row = int(i) / columns;
            place(*items[i].second,
                  {padding.x + col * (cellSize.x + gridSpacing.x),
                   padding.z + row * (cellSize.y + gridSpacing.y)},
                  cellSize);
        }
        // Rounds up: 7 items in 3 columns make 3 rows. No items make 0 rows, hence the max below,
        // which stops the spacing going negative.
        int rows = (int(items.size()) + columns - 1) / columns;
        content = {
            padding.x + padding.y + columns * cellSize.x + (columns - 1) * gridSpacing.x,
            padding.z + padding.w + rows * cellSize.y + std::max(0, rows - 1) * gridSpacing.y};
    } else {
        bool vertical = axis == Axis::Vertical;
        float along = vertical ? padding.z : padding.x;
        float across = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            auto [obj, rt] = items[i];
            glm::vec2 s = Preferred(*obj, *rt);
            // Stretches the child across the group, overriding its preferred width.
            if (vertical && childControlWidth) s.x = inner.x;
            if (!vertical && childControlHeight) s.y = inner.y;
            glm::vec2 topLeft =
                vertical ? glm::vec2(padding.x, along) : glm::vec2(along, padding.z);
            place(*rt, topLeft, s);
            // Spacing goes between items only: two of 40 with spacing 10 and padding 5 at both
            // ends come to 100.
            along += (vertical ? s.y : s.x) + (i + 1 < items.size() ? spacing : 0);
            across = std::max(across, vertical ? s.x : s.y);
        }
        along += vertical ? padding.w : padding.y;
        content = vertical ? glm::vec2(across + padding.x + padding.y, along)
                           : glm::vec2(along, across + padding.z + padding.w);
    }
    return content;
}

// An inactive object ends the descent, so nothing below it is laid out; a disabled group is
// skipped but its children are still visited.
void LayoutGroup::LayoutTree(SceneObject& root) {
    if (!root.activeInHierarchy()) return;
    for (size_t i = 0; i < root.childCount(); ++i) LayoutTree(*root.GetChild(i));
    for (auto* group : root.GetComponents<LayoutGroup>())
        if (group->enabled()) group->Arrange();
}

}  // namespace velmora::engine
