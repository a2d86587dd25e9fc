#include "content/scenes/social_boxes.h"

#include <string>

#include "content/scenes/flow_widgets.h"
#include "content/scenes/ui_builder.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "game/online/message_invite_fb.h"
#include "game/online/message_login_fb.h"
#include "game/online/message_rate.h"
#include "game/online/message_share_fb.h"
#include "game/state/modules.h"

namespace velmora::content {
namespace {

using engine::SceneObject;
using flow::Icon;
namespace colors = flow::colors;

constexpr float kBoxWidth = 400;
constexpr glm::vec4 kFieldColor{0.93f, 0.94f, 0.97f, 1};
constexpr glm::vec4 kFieldText{0.10f, 0.11f, 0.16f, 1};
constexpr glm::vec4 kHintText{0.45f, 0.47f, 0.55f, 1};

struct BoxParts {
    SceneObject* dialog = nullptr;
    SceneObject* box = nullptr;
};

// The shared frame: shade, box, title at the top, the note under it, the
// action button at the bottom and a close button in the corner; the action
// button is named for its operation so scripts find it.
template <typename Message>
BoxParts SocialBox(SceneObject* canvas, const std::string& name, float height, float noteHeight,
                   const std::string& action, Icon icon, glm::vec4 actionColor,
                   void (Message::*onAction)(), Message** made) {
    BoxParts parts;
    parts.dialog = ui::FullScreen(canvas, name);
    flow::Shade(parts.dialog);
    parts.box = flow::Panel(parts.dialog, "Box", {0.5f, 0.5f}, {0, 0}, {kBoxWidth, height});
    auto* message = parts.dialog->AddComponent<Message>();
    *made = message;
    message->textTitle = flow::Caption(parts.box, "TextTitle", {0.5f, 1}, {0, -44},
                                       {kBoxWidth - 100, 56}, "", 30, colors::kGold);
    message->textNote = flow::Caption(parts.box, "TextNote", {0.5f, 1}, {0, -84 - noteHeight / 2},
                                      {kBoxWidth - 40, noteHeight}, "", 21, colors::kWhite, true);
    message->textButton = flow::Button(
                              parts.box, action, {0.5f, 0}, {0, 54}, {260, 64}, actionColor, icon,
                              " ", [message, onAction] { (message->*onAction)(); }, 24)
                              .caption;
    flow::Button(parts.box, "ButtonCloseClick", {1, 1}, {-28, -28}, {44, 44}, colors::kRed,
                 Icon::close, "", [message] { message->ButtonCloseClick(); });
    flow::AnimateDialog(parts.dialog);
    parts.dialog->SetActive(false);
    return parts;
}

// A text field: a light box, the typed text clipped to it, and a person
// icon at its start saying what goes in.
engine::InputField* Field(SceneObject* parent, const std::string& name, glm::vec2 offset,
                          float height, bool lines) {
    SceneObject* field = ui::Element(parent, name, {0.5f, 0.5f}, offset, {kBoxWidth - 60, height});
    ui::Picture(field, kFieldColor);
    field->AddComponent<engine::RectMask>();
    auto* input = field->AddComponent<engine::InputField>();
    const int language = game::Modules::indexLanguage;
    engine::Label* text =
        ui::Text(ui::Element(field, "Text", {0.5f, 0.5f}, {16, 0}, {kBoxWidth - 120, height - 8}),
                 "", lines ? 18 : 22, kFieldText, language);
    text->wrap = lines;
    input->textComponent = text;
    // The icon stays while typing: it only says what the field holds.
    auto* icon = ui::Picture(ui::Element(field, "Icon", {0, 0.5f}, {26, 0}, {30, 30}), kHintText);
    icon->sprite = flow::IconSprite(Icon::person);
    icon->raycastTarget = false;
    return input;
}

}  // namespace

SceneObject* BuildShareBox(SceneObject* canvas) {
    game::MessageShareFB* share = nullptr;
    BoxParts parts = SocialBox(canvas, "ShareFBBox", 340, 120, "ButtonShareClick", Icon::globe,
                               colors::kBlue, &game::MessageShareFB::ButtonShareClick, &share);
    return parts.dialog;
}

SceneObject* BuildRateBox(SceneObject* canvas) {
    game::MessageRate* rate = nullptr;
    // The menu's button that opens this box is the page's ButtonRateClick; this
    // one, the box's own operation of the same name, is named with its class.
    BoxParts parts =
        SocialBox(canvas, "RateBox", 340, 120, "MessageRate.ButtonRateClick", Icon::star,
                  colors::kOrange, &game::MessageRate::ButtonRateClick, &rate);
    // Five stars say what the box asks for in any language.
    for (int i = 0; i < 5; ++i) {
        auto* star = ui::Picture(ui::Element(parts.box, "Star" + std::to_string(i), {0.5f, 0},
                                             {-96.0f + 48 * i, 126}, {40, 40}),
                                 colors::kGold);
        star->sprite = flow::IconSprite(Icon::star);
        star->raycastTarget = false;
    }
    return parts.dialog;
}

SceneObject* BuildInviteBox(SceneObject* canvas) {
    game::MessageInviteFB* invite = nullptr;
    BoxParts parts = SocialBox(canvas, "InviteFBBox", 580, 124, "ButtonInviteClick", Icon::person,
                               colors::kGreen, &game::MessageInviteFB::ButtonInviteClick, &invite);
    // The player's own code, for friends to type into theirs.
    SceneObject* mine =
        ui::Element(parts.box, "MyCode", {0.5f, 1}, {0, -240}, {kBoxWidth - 60, 40});
    ui::Picture(mine, colors::kDark)->raycastTarget = false;
    auto* icon =
        ui::Picture(ui::Element(mine, "Icon", {0, 0.5f}, {22, 0}, {30, 30}), colors::kGold);
    icon->sprite = flow::IconSprite(Icon::person);
    icon->raycastTarget = false;
    invite->textMyCode =
        ui::Text(ui::Element(mine, "TextMyCode", {0.5f, 0.5f}, {16, 0}, {kBoxWidth - 120, 36}), "",
                 22, colors::kGold, 0);
    // The friends' codes, a few to a line.
    invite->inputFriendCodes = Field(parts.box, "InputFriendCodes", {0, -28}, 76, true);
    // The invitations this player received, and the button that accepts them.
    SceneObject* received =
        ui::Element(parts.box, "PanelRequests", {0.5f, 0}, {0, 146}, {kBoxWidth - 60, 60});
    ui::Picture(received, colors::kDark)->raycastTarget = false;
    engine::Label* senders = ui::Text(
        ui::Element(received, "TextRequests", {0, 0.5f}, {124, 0}, {230, 52}), "", 18,
        colors::kWhite, game::Modules::indexLanguage, false, engine::TextAnchor::MiddleLeft);
    senders->richText = false;
    invite->textRequests = senders;
    invite->panelRequests = received;
    flow::Button(
        received, "ButtonAcceptClick", {1, 0.5f}, {-52, 0}, {92, 48}, colors::kBlue, Icon::person,
        "+", [invite] { invite->ButtonAcceptClick(); }, 26);
    received->SetActive(false);
    return parts.dialog;
}

SceneObject* BuildLoginBox(SceneObject* canvas) {
    game::MessageLoginFB* login = nullptr;
    BoxParts parts = SocialBox(canvas, "MesLoginFB", 400, 70, "ButtonLoginClick", Icon::person,
                               colors::kBlue, &game::MessageLoginFB::ButtonLoginClick, &login);
    login->inputName = Field(parts.box, "InputName", {0, -8}, 52, false);
    auto* coin = ui::Picture(ui::Element(parts.box, "IconCoin", {0.5f, 0}, {0, 122}, {40, 40}),
                             colors::kGold);
    coin->sprite = flow::IconSprite(Icon::coin);
    coin->raycastTarget = false;
    return parts.dialog;
}

}  // namespace velmora::content
