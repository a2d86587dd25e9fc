/*
 * Turns a row of interface elements around for a right-to-left language and back. LayOut compares
 * the direction the current language needs with the flag the caller keeps for the row, and calls
 * Mirror only when they differ. Mirror is a toggle, so that flag must stay with its row and start
 * as false for a row as authored.
 */
#include "game/state/row_direction.h"

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/localization/all_languages.h"
#include "game/state/modules.h"

namespace velmora::game::row_direction {
namespace {

// Swapping in pairs makes this its own inverse, which Mirror needs to restore a row; centred
// anchors fall through to the default.
engine::TextAnchor Flipped(engine::TextAnchor a) {
    using A = engine::TextAnchor;
    switch (a) {
        case A::UpperLeft:
            return A::UpperRight;
        case A::UpperRight:
            return A::UpperLeft;
        case A::MiddleLeft:
            return A::MiddleRight;
        case A::MiddleRight:
            return A::MiddleLeft;
        case A::LowerLeft:
            return A::LowerRight;
        case A::LowerRight:
            return A::LowerLeft;
        default:
            return a;
    }
}

}  // namespace

bool RightToLeft(int languageIndex) {
    const auto& codes = AllLanguages::listLangShort();
    return languageIndex >= 0 && static_cast<size_t>(languageIndex) < codes.size() &&
           codes[static_cast<size_t>(languageIndex)] == "SA";
}

void Mirror(engine::SceneObject& row) {
    for (size_t i = 0; i < row.childCount(); ++i) {
        engine::SceneObject* child = row.GetChild(i);
        if (auto* rt = child->GetComponent<engine::RectTransform>()) {
            // The old minimum is kept because it is overwritten before the maximum needs it:
            // anchors 0.1 to 0.4 become 0.6 to 0.9, still in rising order.
            const float min = rt->anchorMin.x;
            rt->anchorMin.x = 1 - rt->anchorMax.x;
            rt->anchorMax.x = 1 - min;
            rt->pivot.x = 1 - rt->pivot.x;
            const glm::vec2 at = rt->anchoredPosition();
            rt->SetAnchoredPosition({-at.x, at.y});
        }
        if (auto* label = child->GetComponent<engine::Label>())
            label->alignment = Flipped(label->alignment);
        if (auto* image = child->GetComponent<engine::Image>();
            image && image->fillMethod == engine::FillMethod::Horizontal)
            image->fillFromEnd = !image->fillFromEnd;
    }
}

void LayOut(engine::SceneObject& row, bool& mirrored) {
    const bool want = RightToLeft(Modules::indexLanguage);
    if (want == mirrored) return;
    Mirror(row);
    mirrored = want;
}

}  // namespace velmora::game::row_direction
