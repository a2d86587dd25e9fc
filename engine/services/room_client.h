#pragma once
// The multiplayer room service as the game sees it: connect, rooms of a few
// players in one lobby, a master client, remote calls by method name,
// networked creation and per-object streams. Providers deliver every event
// and received value on the main thread between frames; every method here is
// called on the main thread. State queries reflect the events delivered so far.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/room_client_listener.h"
#include "engine/services/room_types.h"

namespace velmora::engine {

class RoomClient {
  public:
    // Returns the next value of a stream, or nothing when there is no update.
    using StreamWriter = std::function<std::optional<std::vector<std::uint8_t>>()>;
    using StreamReader = std::function<void(const std::vector<std::uint8_t>&)>;

    virtual ~RoomClient() = default;

    virtual void SetListener(RoomClientListener* listener) = 0;
    virtual void SetPlayerName(const std::string& name) = 0;

    // Connects with the game's version string; the best region is taken from
    // its cached entry, or measured afresh when that entry is absent.
    // False when already connecting or connected.
    virtual bool Connect(const std::string& gameVersion) = 0;
    virtual void Disconnect() = 0;
    virtual bool IsConnected() const = 0;
    virtual bool InLobby() const = 0;  // connected and in no room
    virtual std::vector<RoomRegion> Regions() const = 0;
    virtual std::string CurrentRegion() const = 0;
    virtual int RoundTripMs() const = 0;  // -1 before the first measurement

    // Room requests return whether the request was sent; the outcome comes
    // as OnCreatedRoom/OnJoinedRoom or OnJoinFailed.
    virtual bool CreateRoom(const std::string& name,
                            int maxPlayers) = 0;  // empty name: the service names it
    virtual bool JoinRoom(const std::string& name) = 0;
    virtual bool JoinRandomRoom() = 0;
    virtual bool LeaveRoom() = 0;
    // Open rooms of the lobby, refreshed every few seconds while in it.
    virtual std::vector<RoomListing> RoomList() const = 0;

    virtual bool InRoom() const = 0;
    virtual std::string RoomName() const = 0;
    virtual int PlayerCount() const = 0;
    virtual int MaxPlayers() const = 0;
    virtual std::vector<RoomPlayer> Players() const = 0;  // joining order
    virtual bool IsMasterClient() const = 0;
    virtual int LocalActor() const = 0;
    // Master client only: a closed room is no longer listed or joinable.
    virtual void SetRoomOpen(bool open) = 0;

    // Reliable, ordered with every other call and creation of this client.
    virtual bool Call(const std::string& method, RoomCallTarget target,
                      RoomCallArgument argument = {}, int viewId = 1) = 0;
    // Announces a networked creation to the others; returns the object's id
    // (0 when not in a room). Delivered before any later call of this client.
    virtual int CreateNetworkObject(const std::string& templateName) = 0;
    // Polled at the send rate while in the room.
    virtual void SetStreamWriter(int objectId, StreamWriter writer) = 0;
    // Receives the values of another player's object, in order.
    virtual void SetStreamReader(int ownerActor, int objectId, StreamReader reader) = 0;
};

}  // namespace velmora::engine
