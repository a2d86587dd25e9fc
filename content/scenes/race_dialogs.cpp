/*
 * Builds the four dialogs around online races: the search for an opponent, the lobby with its room
 * list and ranking, the room itself, and the box shown with the result. Each builder lays out the
 * widgets, adds the message component that holds the behaviour, and gives that component the
 * objects it has to change; the buttons call back into it. The finished dialogs are stored on the
 * main page, and the lobby also receives the room screen. Wording that depends on the language is
 * attached as a key through RaceLabel.
 */
#include "content/scenes/race_dialogs.h"

#include <string>

#include "content/scenes/flow_widgets.h"
#include "content/scenes/leaderboard_board_builder.h"
#include "content/scenes/ui_builder.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "game/flow/button_status.h"
#include "game/flow/dialog_box.h"
#include "game/flow/page_main_game.h"
#include "game/multiplayer/button_room.h"
#include "game/multiplayer/message_find_opponent.h"
#include "game/multiplayer/message_network.h"
#include "game/multiplayer/message_result_online.h"
#include "game/multiplayer/message_room.h"
#include "game/multiplayer/race_label.h"
#include "game/online/reading_direction.h"
#include "game/state/modules.h"

namespace velmora::content {
namespace {

using engine::SceneObject;
using flow::Icon;
namespace colors = flow::colors;

// A label whose text follows the language whenever it is shown.
engine::Label* Fixed(SceneObject* parent, const std::string& name, glm::vec2 anchor,
                     glm::vec2 offset, glm::vec2 size, const char* key, float fontSize,
                     glm::vec4 color = colors::kWhite, bool bodyFont = false) {
    // Created with empty text, since RaceLabel supplies it from the key. bodyFont goes to both the
    // caption and the RaceLabel, so the two agree on the font when the text is replaced.
    engine::Label* label =
        flow::Caption(parent, name, anchor, offset, size, "", fontSize, color, bodyFont);
    auto* fixed = label->gameObject().AddComponent<game::RaceLabel>();
    fixed->key = key;
    fixed->fontB = bodyFont;
    return label;
}

// Does nothing for a button without a caption. Callers that want one pass a single space as the
// button's text, whereas the close buttons pass an empty string and show only their icon.
void Captioned(const flow::ButtonParts& button, const char* key) {
    if (!button.caption) return;
    button.caption->gameObject().AddComponent<game::RaceLabel>()->key = key;
}

// A button with the enabled and disabled look.
SceneObject* StatusButton(SceneObject* parent, const char* name, glm::vec2 offset, glm::vec2 size,
                          glm::vec4 color, const char* key, std::function<void()> click,
                          glm::vec2 anchor = {0.5f, 1}) {
    flow::ButtonParts parts =
        flow::Button(parent, name, anchor, offset, size, color, Icon::none, " ", std::move(click));
    Captioned(parts, key);
    auto* status = parts.object->AddComponent<game::ButtonStatus>();
    status->myBackground = parts.background;
    status->myText = parts.caption;
    // The same colour the button was made with, so that returning to the enabled state restores
    // its first look.
    status->enableColorBackground = color;
    return parts.object;
}

// Returns only the upper picture, for the caller to fill. The faint person icon beneath it is
// fixed and stays the frame's own.
engine::Image* Avatar(SceneObject* parent, const std::string& name, glm::vec2 offset) {
    SceneObject* frame = flow::Panel(parent, name + "Frame", {0.5f, 0.5f}, offset, {112, 112},
                                     colors::kDark, colors::kPanelEdge);
    auto* person =
        ui::Picture(ui::Element(frame, "Person", {0.5f, 0.5f}, {0, 0}, {72, 72}), {1, 1, 1, 0.35f});
    person->sprite = flow::IconSprite(Icon::person);
    person->raycastTarget = false;
    engine::Image* picture =
        ui::Picture(ui::Element(frame, name, {0.5f, 0.5f}, {0, 0}, {100, 100}), colors::kWhite);
    picture->raycastTarget = false;
    // A photo that is not square is fitted inside the 100 by 100 area instead of being stretched.
    picture->preserveAspect = true;
    return picture;
}

SceneObject* BuildFindOpponent(SceneObject* canvas, game::PageMainGame& page) {
    // flow::Dialog returns the whole dialog and writes its inner panel to box. Components go on
    // the dialog, widgets on the box; the lobby and the room are built the same way.
    SceneObject* box = nullptr;
    SceneObject* dialog = flow::Dialog(canvas, "FindOpponentsBox", {440, 400}, &box);
    auto* find = dialog->AddComponent<game::MessageFindOpponent>();
    Fixed(box, "TextTitle", {0.5f, 1}, {0, -46}, {360, 60}, "menuFindOpponents", 30, colors::kGold);
    find->myAvatar = Avatar(box, "MyAvatar", {-120, 50});
    find->enemyAvatar = Avatar(box, "EnemyAvatar", {120, 50});
    Fixed(box, "TextVersus", {0.5f, 0.5f}, {0, 50}, {90, 60}, "raceVersus", 40, colors::kGold);
    // Each tuple carries the address of the label field to fill, so one loop sets both names. The
    // x values, -120 and 120, match the avatars above and keep each name under its picture.
    for (auto [name, x, slot] : {std::tuple{"TextMyName", -120.0f, &find->textMyName},
                                 std::tuple{"TextEnemyName", 120.0f, &find->textEnemyName}})
        *slot = flow::Caption(box, name, {0.5f, 0.5f}, {x, -28}, {170, 36}, "", 20);
    SceneObject* loading = ui::Element(box, "IconLoading", {0.5f, 0.5f}, {0, -78}, {400, 40});
    Fixed(loading, "TextSearching", {0.5f, 0.5f}, {0, 0}, {400, 40}, "raceSearching", 20,
          colors::kWhite, true);
    // The searching line and the countdown take nearly the same place, at y -78 and -84. Both are
    // handed over as whole objects, so that the component can switch between them.
    find->iconLoading = loading;
    engine::Label* count =
        flow::Caption(box, "NumLoading", {0.5f, 0.5f}, {0, -84}, {120, 70}, "3", 56, colors::kGold);
    find->numLoading = &count->gameObject();
    // Read from the right in Arabic: the player on the right, the close button on the left.
    dialog->AddComponent<game::ReadingDirection>()->panels = {box};
    flow::Button(box, "ButtonCloseBox", {1, 1}, {-26, -26}, {44, 44}, colors::kRed, Icon::close, "",
                 [find] { find->ButtonCloseBox(); });
    // The lobby, for a room of the player's own choosing.
    game::PageMainGame* p = &page;
    Captioned(flow::Button(box, "ButtonNetworkBox", {0.5f, 0}, {0, 48}, {240, 56}, colors::kBlue,
                           Icon::globe, " ",
                           [find, p] {
                               // The search is closed before the lobby opens, and CallStart is
                               // sent last, once the lobby is open. The lobby is read from the
                               // page at the moment of the click, so the page has to outlive this
                               // button, but the lobby need not exist while the button is being
                               // built.
                               find->ButtonCloseBox();
                               game::dialog_box::Open(p->networkBox.Get());
                               if (p->networkBox) p->networkBox->SendMessage("CallStart");
                           }),
              "raceRooms");
    return dialog;
}

// Puts a label at the left edge and an input field at the right, both at height y from the
// parent's top. The name serves for both objects: "InputNamePlay" also gives "LabelInputNamePlay".
engine::InputField* NameField(SceneObject* parent, const std::string& name, float y,
                              const char* key) {
    Fixed(parent, "Label" + name, {0, 1}, {104, y}, {190, 40}, key, 20, colors::kWhite, true);
    SceneObject* field =
        flow::Panel(parent, name, {1, 1}, {-116, y}, {210, 44}, colors::kDark, colors::kPanelEdge);
    auto* input = field->AddComponent<engine::InputField>();
    input->characterLimit = 32;
    // The hint and the typed text occupy the same rectangle, and the input field gets both, one as
    // placeholder and one as text component.
    engine::Label* hint =
        ui::Text(ui::Element(field, "Placeholder", {0.5f, 0.5f}, {0, 0}, {196, 40}), "...", 20,
                 {1, 1, 1, 0.5f}, game::Modules::indexLanguage);
    engine::Label* text = ui::Text(ui::Element(field, "Text", {0.5f, 0.5f}, {0, 0}, {196, 40}), "",
                                   20, colors::kWhite, game::Modules::indexLanguage);
    // Names are shown exactly as typed; with rich text on, a name containing markup could change
    // its own styling.
    text->richText = false;
    input->placeholder = hint;
    input->textComponent = text;
    // ";" would split the room's list of names.
    input->validate = [](char32_t c) { return c != U';'; };
    return input;
}

// Fills in one row of the room list each time the template is built. lobby is the dialog object,
// not its component, and is kept as a raw pointer by the row, so rows must not outlive the dialog.
void RoomRow(SceneObject& row, SceneObject* lobby) {
    auto* rt = row.AddComponent<engine::RectTransform>();
    rt->sizeDelta = {400, 48};
    ui::Picture(&row, colors::kBlue);
    auto* entry = row.AddComponent<game::ButtonRoom>();
    entry->networkManagerBox = lobby;
    auto* button = row.AddComponent<engine::Button>();
    button->onClick.push_back([entry] { entry->ClickButton(); });
    engine::Label* name =
        ui::Text(ui::Element(&row, "Name", {0, 0.5f}, {150, 0}, {280, 44}), "", 22, colors::kWhite,
                 game::Modules::indexLanguage, false, engine::TextAnchor::MiddleLeft);
    // A room's name is text that a player typed, so it is not read as markup here either.
    name->richText = false;
    ui::Text(ui::Element(&row, "Member", {1, 0.5f}, {-50, 0}, {80, 44}), "0/2", 22, colors::kGold,
             game::Modules::indexLanguage);
}

// Builds the lobby with its two tabs. The room tab and the ranking tab are separate panels of the
// same place and size, and the MessageNetwork component gets both so that its tab buttons can swap
// them.
SceneObject* BuildNetwork(SceneObject* canvas) {
    SceneObject* box = nullptr;
    SceneObject* dialog = flow::Dialog(canvas, "NetworkBox", {460, 740}, &box);
    auto* lobby = dialog->AddComponent<game::MessageNetwork>();
    Captioned(flow::Button(box, "ButtonNetwork", {0.5f, 1}, {-110, -40}, {200, 50}, colors::kBlue,
                           Icon::globe, " ", [lobby] { lobby->ButtonNetwork(); }),
              "raceRooms");
    Captioned(flow::Button(box, "ButtonRanking", {0.5f, 1}, {100, -40}, {200, 50}, colors::kOrange,
                           Icon::star, " ", [lobby] { lobby->ButtonRanking(); }),
              "raceRanking");
    flow::Button(box, "ButtonCloseBox", {1, 1}, {-22, -22}, {40, 40}, colors::kRed, Icon::close, "",
                 [lobby] { lobby->ButtonCloseBox(); });

    SceneObject* network = ui::Element(box, "PanelNetwork", {0.5f, 0.5f}, {0, -30}, {440, 660});
    lobby->panelNetwork = network;
    lobby->inputNamePlay = NameField(network, "InputNamePlay", -30, "raceOnlineName");
    lobby->inputNameRoom = NameField(network, "InputNameRoom", -84, "raceRoomName");
    lobby->butCreateRoom =
        StatusButton(network, "ButtonCreateRoom", {-105, -146}, {200, 54}, colors::kGreen,
                     "raceCreateRoom", [lobby] { lobby->ButtonCreateRoom(); });
    lobby->butJoinRandom =
        StatusButton(network, "ButtonJoinRandom", {105, -146}, {200, 54}, colors::kOrange,
                     "raceJoinRandom", [lobby] { lobby->ButtonJoinRandom(); });
    SceneObject* loadingA = ui::Element(network, "LoadingTextA", {0.5f, 0}, {0, 220}, {400, 50});
    Fixed(loadingA, "Text", {0.5f, 0.5f}, {0, 0}, {400, 50}, "topLoading", 24);
    lobby->loadingTextA = loadingA;
    SceneObject* full = ui::Element(network, "ContentFullA", {0.5f, 0}, {0, 240}, {420, 480});
    lobby->contentFullA = full;
    // The list starts with no height and its pivot on the top edge. As fitContent makes it grow,
    // it extends downwards from the top of its container; with a centred pivot it would spread
    // both ways. Three rows of 48 with a spacing of 4 need 3 * 48 + 2 * 4 = 152.
    SceneObject* list = ui::Element(full, "ContentListRoom", {0.5f, 1}, {0, 0}, {400, 0});
    list->GetComponent<engine::RectTransform>()->pivot = {0.5f, 1};
    auto* rows = list->AddComponent<engine::LayoutGroup>();
    rows->spacing = 4;
    rows->fitContent = true;
    lobby->contentListRoom = list;
    lobby->itemRoom =
        engine::ObjectTemplate("Item", [dialog](SceneObject& row) { RoomRow(row, dialog); });
    // The list holds one inactive row from the start, so code that walks or counts its children
    // has to allow for a row that stands for no room.
    lobby->itemRoom.Build(list)->SetActive(false);

    SceneObject* ranking = ui::Element(box, "PanelRanking", {0.5f, 0.5f}, {0, -30}, {440, 660});
    lobby->panelRanking = ranking;
    // Hidden at first, so the lobby opens on the room list.
    ranking->SetActive(false);
    BuildLeaderboardBoard(lobby->ranking, "MultiPlayer", ranking, game::Modules::indexLanguage);
    // These two fields are copied from the board, so BuildLeaderboardBoard has to run first: it is
    // the call that fills lobby->ranking.
    lobby->contentFullB = lobby->ranking.parentList;
    lobby->loadingTextB = lobby->ranking.panelLoading;
    lobby->ranking.pointList = {0, 280, 0};

    // Created after both tab panels, so the message is drawn over whichever of them is showing.
    SceneObject* quick = flow::Panel(box, "QuickMessageBox", {0.5f, 0.5f}, {0, 0}, {420, 120},
                                     colors::kDark, colors::kRed);
    lobby->textContentMessage = flow::Caption(quick, "TextContentMessage", {0.5f, 0.5f}, {0, 0},
                                              {400, 110}, "", 22, colors::kWhite, true);
    lobby->quickMessageBox = quick;
    quick->SetActive(false);
    // The board's rows lay themselves out; the tabs, the name fields and the
    // request buttons read from the right in Arabic.
    dialog->AddComponent<game::ReadingDirection>()->panels = {box, network};
    return dialog;
}

SceneObject* BuildRoom(SceneObject* canvas) {
    SceneObject* box = nullptr;
    SceneObject* dialog = flow::Dialog(canvas, "RoomBox", {420, 340}, &box);
    auto* room = dialog->AddComponent<game::MessageRoom>();
    // The title and the competitor's name below start empty, for MessageRoom to fill in.
    room->textTitleMessage =
        flow::Caption(box, "TextTitle", {0.5f, 1}, {0, -46}, {360, 60}, "", 30, colors::kGold);
    SceneObject* person = flow::Panel(box, "PanelCompetitor", {0.5f, 0.5f}, {0, 30}, {360, 70},
                                      colors::kDark, colors::kPanelEdge);
    auto* icon =
        ui::Picture(ui::Element(person, "Icon", {0, 0.5f}, {40, 0}, {48, 48}), colors::kGold);
    icon->sprite = flow::IconSprite(Icon::person);
    icon->raycastTarget = false;
    room->nameCompetitor =
        flow::Caption(person, "NameCompetitor", {0.5f, 0.5f}, {24, 0}, {280, 60}, "", 26);
    // Kick and Start pass a bottom anchor in place of the default top one, so their y of 60 is
    // counted upwards from the lower edge of the box.
    room->butKick = StatusButton(box, "ButtonKick", {-95, 60}, {170, 60}, colors::kRed, "raceKick",
                                 [room] { room->ButtonKick(); }, {0.5f, 0});
    room->butStart = StatusButton(box, "ButtonStart", {95, 60}, {170, 60}, colors::kGreen,
                                  "raceStart", [room] { room->ButtonStart(); }, {0.5f, 0});
    flow::Button(box, "ButtonClose", {1, 1}, {-24, -24}, {42, 42}, colors::kRed, Icon::close, "",
                 [room] { room->ButtonClose(); });
    // The icon and the name are children of person, not of box, so that panel is listed in its own
    // right, just as the network panel is in the lobby.
    dialog->AddComponent<game::ReadingDirection>()->panels = {box, person};
    return dialog;
}

// Made from a plain full-screen object, not through flow::Dialog, with its panel near the bottom
// of the screen. It is therefore hidden explicitly at the end.
SceneObject* BuildResultOnline(SceneObject* canvas) {
    SceneObject* box = nullptr;
    SceneObject* dialog = ui::FullScreen(canvas, "ResultOnlineBox");
    box = flow::Panel(dialog, "Box", {0.5f, 0}, {0, 130}, {360, 120});
    auto* result = dialog->AddComponent<game::MessageResultOnline>();
    // Only the caption is kept from the button. It gets no RaceLabel, so its wording is left to
    // MessageResultOnline.
    result->textButOkay =
        flow::Button(
            box, "ButtonOkayClick", {0.5f, 0.5f}, {0, 0}, {240, 70}, colors::kGreen, Icon::none,
            " ", [result] { result->ButtonOkayClick(); }, 28)
            .caption;
    dialog->SetActive(false);
    return dialog;
}

}  // namespace

void BuildRaceDialogs(SceneObject* canvas, game::PageMainGame& page) {
    // The room screen opens over the lobby, so it comes after it.
    page.networkBox = BuildNetwork(canvas);
    page.roomBox = BuildRoom(canvas);
    // Both dialogs must exist by now. The component is looked up on the dialog object itself and
    // used unchecked, so BuildNetwork has to keep MessageNetwork there and not on a child.
    page.networkBox->GetComponent<game::MessageNetwork>()->roomBox = page.roomBox;
    page.findOpponentsBox = BuildFindOpponent(canvas, page);
    page.resultOnlineBox = BuildResultOnline(canvas);
}

}  // namespace velmora::content
