/*
 * Animates a row's preferredHeight between two limits, one step for each FixedUpdate. Open and
 * Close only set the direction and reset the step counter; FixedUpdate moves the row and changes
 * statusOpen when the run ends, so until then statusOpen still holds the old state. While mesRun_
 * is set, clicks, presses and releases are ignored. Start must run first, because it finds the
 * row's layout and records the scroll settings that are put back after an opening.
 */
#include "game/progression/button_down_item.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/state/modules.h"

namespace velmora::game {

void ButtonDownItem::Start() {
    if (engine::ScrollRect* view = myScrollrect.Get()) {
        originElas_ = view->elasticity;
        originDeceler_ = view->decelerationRate;
        originInertia_ = view->inertia;
    }
    // Height change for one physics step: (160 - 80) / 10 = 8 with the default values. A timeRun
    // of 0 gives no step, and the first FixedUpdate then jumps straight to the final height.
    stepRun_ = timeRun > 0 ? (maxHeightItem - minHeightItem) / static_cast<float>(timeRun) : 0;
    engine::SceneObject* parent = gameObject().parent();
    engine::SceneObject* row = parent ? parent->parent() : nullptr;
    layoutEdit_ = row ? row->GetComponent<engine::LayoutElement>() : nullptr;
}

void ButtonDownItem::ButtonClick() {
    if (mesRun_) return;
    // A click carries no touch height; -1 says so and keeps pullUp_ false.
    statusOpen ? Close() : Open(-1);
}

void ButtonDownItem::ButtonDown(float touchHeight) {
    if (!statusOpen && !mesRun_) Open(touchHeight);
}

void ButtonDownItem::ButtonUp() {
    if (statusOpen && !mesRun_) Close();
}

void ButtonDownItem::OnPointerDown(const engine::PointerEvent& e) {
    const glm::vec2 screen = engine::Canvas::ScreenSize();
    // Reference units up from the bottom of the screen.
    const float height =
        screen.y > 0 ? (screen.y - e.screen.y) * Modules::KTCScenes.y / screen.y : 0;
    ButtonDown(height);
}

void ButtonDownItem::Open(float touchHeight) {
    typeRun_ = 1;
    runTime_ = 0;
    mesRun_ = true;
    if (engine::ScrollRect* view = myScrollrect.Get()) {
        view->elasticity = 0;
        view->inertia = false;
        view->decelerationRate = 0;
        view->StopMovement();
    }
    // With pointWorld at its default of -1 no height passes both tests, so the pull-up is off.
    pullUp_ = touchHeight >= 0 && touchHeight < pointWorld;
    engine::SceneObject* list = listItems.Get();
    if (!list) return;
    for (size_t i = 0; i < list->childCount(); ++i) {
        engine::SceneObject* elements = list->GetChild(i)->FindDescendant("AllElements");
        engine::SceneObject* handle = elements ? elements->FindChild("ButDown") : nullptr;
        auto* other = handle ? handle->GetComponent<ButtonDownItem>() : nullptr;
        // A row that is still closing has statusOpen set too. Closing it again would restart its
        // step count from the height already reached and carry it below minHeightItem before the
        // final snap.
        if (other && other != this && other->statusOpen && !other->mesRun_) other->Close();
    }
}

void ButtonDownItem::Close() {
    typeRun_ = -1;
    runTime_ = 0;
    mesRun_ = true;
}

void ButtonDownItem::SetHeight(float height) {
    if (engine::LayoutElement* layout = layoutEdit_.Get()) layout->preferredHeight = height;
}

void ButtonDownItem::FixedUpdate() {
    if (!mesRun_) return;
    engine::LayoutElement* layout = layoutEdit_.Get();
    // The call after the last step sets the exact limit, so rounding in stepRun_ leaves no error
    // behind. With timeRun = 10, ten calls move the row and the eleventh ends the run.
    if (runTime_ >= timeRun) {
        mesRun_ = false;
        if (typeRun_ == 1) {
            SetHeight(maxHeightItem);
            statusOpen = true;
            if (engine::ScrollRect* view = myScrollrect.Get()) {
                view->elasticity = originElas_;
                view->decelerationRate = originDeceler_;
                view->inertia = originInertia_;
            }
        } else {
            SetHeight(minHeightItem);
            statusOpen = false;
        }
        return;
    }
    ++runTime_;
    const float step = static_cast<float>(typeRun_) * stepRun_;
    // A negative preferredHeight counts as not set, so the run starts from the end it is leaving:
    // opening goes from 80 to 88 first, closing from 160 to 152.
    const float from = layout && layout->preferredHeight >= 0
                           ? layout->preferredHeight
                           : (typeRun_ == 1 ? minHeightItem : maxHeightItem);
    SetHeight(from + step);
    if (typeRun_ == 1 && pullUp_)
        if (engine::SceneObject* parent = objParent.Get()) {
            engine::Transform& t = parent->transform();
            t.SetLocalPosition(t.localPosition() + glm::vec3(0, step, 0));
        }
}

bool ButtonDownItem::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "ButtonClick") return ButtonClick(), true;
    if (method == "ButtonDown") return ButtonDown(engine::ArgFloat(arg, -1)), true;
    if (method == "ButtonUp") return ButtonUp(), true;
    return Component::CallMethod(method, arg);
}

}  // namespace velmora::game
