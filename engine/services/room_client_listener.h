#pragma once
// What the room client tells the game. Every callback runs on the main
// thread between frames, in the order the service produced the events.
#include <string>

#include "engine/services/room_types.h"

namespace velmora::engine {

class RoomClientListener {
  public:
    virtual ~RoomClientListener() = default;

    virtual void OnConnected() {}
    // Connect did not succeed: no region answered, or the service refused
    // this client (another game version, too many connections...).
    virtual void OnConnectFailed(const std::string& /*reason*/) {}
    // A room this client asked for was created; OnJoinedRoom follows.
    virtual void OnCreatedRoom() {}
    virtual void OnJoinedRoom() {}
    virtual void OnJoinFailed(RoomJoinKind /*kind*/, const std::string& /*reason*/) {}
    virtual void OnOtherJoined(const RoomPlayer& /*player*/) {}
    // Another player left the room or dropped; when it was the master, the
    // hand-over has happened already (IsMasterClient tells who took over).
    virtual void OnOtherLeft(const RoomPlayer& /*player*/) {}
    virtual void OnMasterChanged(const RoomPlayer& /*master*/) {}
    // This client left its room (it asked to).
    virtual void OnLeftRoom() {}
    // An established connection ended without Disconnect() being called.
    virtual void OnConnectionLost(const std::string& /*reason*/) {}
    virtual void OnRemoteCall(const RoomRemoteCall& /*call*/) {}
    virtual void OnNetworkCreate(const RoomNetworkObject& /*object*/) {}
};

}  // namespace velmora::engine
