#pragma once
// One game's race objects (the manager, its two stream templates, the
// opponent-view panel, the live picture slot and the random-match box) in a
// clean world with a save store, talking through a real room client to a
// real relay on 127.0.0.1. The other player is a bare room client the test
// drives by hand, so every message the game sends and every one it must
// refuse can be played exactly.
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/main_thread_queue.h"
#include "engine/core/object_template.h"
#include "engine/render/image_codec.h"
#include "engine/services/web_socket_room_client.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/multiplayer/message_find_opponent.h"
#include "game/multiplayer/network_magnager.h"
#include "game/multiplayer/room_connection.h"
#include "game/multiplayer/run_effect_view_enemy.h"
#include "game/multiplayer/send_view_enemy_new.h"
#include "tests/game/state/state_fixture.h"
#include "tests/rooms/relay_harness.h"

namespace velmora::game::testing {

using namespace std::chrono_literals;

// What the other player's client hears, in order.
struct PeerLog : engine::RoomClientListener {
    std::vector<std::string> events;
    std::vector<engine::RoomRemoteCall> calls;
    std::vector<engine::RoomNetworkObject> created;
    void OnJoinedRoom() override { events.push_back("joined"); }
    void OnOtherJoined(const engine::RoomPlayer& p) override {
        events.push_back("joined " + p.name);
    }
    void OnOtherLeft(const engine::RoomPlayer& p) override { events.push_back("left " + p.name); }
    void OnLeftRoom() override { events.push_back("left"); }
    void OnRemoteCall(const engine::RoomRemoteCall& call) override {
        events.push_back("call " + call.method);
        calls.push_back(call);
    }
    void OnNetworkCreate(const engine::RoomNetworkObject& object) override {
        events.push_back("create " + object.templateName);
        created.push_back(object);
    }
    bool Saw(const std::string& event) const {
        return std::find(events.begin(), events.end(), event) != events.end();
    }
    const engine::RoomRemoteCall* Call(const std::string& method) const {
        for (const auto& call : calls)
            if (call.method == method) return &call;
        return nullptr;
    }
};

inline engine::RoomClientSettings LocalSettings(std::uint16_t port) {
    engine::RoomClientSettings settings;
    settings.regions = {{"local", "127.0.0.1", port, "/rooms", -1}};
    settings.pingInterval = 100ms;
    settings.roomListInterval = 100ms;
    return settings;
}

struct Peer {
    Peer(std::uint16_t port, const std::string& name)
        : client(std::make_unique<engine::WebSocketRoomClient>(LocalSettings(port))) {
        client->SetListener(&log);
        client->SetPlayerName(name);
    }
    PeerLog log;
    std::unique_ptr<engine::WebSocketRoomClient> client;
};

// A solid-colour JPEG of that size.
inline std::vector<std::uint8_t> Jpeg(int width, int height,
                                      glm::u8vec4 color = {200, 40, 40, 255}) {
    engine::PixelImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.Set(x, y, color);
    return engine::ImageCodec::EncodeJpeg(image);
}

class RaceFixture : public StateFixture {
  protected:
    void SetUp() override {
        StateFixture::SetUp();
        engine::MainThreadQueue::Clear();
        relay_ = std::make_unique<tests::RelayHarness>();
        game_ = std::make_unique<engine::WebSocketRoomClient>(LocalSettings(relay_->Port()));
        RoomConnection::Install(game_.get());
        Modules::namePlayOnline = "Ann";
        game_->SetPlayerName("Ann");

        findBox_ = engine::World::CreateObject("FindOpponentsBox");
        findBox_->AddComponent<MessageFindOpponent>();
        liveSlot_ = engine::World::CreateObject("ImageShowLive")->AddComponent<engine::Image>();
        engine::SceneObject* panel = engine::World::CreateObject("PanelViewEnemy");
        view_ = panel->AddComponent<RunEffectViewEnemy>();
        view_->textMessage =
            engine::World::CreateObject("TextMessage", panel)->AddComponent<engine::Label>();
        Modules::panelViewEnemy = panel;

        engine::SceneObject* holder = engine::World::CreateObject("NetworkManager");
        manager_ = holder->AddComponent<NetworkMagnager>();
        manager_->messageFindBox = findBox_;
        manager_->imageShowLive = liveSlot_;
        manager_->tranSyncServer = StreamTemplate("PreSyncServer");
        manager_->tranSyncClient = StreamTemplate("PreSyncClient");
        RunFrames(1);
    }

