#include "engine/ui/ui_system.h"

#include "engine/core/engine_system.h"
#include "engine/core/frame_loop.h"
#include "engine/ui/canvas.h"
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
        for (Canvas* c : Canvas::Active()) c->Rebuild();
    }
};
UiEvents& Events() {
    static UiEvents e;
    return e;
}
UiBuild& Build() {
    static UiBuild b;
    return b;
}
}  // namespace

void UiSystem::Install() {
    Uninstall();
    UiEventSystem::Reset();
    FrameLoop::AddSystem(&Events(), kEventOrder);
    FrameLoop::AddSystem(&Build(), kBuildOrder);
}

void UiSystem::Uninstall() {
    FrameLoop::RemoveSystem(&Events());
    FrameLoop::RemoveSystem(&Build());
}

}  // namespace velmora::engine
