// A page that drives the engine's room client in the browser, for the web
// smoke test: it connects to the room relay at 127.0.0.1:PORT, creates or
// joins the room ROOM and reports each event to the console as one line,
// "velmora-room EVENT DETAILS".
//
//   Module.arguments = [PORT, ROOM, PLAYER]
#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "engine/core/main_thread_queue.h"
#include "engine/services/room_client_listener.h"
#include "engine/services/web_socket_room_client.h"

namespace {

using velmora::engine::RoomClientListener;
using velmora::engine::RoomJoinKind;
using velmora::engine::RoomPlayer;
using velmora::engine::WebSocketRoomClient;

void Report(const std::string& line) { std::cout << "velmora-room " << line << std::endl; }

class Check : public RoomClientListener {
  public:
    Check(WebSocketRoomClient& client, std::string room)
        : client_(client), room_(std::move(room)) {}
    void OnConnected() override {
        Report("connected " + client_.CurrentRegion());
        // The first player creates the room, the others join it by name.
        if (!client_.JoinRoom(room_)) Report("failed join-request");
    }
    void OnConnectFailed(const std::string& reason) override { Report("failed " + reason); }
    void OnJoinFailed(RoomJoinKind, const std::string& reason) override {
        if (!created_) {
            created_ = true;
            if (client_.CreateRoom(room_, 2)) return;
        }
        Report("failed " + reason);
    }
    void OnJoinedRoom() override {
        Report("joined " + client_.RoomName() + " players " +
               std::to_string(client_.PlayerCount()));
    }
    void OnOtherJoined(const RoomPlayer& player) override { Report("other-joined " + player.name); }
    void OnConnectionLost(const std::string& reason) override { Report("lost " + reason); }

  private:
    WebSocketRoomClient& client_;
    std::string room_;
    bool created_ = false;
};

void Frame() { velmora::engine::MainThreadQueue::Drain(); }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        Report("failed usage: PORT ROOM PLAYER");
        return 2;
    }
    velmora::engine::RoomClientSettings settings;
    settings.regions = {
        {"local", "127.0.0.1", static_cast<std::uint16_t>(std::atoi(argv[1])), "/rooms", -1}};
    static WebSocketRoomClient client(settings);
    static Check check(client, argv[2]);
    client.SetListener(&check);
    client.SetPlayerName(argv[3]);
    // The relay serves one game version; the check speaks as that game.
    if (!client.Connect("v1.0")) Report("failed connect-request");
    emscripten_set_main_loop(&Frame, 0, 1);
    return 0;
}
