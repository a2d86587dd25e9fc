#pragma once
// The root of an interface: laid out against a reference screen (480 x 800
// by default) and scaled to the real one, as a phone game expects. Each frame
// it turns its active subtree into a draw list, later children on top, and
// remembers where every pointer target was drawn for the next frame's input.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/ui_draw_list.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_mesher.h"

namespace velmora::engine {

class Graphic;

class Canvas : public Component {
  public:
    glm::vec2 referenceResolution{480, 800};
    float matchWidthOrHeight = 0.5f;  // 0 width, 1 height, between: a log blend
    int sortingOrder = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    float scale() const { return scale_; }
    glm::vec2 size() const;  // in reference units
    const UiDrawList& drawList() const { return drawList_; }

    struct Target {
        Graphic* graphic;
        glm::mat4 toCanvas;
        UiRect rect;
        glm::ivec4 clip;
    };
    // Pointer targets in draw order (the last is the topmost).
    const std::vector<Target>& targets() const { return targets_; }
    // Screen pixels (top-left origin) to this canvas's space.
    glm::vec2 ScreenToCanvas(glm::vec2 screen) const;
    // And back: where a point of this canvas is on the screen.
    glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const;

    // Lays out and draws; the interface system calls it once per frame.
    void Rebuild();

    // The real screen, in pixels; the app sets it from the window.
    static void SetScreenSize(glm::vec2 pixels);
    static glm::vec2 ScreenSize();
    // Active canvases into `out` (cleared first), lowest sorting order first;
    // callers keep `out` between frames so this does not allocate.
    static void Active(std::vector<Canvas*>& out);

  private:
    void UpdateScale();
    float scale_ = 1;
    UiDrawList drawList_;
    UiMesher::Scratch scratch_;  // the mesher's working storage, kept between frames
    std::vector<Target> targets_;
};

}  // namespace velmora::engine