    void TearDown() override {
        peer_.reset();
        game_->SetListener(nullptr);
        RoomConnection::Install(nullptr);
        game_.reset();
        relay_.reset();
        engine::MainThreadQueue::Clear();
        StateFixture::TearDown();
    }

    static Template StreamTemplate(const std::string& name) {
        return Template(name,
                        [](engine::SceneObject& root) { root.AddComponent<SendViewEnemyNew>(); });
    }

    // Runs game frames (which deliver both clients' events) until done. The
    // messages take milliseconds on loopback, but a frame that saves waits on
    // the disk, which a busy machine can hold for seconds: the bound only
    // ends a wait for a message that never comes.
    bool FramesUntil(const std::function<bool()>& done,
                     std::chrono::milliseconds timeout = 30'000ms) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            RunFrames(1);
            if (done()) return true;
            std::this_thread::sleep_for(2ms);
        }
        return false;
    }
    void Frames(std::chrono::milliseconds span) {
        FramesUntil([] { return false; }, span);
    }

    void ConnectBoth(const std::string& peerName = "Bob") {
        peer_ = std::make_unique<Peer>(relay_->Port(), peerName);
        ASSERT_TRUE(game_->Connect("v1.0"));
        ASSERT_TRUE(peer_->client->Connect("v1.0"));
        ASSERT_TRUE(
            FramesUntil([&] { return game_->IsConnected() && peer_->client->IsConnected(); }));
    }

    // The game hosts "Race" and the peer joins it and asks to be listed.
    void GameHosts() {
        ConnectBoth();
        ASSERT_TRUE(game_->CreateRoom("Race", 2));
        ASSERT_TRUE(FramesUntil([&] { return game_->InRoom(); }));
        ASSERT_TRUE(peer_->client->JoinRoom("Race"));
        ASSERT_TRUE(
            FramesUntil([&] { return peer_->client->InRoom() && game_->PlayerCount() == 2; }));
        ASSERT_TRUE(peer_->client->Call("AskJoinRoom", engine::RoomCallTarget::masterClient,
                                        std::string("Bob")));
        ASSERT_TRUE(FramesUntil([&] { return peer_->log.Call("SendJoinRoom") != nullptr; }));
    }

    // The peer hosts "Race"; the game joins it and is listed.
    void GameJoins() {
        ConnectBoth();
        ASSERT_TRUE(peer_->client->CreateRoom("Race", 2));
        ASSERT_TRUE(FramesUntil([&] { return peer_->client->InRoom(); }));
        ASSERT_TRUE(game_->JoinRoom("Race"));
        ASSERT_TRUE(FramesUntil([&] { return peer_->log.Call("AskJoinRoom") != nullptr; }));
        ASSERT_TRUE(peer_->client->Call("SendJoinRoom", engine::RoomCallTarget::others,
                                        std::string("Bob;Ann")));
        ASSERT_TRUE(FramesUntil([&] { return Modules::listNamePlayer.size() == 2; }));
    }

    // The host's side of the handshake, played by the peer, until the race starts here.
    void PeerStartsRace() {
        const int object = peer_->client->CreateNetworkObject("PreSyncServer");
        ASSERT_GT(object, 0);
        peerObject_ = object;
        ASSERT_TRUE(peer_->client->Call("SendSyncServer", engine::RoomCallTarget::others));
        ASSERT_TRUE(FramesUntil([&] { return peer_->log.Call("SendSyncClient") != nullptr; }));
        ASSERT_TRUE(peer_->client->Call("SendStartGame", engine::RoomCallTarget::all));
        ASSERT_TRUE(FramesUntil([&] { return Modules::startViewOnline; }));
    }

    std::unique_ptr<tests::RelayHarness> relay_;
    std::unique_ptr<engine::WebSocketRoomClient> game_;
    std::unique_ptr<Peer> peer_;
    NetworkMagnager* manager_ = nullptr;
    RunEffectViewEnemy* view_ = nullptr;
    engine::Image* liveSlot_ = nullptr;
    engine::SceneObject* findBox_ = nullptr;
    int peerObject_ = 0;
};

}  // namespace velmora::game::testing
