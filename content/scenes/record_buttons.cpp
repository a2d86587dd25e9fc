#include "content/scenes/record_buttons.h"

#include "content/scenes/flow_widgets.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "game/flow/button_status.h"
#include "game/services/record_buttons.h"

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
    if (record.icon) record.icon->color = buttons->colorRecordStop;

    flow::ButtonParts share = flow::Button(
        menu, "ButtonUploadVideo", {1, 0.5f}, {-40, -146}, {58, 58}, colors::kBlue, Icon::play, "",
        [buttons, menu] { buttons->ButtonUploadVideo(menu->FindChild("ButtonUploadVideo")); });
    auto* status = share.object->AddComponent<game::ButtonStatus>();
    status->myBackground = share.background;
    status->myIcon = share.icon;
    status->enableColorBackground = colors::kBlue;
    buttons->butShareVideo = share.object;
}

}  // namespace velmora::content
