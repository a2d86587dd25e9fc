/*
 * Runs the random-match box as a chain of one-second timers. CallStart resets the state and enters
 * CheckRooms, which re-arms itself until the room is full and then hands over to RunCountTime,
 * which ends in the manager's StartGame. A failed random join arrives by name as
 * OnJoinRandomFailed and turns into a request for a new room.
 */
#include "game/multiplayer/message_find_opponent.h"

#include "engine/animation/animator.h"
#include "engine/core/scene_object.h"
#include "engine/platform/key_value_store.h"
#include "engine/ui/label.h"
#include "game/flow/dialog_box.h"
#include "game/multiplayer/network_magnager.h"
#include "game/multiplayer/room_connection.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"

namespace velmora::game {

void MessageFindOpponent::CallStart() {
    // The nearest region is measured afresh for every search.
    if (engine::KeyValueStore* store = SaveLoadData::store())
        store->DeleteKey(RoomConnection::kRegionCacheKey);
    if (engine::RoomClient* client = RoomConnection::Client()) {
        if (NetworkMagnager* manager = Modules::networkManager.Get()) manager->Listen();
        if (!client->IsConnected()) {
            client->SetPlayerName(Modules::namePlayOnline);
            client->Connect(RoomConnection::kGameVersion);
        }
    }
    // Cleared before UpdateAvatarEnemy runs below, or the previous opponent's picture would be
    // shown during the new search.
    Modules::fbEnemyAvatar = nullptr;
    if (engine::Image* mine = myAvatar.Get()) {
        mine->sprite = Modules::fbMyAvatar ? Modules::fbMyAvatar : Modules::iconAvatarNull;
        // No picture at all: the slot's own background shows through.
        mine->color = mine->sprite ? glm::vec4(1) : glm::vec4(0);
    }
    UpdateAvatarEnemy();
    dialog_box::Show(iconLoading.Get(), true);
    dialog_box::Show(numLoading.Get(), false);
    randomRoom = false;
    isClose = false;
    createRequested = false;
    countTime = 3;
    // Drops timers left by an earlier opening; otherwise a second CheckRooms or RunCountTime chain
    // would run beside the new one.
    CancelInvoke();
    CheckRooms();
}

void MessageFindOpponent::CheckRooms() {
    ShowNames();
    engine::RoomClient* client = RoomConnection::Client();
    if (client && client->InRoom()) {
        if (client->PlayerCount() >= NetworkMagnager::kMaxPlayers) {
            if (NetworkMagnager* manager = Modules::networkManager.Get()) manager->SyncAvatar();
            dialog_box::Show(iconLoading.Get(), false);
            dialog_box::Show(numLoading.Get(), true);
            ShowCount();
            Invoke("RunCountTime", 1);
            return;
        }
    } else if (client && client->InLobby() && !randomRoom) {
        // The flag takes the client's answer, so an accepted request is sent once, while a refused
        // one is tried again on the next tick.
        randomRoom = client->JoinRandomRoom();
    }
    Invoke("CheckRooms", 1);
}

void MessageFindOpponent::OnJoinRandomFailed() {
    // A failure reported after the box was closed must not create a room that nobody waits in.
    if (isClose) return;
    engine::RoomClient* client = RoomConnection::Client();
    if (client && client->CreateRoom("", NetworkMagnager::kMaxPlayers)) createRequested = true;
}

// CheckRooms shows the 3 at once; the ticks then show 2, 1 and 0 a second apart, and StartGame is
// called on the same tick as 0, three seconds after the room was found full.
void MessageFindOpponent::RunCountTime() {
    --countTime;
    ShowCount();
    if (countTime > 0) {
        Invoke("RunCountTime", 1);
        return;
    }
    CancelInvoke();
    if (NetworkMagnager* manager = Modules::networkManager.Get()) manager->StartGame();
}

void MessageFindOpponent::ButtonCloseBox() {
    // Without this, a pending RunCountTime would go on to StartGame after the box was closed.
    CancelInvoke();
    if (auto* animator = gameObject().GetComponent<engine::Animator>())
        animator->SetTrigger("TriClose");
    else
        gameObject().SetActive(false);
    if (NetworkMagnager* manager = Modules::networkManager.Get()) manager->CancelRoom();
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    isClose = true;
}

void MessageFindOpponent::UpdateAvatarEnemy() {
    ShowNames();
    if (engine::Image* enemy = enemyAvatar.Get()) {
        enemy->sprite = Modules::fbEnemyAvatar;
        enemy->color = Modules::fbEnemyAvatar ? glm::vec4(1) : glm::vec4(0);
    }
}

void MessageFindOpponent::ShowNames() {
    const StringList& names = Modules::listNamePlayer;
    engine::RoomClient* client = RoomConnection::Client();
    // The list holds the host first, so the host reads index 1 and a guest index 0. With names {A,
    // B} the host sees B and the guest sees A; with fewer than two names the enemy label is blank.
    const std::size_t other = client && client->IsMasterClient() ? 1 : 0;
    const std::string enemy = names.size() >= 2 ? names[other] : std::string();
    for (auto [label, text] : {std::pair{textMyName.Get(), Modules::namePlayOnline},
                               std::pair{textEnemyName.Get(), enemy}})
        if (label) {
            label->richText = false;  // typed by players
            label->text = text;
        }
}

void MessageFindOpponent::ShowCount() {
    engine::SceneObject* number = numLoading.Get();
    if (auto* label = number ? number->GetComponent<engine::Label>() : nullptr)
        label->text = std::to_string(countTime);
}

bool MessageFindOpponent::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    // The main page opens the box with "StartShowMessage".
    if (method == "CallStart" || method == "StartShowMessage") return CallStart(), true;
    if (method == "CheckRooms") return CheckRooms(), true;
    if (method == "RunCountTime") return RunCountTime(), true;
    if (method == "ButtonCloseBox") return ButtonCloseBox(), true;
    if (method == "UpdateAvatarEnemy") return UpdateAvatarEnemy(), true;
    if (method == "OnJoinRandomFailed") return OnJoinRandomFailed(), true;
    return Component::CallMethod(method, arg);
}

}  // namespace velmora::game
