/*
 * Ties the interface to the frame loop through two systems. One routes the pointer when a frame
 * begins, the other rebuilds the active canvases when it ends, so pointer handlers run before that
 * frame's rebuild and their changes can show in it. Install also registers the properties that
 * animations may drive.
 */
#include "engine/ui/ui_system.h"

#include <vector>

#include "engine/animation/animated_properties.h"
#include "engine/core/engine_system.h"
#include "engine/core/frame_loop.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_event_system.h"

namespace velmora::engine {

namespace {
class UiEvents : public EngineSystem {
  public:
    void BeginFrame() override { UiEventSystem::Process(); }
};
class UiBuild : public EngineSystem {
  public:
    void EndFrame() override {
        Canvas::Active(canvases_);
        for (Canvas* c : canvases_) c->Rebuild();
    }

  private:
    // Kept as a member so the list's storage is reused from frame to frame.
    std::vector<Canvas*> canvases_;
};
// A function-local static is built on first use and keeps one address, so Uninstall removes the
// same object that Install added.
UiEvents& Events() {
    static UiEvents e;
    return e;
}
UiBuild& Build() {
    static UiBuild b;
    return b;
}
}  // namespace

namespace {
// What panel clips may drive on interface elements (fades, fills).
void RegisterAnimatedProperties() {
    // Install may run more than once, but the setters are registered a single time.
    static bool done = false;
    if (done) return;
    done = true;
    AnimatedProperties::Register<CanvasGroup>("alpha",
                                              [](CanvasGroup& g, float v) { g.alpha = v; });
    AnimatedProperties::Register<Graphic>("color.r", [](Graphic& g, float v) { g.color.r = v; });
    AnimatedProperties::Register<Graphic>("color.g", [](Graphic& g, float v) { g.color.g = v; });
    AnimatedProperties::Register<Graphic>("color.b", [](Graphic& g, float v) { g.color.b = v; });
    AnimatedProperties::Register<Graphic>("color.a", [](Graphic& g, float v) { g.color.a = v; });
    AnimatedProperties::Register<Image>("fillAmount", [](Image& i, float v) { i.fillAmount = v; });
}
}  // namespace

void UiSystem::Install() {
    RegisterAnimatedProperties();
    // Removing first keeps a repeated Install from leaving each system in the loop twice.
    Uninstall();
    UiEventSystem::Reset();
    FrameLoop::AddSystem(&Events(), FramePhase::interfaceEvents);
    FrameLoop::AddSystem(&Build(), FramePhase::interfaceBuild);
}

void UiSystem::Uninstall() {
    FrameLoop::RemoveSystem(&Events());
    FrameLoop::RemoveSystem(&Build());
}

}  // namespace velmora::engine
