/*
 * Runs a two-player room from joining to the end of a race, acting as the room client's listener.
 * The game calls the operations, the client reports through the On methods, and OnRemoteCall hands
 * an accepted message to the handler of the same name. The name list in Modules keeps the host at
 * index 0 and the guest at index 1. In a race handshake_ goes none, serverSent, clientSent,
 * started on the host and none, clientSent, started on the guest. ResetRoom and OnJoinedRoom bring
 * it back to none, without which StartGame refuses another race.
 */
#include "game/multiplayer/network_magnager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/image_codec.h"
#include "game/flow/button_status.h"
#include "game/flow/dialog_box.h"
#include "game/flow/page_main_game.h"
#include "game/multiplayer/avatar_picture.h"
#include "game/multiplayer/message_find_opponent.h"
#include "game/multiplayer/online_names.h"
#include "game/multiplayer/room_connection.h"
#include "game/multiplayer/run_effect_view_enemy.h"
#include "game/multiplayer/send_view_enemy_new.h"
#include "game/state/modules.h"

namespace velmora::game {
namespace {

using engine::RoomCallTarget;

// Null when the argument holds another type, so handlers must test the pointer before they read a
// name from it.
const std::string* TextOf(const engine::RoomRemoteCall& call) {
    return std::get_if<std::string>(&call.argument);
}

// A name another player sends for the list: what the lobby itself accepts.
bool AcceptableName(const std::string& name) {
    return !name.empty() && name.size() <= online_names::kMaxBytes &&
           name.find(';') == std::string::npos;
}

}  // namespace

void NetworkMagnager::Awake() { Modules::networkManager = this; }

void NetworkMagnager::Start() {
    // SendSyncAvatar writes the decoded picture into this one texture, so it has to exist before
    // the first avatar arrives.
    receiveImage = std::make_shared<engine::Texture>(kAvatarSide, kAvatarSide);
    Listen();
}

void NetworkMagnager::Listen() {
    // Client() is null when no server is configured and no client was installed; the manager then
    // stays unhooked until Listen is called again.
    if (engine::RoomClient* client = RoomConnection::Client()) client->SetListener(this);
}

void NetworkMagnager::OnDestroy() {
    DestroyStreams();
    // Only the manager still registered in Modules unhooks itself. If another one has taken the
    // slot in Awake, its listener and its registration must survive this one's end.
    if (Modules::networkManager.component() == this) {
        // Existing() rather than Client(), because Client() may build a new connection object just
        // to clear its listener.
        if (engine::RoomClient* client = RoomConnection::Existing()) client->SetListener(nullptr);
        Modules::networkManager.Reset();
    }
}

// Operations the game calls.

void NetworkMagnager::SyncAvatar() {
    // Sends the own picture as bytes encoded with kAvatarSide. With no picture, an empty encoding
    // or a refused call, control falls through to SendNullAvatar, so the opponent's find box is
    // told to update either way.
    engine::RoomClient* client = RoomConnection::Client();
    if (!client || !client->InRoom()) return;
    if (const Picture& mine = Modules::fbMyAvatar; mine && mine->texture) {
        const std::vector<std::uint8_t> bytes = avatar_picture::Encode(*mine->texture, kAvatarSide);
        if (!bytes.empty() &&
            client->Call("SendSyncAvatar", RoomCallTarget::others, bytes, kViewId))
            return;
    }
    client->Call("SendNullAvatar", RoomCallTarget::others, {}, kViewId);
}

void NetworkMagnager::StartGame() {
    engine::RoomClient* client = RoomConnection::Client();
    // A race needs both players, and it starts once.
    if (!client || !client->IsMasterClient() || client->PlayerCount() != kMaxPlayers ||
        handshake_ != Handshake::none)
        return;
    // Closed before the handshake begins, so that nobody new can enter a room whose race is under
    // way.
    client->SetRoomOpen(false);
    // The writer is created before the call goes out because the guest answers SendSyncServer by
    // looking for its copy of this stream, which OnNetworkCreate makes from the creation notice.
    syncWrite = CreateWriter(tranSyncServer);
    client->Call("SendSyncServer", RoomCallTarget::others, {}, kViewId);
    handshake_ = Handshake::serverSent;
}

void NetworkMagnager::KickPlayer() {
    engine::RoomClient* client = RoomConnection::Client();
    // Index 1 is the guest: OnCreatedRoom puts the host's name first and AskJoinRoom appends the
    // other. With fewer than two names there is nobody to kick and nothing to index.
    if (!client || !client->IsMasterClient() || Modules::listNamePlayer.size() < 2) return;
    client->Call("SendKickPlayer", RoomCallTarget::others, Modules::listNamePlayer[1], kViewId);
}

// Does nothing outside a room, so callers need not check first. ResetRoom relies on this when it
// runs after the room has already been left.
void NetworkMagnager::CancelRoom() {
    engine::RoomClient* client = RoomConnection::Client();
    if (client && client->InRoom()) client->LeaveRoom();
}

// Returns the screen and the race state to what they were before the room. It serves a normal
// leave, a lost connection and a direct call from the game, so each step copes with objects that
// are absent. A race whose panel is showing is reported as lost here.
void NetworkMagnager::ResetRoom() {
    DestroyStreams();
    if (engine::Camera* camera = cameraRender.Get()) camera->gameObject().SetActive(false);
    Modules::listNamePlayer.clear();
    if (Modules::startViewOnline && dialog_box::Shown(Modules::panelViewEnemy.Get()))
        ShowOutcome(false);
    if (PageMainGame* page = PageMainGame::Current())
        if (engine::SceneObject* pause = page->buttonPause.Get())
            if (auto* status = pause->GetComponent<ButtonStatus>()) status->Enable();
    dialog_box::Show(messageFindBox.Get(), false);
    // Out of the room, its screen has nothing left to show.
    dialog_box::Show(messageRoomBox.Get(), false);
    // Both must be cleared for a second race: StartGame needs none, and OnNetworkCreate refuses a
    // template whose name is still in replicated_.
    handshake_ = Handshake::none;
    replicated_.clear();
    // Still in the room after a reset: the run fell out of the world mid-race.
    // Staying would leave the opponent racing alone with no end; leaving
    // tells them, and they win as they do when a player drops.
    CancelRoom();
}

void NetworkMagnager::DisconectNetwork() {
    if (engine::RoomClient* client = RoomConnection::Client()) client->Disconnect();
}

// What the room service reports.

void NetworkMagnager::OnCreatedRoom() {
    auto* box = messageFindBox ? messageFindBox->GetComponent<MessageFindOpponent>() : nullptr;
    // Only a room the random-match box asked for is dropped when the box was
    // closed meanwhile; the lobby's rooms are the player's own choice.
    if (box && box->createRequested) {
        // The flag is used up by this one room, so a room created later from the lobby is not
        // mistaken for the box's request.
        box->createRequested = false;
        if (box->isClose) {
            CancelRoom();
            return;
        }
    }
    // Starts the list over with the host alone. AskJoinRoom accepts a guest only while the list
    // holds exactly this one name.
    Modules::listNamePlayer = {Modules::namePlayOnline};
    engine::log::Info("cretate");
    TellRoomBox();
}

void NetworkMagnager::OnJoinedRoom() {
    handshake_ = Handshake::none;
    replicated_.clear();
    if (messageNetworkBox) messageNetworkBox->SendMessage("OnJoinedRoom");
    engine::RoomClient* client = RoomConnection::Client();
    // The host has nobody to ask and stops here. A guest sends its name to the host and gets the
    // full list back through SendJoinRoom.
    if (!client || client->IsMasterClient()) return;
    client->Call("AskJoinRoom", RoomCallTarget::masterClient, Modules::namePlayOnline, kViewId);
    engine::log::Info("join room");
}

void NetworkMagnager::OnJoinFailed(engine::RoomJoinKind kind, const std::string& reason) {
    engine::log::Info("room request refused: {}", reason);
    // The find box hears only of a failed random join, and only while it is on screen. The network
    // box is told of every kind, passed as its integer value.
    if (messageFindBox && messageFindBox->activeInHierarchy() &&
        kind == engine::RoomJoinKind::random)
        TellFindBox("OnJoinRandomFailed");
    if (messageNetworkBox)
        messageNetworkBox->SendMessage("OnRoomRequestFailed", static_cast<int>(kind));
}

void NetworkMagnager::OnOtherJoined(const engine::RoomPlayer&) { TellRoomBox(); }

// The remaining player wins a race in progress. The outcome is shown before leaving, since leaving
// leads to ResetRoom, which reports a loss.
void NetworkMagnager::OnOtherLeft(const engine::RoomPlayer&) {
    if (Modules::startViewOnline) ShowOutcome(true);
    CancelRoom();
    engine::log::Info("dis room");
}

void NetworkMagnager::OnLeftRoom() {
    ResetRoom();
    engine::log::Info("left room");
}

void NetworkMagnager::OnConnectionLost(const std::string& reason) {
    // A connection lost during a race adds one to failNow; outside a race only the cleanup runs.
    if (Modules::startViewOnline) Modules::failNow += 1;
    ResetRoom();
    engine::log::Warn("room service connection lost: {}", reason);
}

void NetworkMagnager::OnNetworkCreate(const engine::RoomNetworkObject& object) {
    engine::RoomClient* client = RoomConnection::Client();
    // Objects this device created already have their local instance from CreateWriter, so a notice
    // about them must not produce a second one.
    if (!client || !client->InRoom() || object.ownerActor == client->LocalActor()) return;
    const std::vector<engine::RoomPlayer> players = client->Players();
    const auto owner = std::find_if(players.begin(), players.end(),
                                    [&](const auto& p) { return p.actor == object.ownerActor; });
    if (owner == players.end()) return;
    // The host streams from the server template, the guest from the client one.
    const Template& stream = owner->isMaster ? tranSyncServer : tranSyncClient;
    // The owner's role decides which template is allowed. A guest announcing the server template
    // is ignored, and so is any name that is neither template.
    if (!stream.valid() || object.templateName != stream.name()) return;
    if (std::find(replicated_.begin(), replicated_.end(), stream.name()) != replicated_.end())
        return;
    // Noted before the copy is made, so a repeated notice for the same template in this race adds
    // no further replica.
    replicated_.push_back(stream.name());
    engine::SceneObject* replica = stream.Instantiate(glm::vec3(0), glm::vec3(0));
    if (auto* view = replica->GetComponent<SendViewEnemyNew>()) {
        view->networkOwner = object.ownerActor;
        view->networkObjectId = object.objectId;
        // The replica is only prepared as a reader here. It gets its image and its CallStart in
        // StartReader, when the handshake reaches that step.
        view->isWriting = false;
    }
    replicas_.emplace_back(replica);
}

// Filters every incoming call before dispatch. The handlers below use the client pointer without
// testing it because this method has already returned when there is none.
void NetworkMagnager::OnRemoteCall(const engine::RoomRemoteCall& call) {
    engine::RoomClient* client = RoomConnection::Client();
    // Only to this manager's view, and only from the other player of this
    // room, but for the start every device, the host included, is told.
    if (!client || !client->InRoom() || call.viewId != kViewId) return;
    // The local sender is recognised by its flag or by its actor number. Its own calls are dropped
    // except SendStartGame, which the host sends to all and must also receive to start its own
    // race.
    const bool fromHere = call.sender.isLocal || call.sender.actor == client->LocalActor();
    if ((fromHere && call.method != "SendStartGame")) return;
    using Handler = void (NetworkMagnager::*)(const engine::RoomRemoteCall&);
    static const std::pair<std::string_view, Handler> kCalls[] = {
        {"AskJoinRoom", &NetworkMagnager::AskJoinRoom},
        {"SendJoinRoom", &NetworkMagnager::SendJoinRoom},
        {"SendKickPlayer", &NetworkMagnager::SendKickPlayer},
        {"SendSyncServer", &NetworkMagnager::SendSyncServer},
        {"SendSyncClient", &NetworkMagnager::SendSyncClient},
        {"SendStartGame", &NetworkMagnager::SendStartGame},
        {"SendSyncAvatar", &NetworkMagnager::SendSyncAvatar},
        {"SendNullAvatar", &NetworkMagnager::SendNullAvatar},
    };
    // The first matching name runs its handler and ends the call; an unknown name matches no row
    // and has no effect.
    for (const auto& [name, handler] : kCalls)
        if (call.method == name) return (this->*handler)(call);
}

// Remote calls; each acts only when it comes from the role that sends it.

void NetworkMagnager::AskJoinRoom(const engine::RoomRemoteCall& call) {
    engine::RoomClient* client = RoomConnection::Client();
    const std::string* name = TextOf(call);
    // The list size of 1 means the host is present and the guest's place is free, so a repeated
    // request does not add a second entry. Requests after the handshake has begun are ignored as
    // well.
    if (!client->IsMasterClient() || call.sender.isMaster || !name || !AcceptableName(*name) ||
        Modules::listNamePlayer.size() != 1 || handshake_ != Handshake::none)
        return;
    Modules::listNamePlayer.push_back(*name);
    client->Call("SendJoinRoom", RoomCallTarget::others,
                 online_names::ExportDataArray(Modules::listNamePlayer), kViewId);
    TellRoomBox();
}

void NetworkMagnager::SendJoinRoom(const engine::RoomRemoteCall& call) {
    const std::string* data = TextOf(call);
    if (RoomConnection::Client()->IsMasterClient() || !call.sender.isMaster || !data) return;
    // Replaces the guest's whole list with the host's, so both devices hold the same order:
    // "Ann;Bob" becomes Ann at 0 and Bob at 1.
    Modules::listNamePlayer = online_names::ImportDataArray(*data);
    TellRoomBox();
}

void NetworkMagnager::SendKickPlayer(const engine::RoomRemoteCall& call) {
    const std::string* name = TextOf(call);
    // The guest leaves by itself, and only if the name sent is its own.
    if (!call.sender.isMaster || !name || *name != Modules::namePlayOnline) return;
    CancelRoom();
}

// Second step of the handshake, on the guest: read the host's stream, open its own, then answer.
// The writer comes before the answer because the host looks for its copy of that stream on
// receiving SendSyncClient.
void NetworkMagnager::SendSyncServer(const engine::RoomRemoteCall& call) {
    engine::RoomClient* client = RoomConnection::Client();
    if (client->IsMasterClient() || !call.sender.isMaster || handshake_ != Handshake::none) return;
    StartReader((tranSyncServer.name() + "(Clone)").c_str());
    syncWrite = CreateWriter(tranSyncClient);
    client->Call("SendSyncClient", RoomCallTarget::masterClient, {}, kViewId);
    handshake_ = Handshake::clientSent;
}

// Third step, on the host. It accepts the answer only after its own SendSyncServer, then starts
// both devices with one call to all.
void NetworkMagnager::SendSyncClient(const engine::RoomRemoteCall& call) {
    engine::RoomClient* client = RoomConnection::Client();
    if (!client->IsMasterClient() || call.sender.isMaster || handshake_ != Handshake::serverSent)
        return;
    StartReader((tranSyncClient.name() + "(Clone)").c_str());
    client->Call("SendStartGame", RoomCallTarget::all, {}, kViewId);
    handshake_ = Handshake::clientSent;
}

void NetworkMagnager::SendStartGame(const engine::RoomRemoteCall& call) {
    // Both devices stand at clientSent by now. Moving on to started makes a repeated call fail
    // this test, so a race cannot begin twice.
    if (!call.sender.isMaster || handshake_ != Handshake::clientSent) return;
    handshake_ = Handshake::started;
    // The outcome of this race may come before the page shows the panel.
    if (engine::SceneObject* panel = Modules::panelViewEnemy.Get())
        if (auto* view = panel->GetComponent<RunEffectViewEnemy>()) view->BeginRace();
    if (engine::Camera* camera = cameraRender.Get()) camera->gameObject().SetActive(true);
    Modules::startViewOnline = true;
    if (PageMainGame* page = PageMainGame::Current()) page->ClickPlayGame(false);
    dialog_box::Show(messageFindBox.Get(), false);
    // A race started from the lobby's room leaves its screens behind.
    dialog_box::Show(messageRoomBox.Get(), false);
    dialog_box::Show(messageNetworkBox.Get(), false);
}

// Either role may send this one, so there is no role check. The argument must be a byte array, and
// the size limit is given to the decoder.
void NetworkMagnager::SendSyncAvatar(const engine::RoomRemoteCall& call) {
    const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&call.argument);
    if (!bytes) return;
    engine::DecodedImage decoded = engine::ImageCodec::Decode(*bytes, kAvatarSide);
    if (decoded.image) {
        // The texture made in Start is refilled, and a fresh sprite is wrapped around it with its
        // pivot at the centre.
        receiveImage->Assign(decoded.image->width, decoded.image->height,
                             std::move(decoded.image->rgba));
        auto sprite = engine::Sprite::Whole(receiveImage);
        sprite->pivot = {0.5f, 0.5f};
        Modules::fbEnemyAvatar = sprite;
    } else {
        engine::log::Info("opponent's avatar refused: {}", decoded.error);
        // A picture that cannot be decoded clears the previous one, so the box does not go on
        // showing an older avatar.
        Modules::fbEnemyAvatar = nullptr;
    }
    TellFindBox("UpdateAvatarEnemy");
}

