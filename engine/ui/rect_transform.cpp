/*
 * Works out an element's size and place from its parent's rectangle, going up the parents anew on
 * each call. The position is held twice, as the Transform's local position and as the anchored
 * offset, and Sync settles which of them moved. Reading or setting the anchored position runs Sync
 * first, so a move made through the Transform is taken in before the offset is used.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"

namespace velmora::engine {

RectTransform* RectTransform::parentRect() const {
    SceneObject* p = gameObject().parent();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

glm::vec2 RectTransform::size() const {
    RectTransform* p = parentRect();
    glm::vec2 parentSize = p ? p->size() : glm::vec2(0);
    return (anchorMax - anchorMin) * parentSize + sizeDelta;
}

UiRect RectTransform::rect() const {
    glm::vec2 s = size();
    UiRect r;
    r.min = -pivot * s;
    r.max = r.min + s;
    return r;
}

glm::vec2 RectTransform::AnchorReference() const {
    RectTransform* p = parentRect();
    if (!p) return glm::vec2(0);
    UiRect pr = p->rect();
    return pr.min + glm::mix(anchorMin, anchorMax, pivot) * pr.size();
}

void RectTransform::Sync() {
    glm::vec2 reference = AnchorReference();
    glm::vec3 local = transform().localPosition();
    glm::vec2 now(local);
    // An outside move was made against the old reference, so it is measured from that one. With
    // reference 50 and offset 10, a Transform moved from 60 to 70 gives offset 20; if the
    // reference is now 80, the element lands at 100.
    if (std::isnan(lastLocal_.x))
        anchored_ = now - reference;  // first sight: the Transform says where it is
    else if (now != lastLocal_)
        anchored_ = now - lastReference_;  // moved from outside since the last sync
    glm::vec2 wanted = reference + anchored_;
    if (wanted != now) transform().SetLocalPosition({wanted.x, wanted.y, local.z});
    lastReference_ = reference;
    // Remembering the written position keeps the next Sync from taking it for an outside move.
    lastLocal_ = wanted;
}

glm::vec2 RectTransform::anchoredPosition() const {
    const_cast<RectTransform*>(this)->Sync();
    return anchored_;
}

void RectTransform::SetAnchoredPosition(glm::vec2 p) {
    Sync();
    anchored_ = p;
    glm::vec3 local = transform().localPosition();
    glm::vec2 at = lastReference_ + p;
    transform().SetLocalPosition({at.x, at.y, local.z});
    lastLocal_ = at;
}

// In a parent 400 wide with anchors 0..1, a width of 300 stores -100.
void RectTransform::SetSize(glm::vec2 s) {
    RectTransform* p = parentRect();
    glm::vec2 parentSize = p ? p->size() : glm::vec2(0);
    sizeDelta = s - (anchorMax - anchorMin) * parentSize;
}

void RectTransform::Stretch() {
    anchorMin = glm::vec2(0);
    anchorMax = glm::vec2(1);
    sizeDelta = glm::vec2(0);
    SetAnchoredPosition({0, 0});
}

glm::mat4 RectTransform::ToCanvas() const {
    glm::mat4 m(1.0f);
    for (const SceneObject* o = &gameObject(); o; o = o->parent()) {
        if (o->GetComponent<Canvas>()) break;
        m = o->transform().LocalMatrix() * m;
    }
    return m;
}

}  // namespace velmora::engine
