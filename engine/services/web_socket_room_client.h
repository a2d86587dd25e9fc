/*
 * Declares a client whose getters answer from local copies of the connection and room state, apart
 * from the round trip time, which comes from the network object. Requests return at once and their
 * results arrive later through the listener. Private handlers, run on the main thread, keep those
 * copies current, so the getters need no locks but belong on that thread too.
 */
#pragma once
// The room client provider: speaks the room protocol over WebSocket to our
// room server on a network thread of its own, and hands every event, remote
// call and stream value to the main thread through MainThreadQueue.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/room_client.h"
#include "engine/services/room_client_settings.h"

namespace velmora::protocol::rooms {
// Declarations are enough because the handlers take references; users of this header are spared
// the codec.
struct Welcome;
struct Pong;
struct RoomList;
struct Joined;
struct JoinFailed;
struct PlayerJoined;
struct PlayerLeft;
struct Left;
struct CallDelivery;
struct ObjectCreated;
struct StreamDelivery;
}  // namespace velmora::protocol::rooms

namespace velmora::engine {

// Incomplete here, so the destructor has to be defined where the full type is known.
class RoomNetwork;

class WebSocketRoomClient final : public RoomClient {
  public:
    explicit WebSocketRoomClient(RoomClientSettings settings = {});
    ~WebSocketRoomClient() override;

    void SetListener(RoomClientListener* listener) override { listener_ = listener; }
    void SetPlayerName(const std::string& name) override { playerName_ = name; }

    bool Connect(const std::string& gameVersion) override;
    void Disconnect() override;
    bool IsConnected() const override { return link_ == Link::online; }
    // Also true while a room request is waiting for its answer.
    bool InLobby() const override { return IsConnected() && !InRoom(); }
    std::vector<RoomRegion> Regions() const override;
    std::string CurrentRegion() const override { return currentRegion_; }
    int RoundTripMs() const override;

    bool CreateRoom(const std::string& name, int maxPlayers) override;
    bool JoinRoom(const std::string& name) override;
    bool JoinRandomRoom() override;
    bool LeaveRoom() override;
    std::vector<RoomListing> RoomList() const override { return roomList_; }

    // Stays true after LeaveRoom until the server confirms.
    bool InRoom() const override { return inRoom_; }
    std::string RoomName() const override { return roomName_; }
    int PlayerCount() const override { return static_cast<int>(players_.size()); }
    int MaxPlayers() const override { return maxPlayers_; }
    std::vector<RoomPlayer> Players() const override;
    // The room test is needed: when offline both numbers are 0 and would compare equal.
    bool IsMasterClient() const override { return inRoom_ && master_ == actor_; }
    int LocalActor() const override { return actor_; }
    void SetRoomOpen(bool open) override;

    bool Call(const std::string& method, RoomCallTarget target, RoomCallArgument argument = {},
              int viewId = 1) override;
    int CreateNetworkObject(const std::string& templateName) override;
    void SetStreamWriter(int objectId, StreamWriter writer) override;
    void SetStreamReader(int ownerActor, int objectId, StreamReader reader) override;

  private:
    // Connect moves from offline to connecting and a Welcome to online; Disconnect or a closed
    // connection leads back to offline.
    enum class Link { offline, connecting, online };
    // Holds no master or local flag: PlayerOf derives them, so a new master needs no change to the
    // list.
    struct Member {
        int actor = 0;
        std::string name;
    };

    void PostToMain(std::function<void()> work);
    void OnRegions(int session, std::vector<RoomRegion> regions, const std::string& chosen);
    void OnClosed(int session, const std::string& reason, bool wasWelcomed);
    void Deliver(const protocol::rooms::Welcome& welcome);
    void Deliver(const protocol::rooms::Pong& pong);
    void Deliver(const protocol::rooms::RoomList& list);
    void Deliver(const protocol::rooms::Joined& joined);
    void Deliver(const protocol::rooms::JoinFailed& failed);
    void Deliver(const protocol::rooms::PlayerJoined& joined);
    void Deliver(const protocol::rooms::PlayerLeft& left);
    void Deliver(const protocol::rooms::Left& left);
    void Deliver(const protocol::rooms::CallDelivery& call);
    void Deliver(const protocol::rooms::ObjectCreated& created);
    void Deliver(const protocol::rooms::StreamDelivery& stream);
    void PollStreams(int session);
    void ResetRoom();
    bool SendRoomRequest(std::string message);
    RoomPlayer PlayerOf(int actor) const;

    RoomClientSettings settings_;
    // Not owned; it has to outlive its use here or be replaced through SetListener.
    RoomClientListener* listener_ = nullptr;
    // Read when Connect is called, so a change while connected counts from the next connection.
    std::string playerName_ = "Player";
    // Main-thread state: changes only as events are delivered.
    Link link_ = Link::offline;
    // 0 when there is no session; events carrying another number are ignored.
    int session_ = 0;
    int actor_ = 0;
    std::vector<RoomRegion> regions_;
    std::string currentRegion_;
    std::vector<RoomListing> roomList_;
    // Set while a create or join request is unanswered.
    bool requestPending_ = false;
    bool inRoom_ = false;
    // Set from LeaveRoom until the room state is reset.
    bool leaving_ = false;
    std::string roomName_;
    int maxPlayers_ = 0;
    int master_ = 0;
    std::vector<Member> players_;
    // The next id to give out; valid own ids lie below it.
    int nextObjectId_ = 1;
    std::map<int, StreamWriter> writers_;
    // Keyed by owner actor, then object id, as ids repeat between owners.
    std::map<std::pair<int, int>, StreamReader> readers_;
    // Work posted to the main thread checks this is still alive.
    std::shared_ptr<WebSocketRoomClient*> alive_;
    // Declared after settings_ and alive_, which its construction and callbacks use.
    std::unique_ptr<RoomNetwork> network_;
};

}  // namespace velmora::engine