void NetworkMagnager::SendNullAvatar(const engine::RoomRemoteCall&) {
    TellFindBox("UpdateAvatarEnemy");
}

// Pieces.

engine::SceneObject* NetworkMagnager::CreateWriter(const Template& stream) {
    engine::RoomClient* client = RoomConnection::Client();
    if (!stream.valid() || !client) return nullptr;
    const int objectId = client->CreateNetworkObject(stream.name());
    engine::SceneObject* object = stream.Instantiate(glm::vec3(0), glm::vec3(0));
    if (auto* view = object->GetComponent<SendViewEnemyNew>()) {
        view->networkOwner = client->LocalActor();
        view->networkObjectId = objectId;
        view->myImage = imageShowLive;
        // A template that brings its own render target keeps it; otherwise the live camera's
        // target texture is sent.
        if (!view->myRender && cameraRender) view->myRender = cameraRender->targetTexture;
        view->isWriting = true;
        // Called last, after the ids, the image, the render target and the writing flag are set.
        view->CallStart();
    }
    return object;
}

// Finds the replica by its scene name, the template's name followed by "(Clone)". If it is absent
// the handshake still goes on and the race runs without the live picture.
void NetworkMagnager::StartReader(const char* replicaName) {
    engine::SceneObject* replica = engine::World::Find(replicaName);
    auto* view = replica ? replica->GetComponent<SendViewEnemyNew>() : nullptr;
    if (!view) {
        engine::log::Info("no {} here: the opponent's live picture stays empty", replicaName);
        return;
    }
    syncRead = replica;
    view->myImage = imageShowLive;
    view->isWriting = false;
    view->CallStart();
}

