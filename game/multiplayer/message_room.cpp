/*
 * Shows who is in the joined room and lets the host kick or start. The shared list of player names
 * decides the view: CallStart draws the one-player state, while UpdateStatus redraws from the list
 * and falls back to that state when it holds fewer than two names. The button handlers pass their
 * work to the network manager and leave the labels alone.
 */
#include "game/multiplayer/message_room.h"

#include "engine/core/scene_object.h"
#include "engine/ui/label.h"
#include "game/flow/button_status.h"
#include "game/flow/dialog_box.h"
#include "game/flow/language_label.h"
#include "game/multiplayer/network_magnager.h"
#include "game/multiplayer/race_texts.h"
#include "game/multiplayer/room_connection.h"
#include "game/state/modules.h"

namespace velmora::game {
namespace {

std::string RoomName() {
    engine::RoomClient* client = RoomConnection::Client();
    return client ? client->RoomName() : std::string();
}

void ShowPlain(engine::Label* label, const std::string& text) {
    if (!label) return;
    language_label::SetFont(label);
    label->richText = false;  // names are typed by players
    label->text = text;
}

}  // namespace

void MessageRoom::CallStart() { ResetDefault(); }

void MessageRoom::ResetDefault() {
    ShowPlain(textTitleMessage.Get(), RoomName() + " (1/2)");
    language_label::Set(nameCompetitor.Get(), RaceTexts::Get("raceCompetitor"));
    SetButtons(false);
}

void MessageRoom::UpdateStatus() {
    const StringList& names = Modules::listNamePlayer;
    // Also covers an opponent who leaves: once the list is down to one name, the title returns to
    // 1/2 and both buttons are disabled.
    if (names.size() < 2) return ResetDefault();
    ShowPlain(textTitleMessage.Get(), RoomName() + " (2/2)");
    engine::RoomClient* client = RoomConnection::Client();
    const bool host = client && client->IsMasterClient();
    // The list holds the host first, so each side picks the other's entry: with {A, B} the host
    // sees B and the guest sees A.
    ShowPlain(nameCompetitor.Get(), host ? names[1] : names[0]);
    // A guest gets both buttons disabled, and so does a player without a room client, since host
    // is then false.
    SetButtons(host);
}

void MessageRoom::SetButtons(bool enabled) {
    for (const ObjectRef* button : {&butKick, &butStart})
        if (engine::SceneObject* object = button->Get())
            if (auto* status = object->GetComponent<ButtonStatus>())
                enabled ? status->Enable() : status->Disable();
}

void MessageRoom::ButtonKick() {
    if (NetworkMagnager* manager = Modules::networkManager.Get()) manager->KickPlayer();
    Modules::PlayAudioClipFree(Modules::audioButton, false);
}

void MessageRoom::ButtonStart() {
    if (NetworkMagnager* manager = Modules::networkManager.Get()) manager->StartGame();
}

void MessageRoom::ButtonClose() {
    if (NetworkMagnager* manager = Modules::networkManager.Get()) manager->CancelRoom();
    dialog_box::Close(&gameObject());
    Modules::PlayAudioClipFree(Modules::audioButton, false);
}

bool MessageRoom::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "CallStart") return CallStart(), true;
    if (method == "ResetDefault") return ResetDefault(), true;
    if (method == "UpdateStatus") return UpdateStatus(), true;
    if (method == "ButtonKick") return ButtonKick(), true;
    if (method == "ButtonStart") return ButtonStart(), true;
    if (method == "ButtonClose") return ButtonClose(), true;
    return Component::CallMethod(method, arg);
}

}  // namespace velmora::game
