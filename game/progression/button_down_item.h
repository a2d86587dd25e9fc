#pragma once
// An expandable list row: pressing the row's handle ("ButDown") grows the
// row from its short height to its tall one over a few physics steps and
// closes every other open row of the list; releasing (or pressing an open
// row) shrinks it back. The list's scrolling stands still while a row
// opens, so the growing row does not bounce the view. A row opened low on
// the screen (below pointWorld, in reference units from the bottom) pushes
// objParent up as it grows, to stay in view.
//
// The row whose height animates is the object two levels above the handle,
// and carries a LayoutElement.
#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/input/clickable.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/scroll_rect.h"

namespace velmora::game {

class ButtonDownItem : public engine::Component,
                       public engine::PointerHandler,
                       public engine::Clickable {
  public:
    engine::Ref<engine::SceneObject> listItems;
    float minHeightItem = 80;
    float maxHeightItem = 160;
    int timeRun = 10;  // physics steps
    bool statusOpen = false;
    engine::Ref<engine::SceneObject> objParent;
    engine::Ref<engine::ScrollRect> myScrollrect;
    float pointWorld = -1;

    void Start() override;
    void FixedUpdate() override;

    void ButtonClick();
    void ButtonDown(float touchHeight);
    void ButtonUp();
    bool running() const { return mesRun_; }

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent&) override { ButtonUp(); }
    bool IsInteractable() const override { return isActiveAndEnabled(); }
    void Click() override { ButtonClick(); }
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

  private:
    void Open(float touchHeight);
    void Close();
    void SetHeight(float height);

    float originElas_ = 0.1f, originDeceler_ = 0.135f;
    bool originInertia_ = true;
    engine::Ref<engine::LayoutElement> layoutEdit_;
    float stepRun_ = 8;
    bool mesRun_ = false;
    int runTime_ = 0;
    int typeRun_ = 1;  // 1 opening, -1 closing
    bool pullUp_ = false;
};

}  // namespace velmora::game