void NetworkMagnager::ShowOutcome(bool gameWin) {
    engine::SceneObject* panel = Modules::panelViewEnemy.Get();
    if (auto* view = panel ? panel->GetComponent<RunEffectViewEnemy>() : nullptr)
        view->StartView(gameWin);
}

void NetworkMagnager::TellFindBox(std::string_view method) {
    if (messageFindBox) messageFindBox->SendMessage(method);
}

void NetworkMagnager::TellRoomBox() {
    // A hidden room screen is not told about changes.
    if (messageRoomBox && messageRoomBox->activeInHierarchy())
        messageRoomBox->SendMessage("UpdateStatus");
}

void NetworkMagnager::DestroyStreams() {
    for (ObjectRef* stream : {&syncWrite, &syncRead})
        if (engine::SceneObject* object = stream->Get()) engine::World::Destroy(object);
    // replicas_ also covers copies that StartReader never picked up, for example when the opponent
    // left between the creation notice and the handshake step.
    for (const ObjectRef& replica : replicas_)
        if (engine::SceneObject* object = replica.Get()) engine::World::Destroy(object);
    syncWrite = nullptr;
    syncRead = nullptr;
    replicas_.clear();
}

bool NetworkMagnager::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    // The comma expression runs the operation and then yields true, meaning the name was handled.
    // Other names go to the base class.
    if (method == "SyncAvatar") return SyncAvatar(), true;
    if (method == "StartGame") return StartGame(), true;
    if (method == "KickPlayer") return KickPlayer(), true;
    if (method == "CancelRoom") return CancelRoom(), true;
    if (method == "ResetRoom") return ResetRoom(), true;
    if (method == "DisconectNetwork") return DisconectNetwork(), true;
    return Component::CallMethod(method, arg);
}

}  // namespace velmora::game
