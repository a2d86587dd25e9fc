/*
 * Builds the record button and the share-video buttons, whose presses end up in the RecordButtons
 * component on the main page's root. The record button holds that component directly, while a
 * share button searches for it at each press, so share buttons may be created before
 * BuildRecordButtons has run.
 */
#include "content/scenes/record_buttons.h"

#include <memory>

#include "content/scenes/flow_widgets.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "game/flow/button_status.h"
#include "game/services/record_buttons.h"
#include "game/services/share_video_button.h"

namespace velmora::content {

using engine::SceneObject;
using flow::Icon;
namespace colors = flow::colors;

void BuildRecordButtons(SceneObject* main, SceneObject* menu) {
    auto* buttons = main->AddComponent<game::RecordButtons>();
    // Under the social buttons on the right of the menu.
    flow::ButtonParts record =
        flow::Button(menu, "ButtonRecord", {1, 0.5f}, {-40, -82}, {58, 58}, colors::kDark,
                     Icon::disc, "", [buttons] { buttons->ButtonRecord(); });
    buttons->imgRecordIcon = record.icon;
    // Begins in the component's stopped colour.
    if (record.icon) record.icon->color = buttons->colorRecordStop;

    flow::ButtonParts share =
        BuildShareVideoButton(main, menu, {1, 0.5f}, {-40, -146}, {58, 58}, "");
    buttons->butShareVideo = share.object;
}

flow::ButtonParts BuildShareVideoButton(SceneObject* main, SceneObject* parent, glm::vec2 anchor,
                                        glm::vec2 offset, glm::vec2 size,
                                        const std::string& caption, float fontSize) {
    // The object is looked up at the press: the recording controls may be
    // built after the dialogs.
    auto button = std::make_shared<SceneObject*>(nullptr);
    // The handler is needed before the button object exists, so it captures a shared cell that is
    // filled right after this call; a plain copy of the pointer would stay null.
    flow::ButtonParts share = flow::Button(
        parent, "ButtonUploadVideo", anchor, offset, size, colors::kBlue, Icon::play, caption,
        [main, button] {
            // Without the component a press does nothing.
            if (auto* buttons = main->GetComponent<game::RecordButtons>())
                buttons->ButtonUploadVideo(*button);
        },
        fontSize);
    *button = share.object;
    auto* status = share.object->AddComponent<game::ButtonStatus>();
    status->myBackground = share.background;
    status->myText = share.caption;
    status->myIcon = share.icon;
    // The same blue the button was created with, so the enabled look matches its first one.
    status->enableColorBackground = colors::kBlue;
    share.object->AddComponent<game::ShareVideoButton>();
    return share;
}

}  // namespace velmora::content
