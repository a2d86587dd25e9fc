/*
 * Builds the panels, buttons, labels, counters and dialogs of the pages out of plain UI elements
 * and pictures. Dialog joins the other helpers: it makes a full-screen root, puts the shade and
 * then the box under it, adds the animator and leaves the root inactive for the caller to fill and
 * open. Dialogs share one animator controller, held weakly in AnimateDialog and rebuilt when
 * nobody holds it any more. Labels made by Button and Caption take their language from
 * game::Modules::indexLanguage at the moment of building, so that index has to be set before the
 * pages are built.
 */
#include "content/scenes/flow_widgets.h"

#include "content/scenes/ui_builder.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/effects/fit_label_width.h"
#include "game/flow/deactive_message_box.h"
#include "game/state/modules.h"

namespace velmora::content::flow {

using engine::SceneObject;

SceneObject* Panel(SceneObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 offset,
                   glm::vec2 size, glm::vec4 fill, glm::vec4 edge) {
    SceneObject* panel = ui::Element(parent, name, anchor, offset, size);
    // The border is no picture of its own: the edge colour fills the whole panel and the smaller
    // fill covers its middle. A panel of 420 by 470 gets a fill of 414 by 464, which leaves 3
    // units on each side. The edge picture takes the raycasts for the whole area, so the fill has
    // to stay out of them.
    ui::Picture(panel, edge)->raycastTarget = true;
    ui::Picture(ui::Element(panel, "Fill", {0.5f, 0.5f}, {0, 0}, size - glm::vec2(6)), fill)
        ->raycastTarget = false;
    return panel;
}

ButtonParts Button(SceneObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 offset,
                   glm::vec2 size, glm::vec4 color, Icon icon, const std::string& caption,
                   std::function<void()> onClick, float fontSize) {
    ButtonParts parts;
    parts.object = ui::Element(parent, name, anchor, offset, size);
    parts.background = ui::Picture(parts.object, color);
    // A darker lip under the face reads as a raised button.
    SceneObject* lip = ui::Element(parts.object, "Lip", {0.5f, 0}, {0, 3}, {size.x, 6});
    // The lip keeps the alpha of the face and takes 60% of its red, green and blue, so a
    // translucent button gets an equally translucent lip. It is no raycast target, which leaves
    // taps on it to the button's background.
    ui::Picture(lip, glm::vec4(glm::vec3(color) * 0.6f, color.a))->raycastTarget = false;
    auto* button = parts.object->AddComponent<engine::Button>();
    button->onClick.push_back(std::move(onClick));
    // The layout depends on this: an icon or a caption alone is centred, while the two together
    // share the width, icon on the left.
    const bool both = icon != Icon::none && !caption.empty();
    if (icon != Icon::none) {
        // The icon is a square that keeps 7 units free above and below, and next to a caption it
        // takes at most 40% of the width. A button of 240 by 62 with both gets min(48, 96) = 48,
        // centred at -120 + 24 + 10 = -86, so its left edge is 10 units inside the button.
        const float side = std::min(size.y - 14, both ? size.x * 0.4f : size.x - 14);
        const glm::vec2 at = both ? glm::vec2(-size.x / 2 + side / 2 + 10, 0) : glm::vec2(0);
        SceneObject* iconObject = ui::Element(parts.object, "Icon", {0.5f, 0.5f}, at, {side, side});
        parts.icon = ui::Picture(iconObject, colors::kWhite);
        parts.icon->sprite = IconSprite(icon);
        parts.icon->raycastTarget = false;
    }
    // With neither icon nor caption an empty label is still made, so a caller that sets the text
    // later gets a non-null caption. It stays null for an icon button without text.
    if (!caption.empty() || icon == Icon::none) {
        // This has to match the icon's side above, plus its 10-unit margin. For 240 by 62 it is
        // 58: the label moves 29 to the right and is 240 - 58 - 12 = 170 wide, from -56 to 114,
        // clear of the icon that ends at -62.
        const float iconRoom = both ? std::min(size.y - 14, size.x * 0.4f) + 10 : 0;
        SceneObject* text = ui::Element(parts.object, "Text", {0.5f, 0.5f}, {iconRoom / 2, 0},
                                        {size.x - iconRoom - 12, size.y - 8});
        parts.caption =
            ui::Text(text, caption, fontSize, colors::kWhite, game::Modules::indexLanguage);
        text->AddComponent<game::FitLabelWidth>();  // long words of some languages
    }
    return parts;
}

engine::Label* Caption(SceneObject* parent, const std::string& name, glm::vec2 anchor,
                       glm::vec2 offset, glm::vec2 size, const std::string& text, float fontSize,
                       glm::vec4 color, bool bodyFont) {
    return ui::Text(ui::Element(parent, name, anchor, offset, size), text, fontSize, color,
                    game::Modules::indexLanguage, bodyFont);
}

engine::Label* Counter(SceneObject* parent, const std::string& name, glm::vec2 anchor,
                       glm::vec2 offset, Icon icon, glm::vec4 iconColor) {
    SceneObject* pill = ui::Element(parent, name, anchor, offset, {150, 46});
    ui::Picture(pill, colors::kDark)->raycastTarget = false;
    SceneObject* iconObject = ui::Element(pill, "Icon", {0, 0.5f}, {24, 0}, {38, 38});
    auto* image = ui::Picture(iconObject, iconColor);
    image->sprite = IconSprite(icon);
    image->raycastTarget = false;
    // Icon and number share the pill's 150 units without overlapping: the icon covers 5 to 43 from
    // the left edge, the number 43 to 143. Being right-aligned, a growing number extends towards
    // the icon.
    SceneObject* number = ui::Element(pill, "Number", {0.5f, 0.5f}, {18, 0}, {100, 40});
    return ui::Text(number, "0", 26, colors::kWhite, 0, false, engine::TextAnchor::MiddleRight);
}

void AnimateDialog(SceneObject* dialog) {
    // The weak pointer lets later dialogs reuse the controller without this static keeping it
    // alive. The strong local pointer holds it until SetController has been called, and once the
    // last owner is gone lock() gives null and the clips are built again.
    static std::weak_ptr<const engine::AnimatorController> shared;
    std::shared_ptr<const engine::AnimatorController> controller = shared.lock();
    if (!controller) {
        auto open = std::make_shared<engine::AnimationClip>("DialogOpen");
        open->AddScaleKey("", 0, glm::vec3(0.85f));
        // Growing past full size to 1.04 and settling at 1 by 0.22 s gives the box a small bounce.
        // The last key must stay 1, or the dialog would rest at the wrong size.
        open->AddScaleKey("", 0.15f, glm::vec3(1.04f));
        open->AddScaleKey("", 0.22f, glm::vec3(1));
        open->AddEvent(0, "PlayAudioShow");
        auto close = std::make_shared<engine::AnimationClip>("DialogClose");
        close->AddScaleKey("", 0, glm::vec3(1));
        close->AddScaleKey("", 0.12f, glm::vec3(0.85f));
        // The event sits on the time of the last scale key, so the box has finished shrinking when
        // it fires. If the clip's length changes, both times have to change together.
        close->AddEvent(0.12f, "DeactiveBox");
        auto built = std::make_shared<engine::AnimatorController>("Dialog");
        built->AddState("Open", open);
        built->AddState("Close", close);
        // Transitions from any state let either trigger act whichever clip is current, so a dialog
        // can be closed while it is still opening.
        built->AddAnyStateTransition("Open", "TriOpen");
        built->AddAnyStateTransition("Close", "TriClose");
        controller = built;
        shared = built;
    }
    auto* animator = dialog->AddComponent<engine::Animator>();
    animator->updateMode = engine::AnimationUpdateMode::UnscaledTime;
    animator->SetController(controller);
    dialog->AddComponent<game::DeactiveMessageBox>();
}

SceneObject* Shade(SceneObject* dialog, const std::string& name) {
    SceneObject* shade = ui::FullScreen(dialog, name);
    ui::Picture(shade, colors::kShade);
    return shade;
}

SceneObject* Dialog(SceneObject* canvas, const std::string& name, glm::vec2 boxSize,
                    SceneObject** box) {
    SceneObject* dialog = ui::FullScreen(canvas, name);
    // The shade is created before the box and so comes first among the root's children, behind the
    // panel.
    Shade(dialog);
    *box = Panel(dialog, "Box", {0.5f, 0.5f}, {0, 0}, boxSize);
    // The animator goes on the root, not on the box, so the triggers have to be set on the object
    // this function returns. Callers add their content to *box afterwards, while the root is
    // inactive; `box` is written without a check and must not be null.
    AnimateDialog(dialog);
    dialog->SetActive(false);
    return dialog;
}

}  // namespace velmora::content::flow
