/*
 * Turns a canvas's subtree into a draw list and a list of pointer targets. Rebuild fits the scale
 * to the screen, syncs rectangles, runs the layout groups and only then walks the objects. The
 * walk passes transform, alpha and the raycast flag down by value, while the clip lives in the
 * mesher and is put back on leaving each object. The screen size and the registry of enabled
 * canvases are shared by all canvases. Canvas space has its origin in the centre with y up; screen
 * space starts at the top left with y down.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mesh_modifier.h"
#include "engine/ui/ui_mesher.h"

namespace velmora::engine {

namespace {
// A local static is built on first use, so it is ready even if called during static
// initialisation.
glm::vec2& Screen() {
    static glm::vec2 screen{480, 800};
    return screen;
}
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

// At least one pixel each way keeps log2 in UpdateScale away from zero.
void Canvas::SetScreenSize(glm::vec2 pixels) { Screen() = glm::max(pixels, glm::vec2(1)); }
glm::vec2 Canvas::ScreenSize() { return Screen(); }

void Canvas::Active(std::vector<Canvas*>& out) {
    out.clear();
    // Inserted in order (equal orders keep registration order): a stable
    // sort would take a temporary buffer every frame.
    for (Canvas* c : Registry())
        if (c->isActiveAndEnabled())
            out.insert(std::upper_bound(out.begin(), out.end(), c,
                                        [](const Canvas* a, const Canvas* b) {
                                            return a->sortingOrder < b->sortingOrder;
                                        }),
                       c);
}

// The rectangle must exist first: UpdateScale skips the sizing when there is none.
void Canvas::Awake() {
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
    UpdateScale();
}

// The registry holds plain pointers, so a canvas has to pass through OnDisable before it is
// destroyed.
void Canvas::OnEnable() { Registry().push_back(this); }
void Canvas::OnDisable() { std::erase(Registry(), this); }

// Blending logarithms lets a doubled width and a halved height cancel out at 0.5. A 960 x 800
// screen against 480 x 800 gives lw = 1, lh = 0 and a scale of 2^0.5, about 1.41.
void Canvas::UpdateScale() {
    glm::vec2 s = Screen();
    float lw = std::log2(s.x / referenceResolution.x);
    float lh = std::log2(s.y / referenceResolution.y);
    scale_ = std::exp2(lw + (lh - lw) * matchWidthOrHeight);
    if (auto* rt = gameObject().GetComponent<RectTransform>()) {
        rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.5f);
        rt->sizeDelta = s / scale_;
    }
}

glm::vec2 Canvas::size() const { return Screen() / scale_; }

// At scale 1 on 480 x 800, pixel (0, 0) becomes (-240, 400). CanvasToScreen is the exact inverse,
// so change both together.
glm::vec2 Canvas::ScreenToCanvas(glm::vec2 p) const {
    glm::vec2 half = size() * 0.5f;
    return {p.x / scale_ - half.x, half.y - p.y / scale_};
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 p) const {
    glm::vec2 half = size() * 0.5f;
    return {(p.x + half.x) * scale_, (half.y - p.y) * scale_};
}

namespace {

struct Walker {
    UiMesher& mesher;
    std::vector<Canvas::Target>& targets;
    float scale;

    // Alpha multiplies through nested groups (0.5 inside 0.5 gives 0.25), and one blocking group
    // turns off raycasts for everything below it.
    void Visit(SceneObject& o, const glm::mat4& parentToCanvas, float alpha, bool raycasts) {
        if (!o.activeInHierarchy()) return;
        glm::mat4 toCanvas = parentToCanvas * o.transform().LocalMatrix();
        if (auto* group = o.GetComponent<CanvasGroup>()) {
            alpha *= group->alpha;
            raycasts = raycasts && group->blocksRaycasts && group->interactable;
        }
        glm::ivec4 savedClip = mesher.clip();
        auto* rt = o.GetComponent<RectTransform>();
        if (rt && o.GetComponent<RectMask>()) {
            UiRect r = rt->rect();
            // The y axis flips on the way to the screen, so neither corner is known to be the
            // smaller; min and abs sort that out.
            glm::vec2 a = mesher.ToScreen(glm::vec2(toCanvas * glm::vec4(r.min, 0, 1)));
            glm::vec2 b = mesher.ToScreen(glm::vec2(toCanvas * glm::vec4(r.max, 0, 1)));
            glm::ivec4 clip(
                int(std::floor(std::min(a.x, b.x))), int(std::floor(std::min(a.y, b.y))),
                int(std::ceil(std::abs(b.x - a.x))), int(std::ceil(std::abs(b.y - a.y))));
            if (savedClip.z >= 0) {  // intersect with the enclosing mask
                // Spans 10..110 and 50..150 leave 50..110, width 60. Masks that don't overlap give
                // width 0, not a negative one, which would read as no clip.
                int x0 = std::max(clip.x, savedClip.x), y0 = std::max(clip.y, savedClip.y);
                int x1 = std::min(clip.x + clip.z, savedClip.x + savedClip.z);
                int y1 = std::min(clip.y + clip.w, savedClip.y + savedClip.w);
                clip = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
            }
            mesher.SetClip(clip);
        }
        // Set again for each object, since the subtree visited before left its own value here.
        mesher.alpha = alpha;
        for (auto& c : o.components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !g->isActiveAndEnabled()) continue;
            // Marks where this graphic's vertices begin, so modifiers leave those of earlier
            // graphics alone.
            size_t firstVertex = mesher.vertexCount();
            g->Populate(mesher, toCanvas);
            for (auto& m : o.components())
                if (auto* modifier = dynamic_cast<MeshModifier*>(m.get());
                    modifier && m->isActiveAndEnabled())
                    modifier->ModifyMesh(mesher.VerticesFrom(firstVertex));
            if (g->raycastTarget && raycasts && rt)
                targets.push_back({g, toCanvas, rt->rect(), mesher.clip()});
        }
        for (size_t i = 0; i < o.childCount(); ++i)
            Visit(*o.GetChild(i), toCanvas, alpha, raycasts);
        // Without this a mask would go on clipping the siblings that follow.
        mesher.SetClip(savedClip);
    }
};

}  // namespace

namespace {
void SyncRects(SceneObject& o) {
    if (!o.activeInHierarchy()) return;
    if (auto* rt = o.GetComponent<RectTransform>()) rt->Sync();
    for (size_t i = 0; i < o.childCount(); ++i) SyncRects(*o.GetChild(i));
}
}  // namespace

// The order matters: the scale sizes the root rectangle, and layout reads synced sizes. Targets
// hold plain pointers to graphics and are replaced on each call.
void Canvas::Rebuild() {
    UpdateScale();
    SyncRects(gameObject());
    LayoutGroup::LayoutTree(gameObject());
    drawList_.Clear();
    targets_.clear();
    UiMesher mesher(drawList_, scale_, size(), &scratch_);
    Walker walker{mesher, targets_, scale_};
    // Starts at the children with an identity matrix, so components on the canvas object itself
    // are not drawn.
    for (size_t i = 0; i < gameObject().childCount(); ++i)
        walker.Visit(*gameObject().GetChild(i), glm::mat4(1.0f), 1.0f, true);
    mesher.Finish();
}

}  // namespace velmora::engine
