#pragma once
// The game's side of the room protocol: room membership and the name list,
// every remote call the two players exchange, the start-of-race handshake
// that wires up the two live-picture streams, the avatar exchange, and what
// happens when a player leaves, drops or the connection is lost.
//
// Every remote call is checked before it acts: it must address the
// manager's view (1), come from the other player of the room, and come from
// the role that sends it (the master client sends the join list, the kick,
// the handshake's first and last steps; the guest the join request and the
// second step), in the order the handshake takes. Anything else is ignored.
// Networked creation is answered with a copy of the template of that name
// ("<name>(Clone)"), once per template and race; an avatar is decoded only
// up to kAvatarSide on either side.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/services/room_client_listener.h"
#include "engine/ui/image.h"
#include "game/state/modules_types.h"

namespace velmora::game {

class NetworkMagnager : public engine::Component, public engine::RoomClientListener {
  public:
    static constexpr int kViewId = 1;
    static constexpr int kAvatarSide = 128;
    static constexpr int kMaxPlayers = 2;

    ObjectRef messageFindBox;
    // The lobby and the room screen hear of refused requests and of the
    // room's members changing (bound in the scene).
    ObjectRef messageNetworkBox, messageRoomBox;
    Template tranSyncServer, tranSyncClient;
    engine::Ref<engine::Image> imageShowLive;
    engine::Ref<engine::Camera> cameraRender;
    ObjectRef syncWrite, syncRead;
    engine::TexturePtr receiveImage;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

    void SyncAvatar();
    void StartGame();
    void KickPlayer();
    void CancelRoom();
    void ResetRoom();
    void DisconectNetwork();

    // RoomClientListener.
    void OnCreatedRoom() override;
    void OnJoinedRoom() override;
    void OnJoinFailed(engine::RoomJoinKind kind, const std::string& reason) override;
    void OnOtherJoined(const engine::RoomPlayer& player) override;
    void OnOtherLeft(const engine::RoomPlayer& player) override;
    void OnLeftRoom() override;
    void OnConnectionLost(const std::string& reason) override;
    void OnRemoteCall(const engine::RoomRemoteCall& call) override;
    void OnNetworkCreate(const engine::RoomNetworkObject& object) override;

    // Hooks this manager to the current room client (done on start; again
    // whenever the client was replaced).
    void Listen();

  private:
    enum class Handshake { none, serverSent, clientSent, started };

    void AskJoinRoom(const engine::RoomRemoteCall& call);
    void SendJoinRoom(const engine::RoomRemoteCall& call);
    void SendKickPlayer(const engine::RoomRemoteCall& call);
    void SendSyncServer(const engine::RoomRemoteCall& call);
    void SendSyncClient(const engine::RoomRemoteCall& call);
    void SendStartGame(const engine::RoomRemoteCall& call);
    void SendSyncAvatar(const engine::RoomRemoteCall& call);
    void SendNullAvatar(const engine::RoomRemoteCall& call);

    engine::SceneObject* CreateWriter(const Template& stream);
    void StartReader(const char* replicaName);
    void ShowOutcome(bool gameWin);
    void TellFindBox(std::string_view method);
    void TellRoomBox();
    void DestroyStreams();

    Handshake handshake_ = Handshake::none;
    bool avatarSeen_ = false;
    std::vector<ObjectRef> replicas_;
    std::vector<std::string> replicated_;  // template names copied this race
};

}  // namespace velmora::game
