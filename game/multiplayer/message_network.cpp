/*
 * Drives the lobby from a three-second timer and from methods called by name. CallStart resets the
 * box and starts UpdateRooms, which waits for a connection before it reveals the content and
 * rebuilds the room list. The create and join buttons first store the checked names, then send one
 * request and note it in requested_; the outcome comes back as OnJoinedRoom or
 * OnRoomRequestFailed. The ranking side runs separately: the score upload has to finish before
 * LoadBoard fetches the board.
 */
#include "game/multiplayer/message_network.h"

#include "engine/animation/animator.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/label.h"
#include "game/flow/button_status.h"
#include "game/flow/dialog_box.h"
#include "game/flow/language_label.h"
#include "game/multiplayer/button_room.h"
#include "game/multiplayer/network_magnager.h"
#include "game/multiplayer/online_names.h"
#include "game/multiplayer/race_texts.h"
#include "game/multiplayer/room_connection.h"
#include "game/online/row_direction.h"
#include "game/online/score_upload.h"
#include "game/state/modules.h"

namespace velmora::game {
namespace {

void SetChildText(engine::SceneObject* row, std::string_view child, const std::string& text) {
    engine::SceneObject* object = row->FindChild(child);
    if (auto* label = object ? object->GetComponent<engine::Label>() : nullptr) {
        label->richText = false;  // room names are typed by players
        label->text = text;
    }
}

constexpr glm::vec4 kFlashRed{1, 0.15f, 0.15f, 1};

}  // namespace

void MessageNetwork::Awake() { ranking.loadingOnNoData = false; }

void MessageNetwork::CallStart() {
    if (engine::InputField* play = inputNamePlay.Get()) {
        play->SetText(Modules::namePlayOnline);
        // The placeholder's colour is remembered here because Flash overwrites it; the
        // "ReturnColorPlay" branch of CallMethod writes it back.
        if (engine::Label* hint = play->placeholder.Get()) originColorPlay = hint->color;
    }
    if (engine::InputField* room = inputNameRoom.Get()) {
        room->SetText(Modules::nameRoomOnline);
        if (engine::Label* hint = room->placeholder.Get()) originColorRoom = hint->color;
    }
    dialog_box::Show(contentFullA.Get(), false);
    dialog_box::Show(loadingTextA.Get(), true);
    if (engine::SceneObject* loading = loadingTextA.Get()) loading->SendMessage("CallStart");
    dialog_box::Show(quickMessageBox.Get(), false);
    shownRooms_ = false;
    requested_ = false;
    SetRequestButtons(false);
    // Reopening the box would otherwise stack a second repeating timer on the first.
    CancelInvoke("UpdateRooms");
    InvokeRepeating("UpdateRooms", 0, 3);
}

void MessageNetwork::UpdateRooms() {
    engine::RoomClient* client = RoomConnection::Client();
    if (!client || !client->IsConnected()) return;
    if (!shownRooms_) {
        shownRooms_ = true;
        SetRequestButtons(true);
        dialog_box::Show(contentFullA.Get(), true);
        dialog_box::Show(loadingTextA.Get(), false);
    }
    if (client->InRoom()) return;
    engine::SceneObject* list = contentListRoom.Get();
    if (!list) return;
    // "Item" is spared from the clearing below because the next refresh looks it up again and
    // would add no rows without it.
    engine::SceneObject* item = list->FindChild("Item");
    for (std::size_t i = 0; i < list->childCount(); ++i)
        if (engine::SceneObject* child = list->GetChild(i); child != item)
            engine::World::Destroy(child);
    if (!item || !itemRoom.valid()) return;
    item->SetActive(true);
    const std::vector<engine::RoomListing> rooms = client->RoomList();
    // Caps the rows: 14 rooms give 10, 3 rooms give 3.
    const std::size_t shown = std::min<std::size_t>(rooms.size(), kMaxListed);
    for (std::size_t i = 0; i < shown; ++i) {
        const engine::RoomListing& room = rooms[i];
        engine::SceneObject* row = itemRoom.Instantiate(list);
        bool mirrored = false;  // every row starts as authored
        row_direction::LayOut(*row, mirrored);
        // Scripts click a room's entry by the room's name.
        row->SetName(room.name);
        SetChildText(row, "Member",
                     std::to_string(room.playerCount) + "/" + std::to_string(room.maxPlayers));
        SetChildText(row, "Name", room.name);
        if (auto* button = row->GetComponent<ButtonRoom>()) {
            button->nameRoom = room.name;
            // ClickButton sends nameRoom to this object, where CallMethod passes it on to
            // ButtonJoinSelect, so a row needs both values.
            button->networkManagerBox = &gameObject();
        }
    }
    item->SetActive(false);
}

void MessageNetwork::SetRequestButtons(bool enabled) {
    for (const ObjectRef* button : {&butCreateRoom, &butJoinRandom})
        if (engine::SceneObject* object = button->Get())
            if (auto* status = object->GetComponent<ButtonStatus>())
                enabled ? status->Enable() : status->Disable();
}

// CleanTyped gives no value for a name that can't be used, and a missing field counts as empty
// text. On success the cleaned name is saved, written back to the field if cleaning changed it,
// and given to the client before the caller's request goes out.
bool MessageNetwork::CheckAndSavePlay() {
    engine::InputField* field = inputNamePlay.Get();
    const std::optional<std::string> name =
        online_names::CleanTyped(field ? field->text() : std::string());
    if (!name) {
        Flash(field, "ReturnColorPlay");
        return false;
    }
    Modules::namePlayOnline = *name;
    Modules::SaveNetworkNamePlay();
    if (field && field->text() != *name) field->SetText(*name);
    if (engine::RoomClient* client = RoomConnection::Client()) client->SetPlayerName(*name);
    return true;
}

bool MessageNetwork::CheckAndSaveRoom() {
    engine::InputField* field = inputNameRoom.Get();
    const std::optional<std::string> name =
        online_names::CleanTyped(field ? field->text() : std::string());
    if (!name) {
        Flash(field, "ReturnColorRoom");
        return false;
    }
    Modules::nameRoomOnline = *name;
    Modules::SaveNetworkNameRoom();
    if (field && field->text() != *name) field->SetText(*name);
    return true;
}

// The restore argument names the CallMethod branch that puts the colour back. Cancelling a pending
// one restarts the second: flashes at 0 and 0.6 s stay red until 1.6 s, not 1.0 s.
void MessageNetwork::Flash(engine::InputField* field, const char* restore) {
    if (engine::Label* hint = field ? field->placeholder.Get() : nullptr) hint->color = kFlashRed;
    CancelInvoke(restore);
    Invoke(restore, 1);
}

void MessageNetwork::RestoreColor(engine::InputField* field, glm::vec4 color) {
    if (engine::Label* hint = field ? field->placeholder.Get() : nullptr) hint->color = color;
}

void MessageNetwork::ButtonCreateRoom() {
    // The checks stop at the first failure, so a bad player name flashes alone and the room name
    // is neither checked nor saved.
    if (!CheckAndSavePlay() || !CheckAndSaveRoom()) return;
    engine::RoomClient* client = RoomConnection::Client();
    // Stays true while the answer is awaited. A missing client or an immediate refusal leaves it
    // false and is reported the same way as a later failure.
    requested_ =
        client && client->CreateRoom(Modules::nameRoomOnline, NetworkMagnager::kMaxPlayers);
    if (!requested_) OnRoomRequestFailed(static_cast<int>(engine::RoomJoinKind::create));
}

void MessageNetwork::ButtonJoinRandom() {
    if (!CheckAndSavePlay()) return;
    engine::RoomClient* client = RoomConnection::Client();
    requested_ = client && client->JoinRandomRoom();
    if (!requested_) OnRoomRequestFailed(static_cast<int>(engine::RoomJoinKind::random));
}

void MessageNetwork::ButtonJoinSelect(const std::string& nameRoom) {
    if (!CheckAndSavePlay()) return;
    engine::RoomClient* client = RoomConnection::Client();
    requested_ = client && client->JoinRoom(nameRoom);
    if (!requested_) OnRoomRequestFailed(static_cast<int>(engine::RoomJoinKind::join));
}

// Takes the kind as an int because it also arrives as a message argument. Create and random have
// their own texts; any other value gets "raceRoomStarted", which serves a failed join by name.
void MessageNetwork::OnRoomRequestFailed(int kind) {
    requested_ = false;
    const char* key = kind == static_cast<int>(engine::RoomJoinKind::create)   ? "raceRoomTaken"
                      : kind == static_cast<int>(engine::RoomJoinKind::random) ? "raceNoRoom"
                                                                               : "raceRoomStarted";
    if (gameObject().activeInHierarchy())
        ShowQuickMessage(language_label::Pick(RaceTexts::Get(key)));
}

void MessageNetwork::OnJoinedRoom() {
    // A join this lobby did not ask for, such as one made by the random-match box, leaves the room
    // screen closed.
    if (!requested_ || !gameObject().activeInHierarchy()) return;
    requested_ = false;
    engine::SceneObject* box = roomBox.Get();
    if (!box) return;
    dialog_box::Open(box);
    // The order matters: in MessageRoom, CallStart resets the screen to one player, and
    // UpdateStatus then fills in the second if the name list already has one. Swapped, the reset
    // would wipe out the opponent.
    box->SendMessage("CallStart");
    box->SendMessage("UpdateStatus");
}

void MessageNetwork::ShowQuickMessage(const std::string& text) {
    // Gives a new message its full second instead of the rest of the previous one's.
    CancelInvoke("HideQuickMessage");
    dialog_box::Show(quickMessageBox.Get(), true);
    if (engine::Label* label = textContentMessage.Get()) {
        language_label::SetFont(label, true);
        label->text = text;
    }
    Invoke("HideQuickMessage", 1);
}

void MessageNetwork::ButtonCloseBox() {
    CancelInvoke("UpdateRooms");
    CancelInvoke("HideQuickMessage");
    dialog_box::Show(quickMessageBox.Get(), false);
    dialog_box::Close(&gameObject());
    Modules::PlayAudioClipFree(Modules::audioButton, false);
}

void MessageNetwork::ButtonNetwork() {
    dialog_box::Show(panelNetwork.Get(), true);
    dialog_box::Show(panelRanking.Get(), false);
    Modules::PlayAudioClipFree(Modules::audioButton, false);
}

void MessageNetwork::ButtonRanking() {
    dialog_box::Show(panelNetwork.Get(), false);
    dialog_box::Show(panelRanking.Get(), true);
    dialog_box::Show(contentFullB.Get(), false);
    ranking.ShowLoading();
    // Must be false before the upload starts, because PostDataMultiplayer takes true as the sign
    // to go on; a value left from an earlier visit would fetch the board too soon.
    statusPost = false;
    StartRoutine(ScoreUpload::PostScore(statusPost));
    // A second press must not leave two polls running, each of which would load the board.
    CancelInvoke("PostDataMultiplayer");
    PostDataMultiplayer();
    Modules::PlayAudioClipFree(Modules::audioButton, false);
}

void MessageNetwork::PostDataMultiplayer() {
    if (!statusPost) {
        Invoke("PostDataMultiplayer", 1);
        return;
    }
    StartRoutine(LoadBoard());
}

engine::Routine MessageNetwork::LoadBoard() {
    // Clears the last visit's reply; with done still true, the wait below would end at once and
    // build the old board.
    reply_ = {};
    StartRoutine(BoardRequest::GetBoard(BoardKind::multiplayer, false, reply_));
    while (!reply_.done) co_await engine::WaitForSeconds(0.1f);
    if (reply_.rows.empty()) co_return;
    ranking.Build(reply_, *this, true);
    dialog_box::Show(contentFullB.Get(), true);
}

bool MessageNetwork::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "CallStart") return CallStart(), true;
    if (method == "UpdateRooms") return UpdateRooms(), true;
    if (method == "ButtonCreateRoom") return ButtonCreateRoom(), true;
    if (method == "ButtonJoinRandom") return ButtonJoinRandom(), true;
    if (method == "ButtonJoinSelect") return ButtonJoinSelect(engine::ArgString(arg)), true;
    if (method == "ButtonCloseBox") return ButtonCloseBox(), true;
    if (method == "ButtonNetwork") return ButtonNetwork(), true;
    if (method == "ButtonRanking") return ButtonRanking(), true;
    if (method == "PostDataMultiplayer") return PostDataMultiplayer(), true;
    // This name and the two "ReturnColor" names have no method of their own. The strings given to
    // Invoke must match these branches exactly.
    if (method == "HideQuickMessage") return dialog_box::Show(quickMessageBox.Get(), false), true;
    if (method == "ReturnColorPlay")
        return RestoreColor(inputNamePlay.Get(), originColorPlay), true;
    if (method == "ReturnColorRoom")
        return RestoreColor(inputNameRoom.Get(), originColorRoom), true;
    if (method == "OnRoomRequestFailed") return OnRoomRequestFailed(engine::ArgInt(arg)), true;
    if (method == "OnJoinedRoom") return OnJoinedRoom(), true;
    return Component::CallMethod(method, arg);
}

}  // namespace velmora::game
