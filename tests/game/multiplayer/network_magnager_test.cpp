// The room protocol's game side against a real relay on 127.0.0.1: the game
// runs its manager on a real room client; the other player is a bare client
// the test drives message by message.
#include "tests/game/multiplayer/race_fixture.h"

namespace velmora::game::testing {
namespace {

using engine::RoomCallTarget;

class NetworkMagnagerTest : public RaceFixture {};

TEST_F(NetworkMagnagerTest, hostListsTheGuestAndRunsTheHandshakeInOrder) {
    GameHosts();
    EXPECT_EQ(Modules::listNamePlayer, (StringList{"Ann", "Bob"}));
    EXPECT_EQ(std::get<std::string>(peer_->log.Call("SendJoinRoom")->argument), "Ann;Bob");

    manager_->StartGame();
    // The stream object is announced before the call that makes the guest look for it.
    ASSERT_TRUE(FramesUntil([&] { return peer_->log.Saw("call SendSyncServer"); }));
    const auto created =
        std::find(peer_->log.events.begin(), peer_->log.events.end(), "create PreSyncServer");
    const auto called =
        std::find(peer_->log.events.begin(), peer_->log.events.end(), "call SendSyncServer");
    ASSERT_NE(created, peer_->log.events.end());
    EXPECT_LT(created, called);
    ASSERT_TRUE(manager_->syncWrite);
    EXPECT_EQ(manager_->syncWrite->name(), "PreSyncServer(Clone)");
    EXPECT_FALSE(Modules::startViewOnline);

    // The guest's half: its own stream object, then step 2.
    const int guestObject = peer_->client->CreateNetworkObject("PreSyncClient");
    ASSERT_TRUE(peer_->client->Call("SendSyncClient", RoomCallTarget::masterClient));
    ASSERT_TRUE(FramesUntil([&] { return peer_->log.Saw("call SendStartGame"); }));
    ASSERT_TRUE(FramesUntil([&] { return Modules::startViewOnline; }));
    ASSERT_TRUE(manager_->syncRead);
    EXPECT_EQ(manager_->syncRead->name(), "PreSyncClient(Clone)");
    EXPECT_FALSE(findBox_->activeSelf());

    // Pictures flow both ways: the guest's appears in the live slot, the
    // host's reach the guest as 60 × 80 JPEGs.
    std::vector<std::uint8_t> picture = Jpeg(60, 80);
    peer_->client->SetStreamWriter(guestObject, [&] { return std::optional(picture); });
    std::vector<std::vector<std::uint8_t>> received;
    const auto& host = peer_->log.created.front();
    peer_->client->SetStreamReader(
        host.ownerActor, host.objectId,
        [&](const std::vector<std::uint8_t>& v) { received.push_back(v); });
    auto* reader = manager_->syncRead->GetComponent<SendViewEnemyNew>();
    ASSERT_TRUE(FramesUntil([&] { return reader->picturesShown() > 0 && !received.empty(); }));
    ASSERT_TRUE(liveSlot_->sprite);
    EXPECT_EQ(liveSlot_->sprite->texture, reader->receiveImage);
    const engine::DecodedImage decoded = engine::ImageCodec::Decode(received.front());
    ASSERT_TRUE(decoded.image) << decoded.error;
    EXPECT_EQ(decoded.image->width, 60);
    EXPECT_EQ(decoded.image->height, 80);

    // A value that is not a 60 × 80 picture leaves the last good one shown.
    for (auto bad : {Jpeg(120, 160, {0, 0, 255, 255}), std::vector<std::uint8_t>(500, 7)}) {
        picture = bad;
        Frames(200ms);  // the good ones on their way are in
        const std::vector<std::uint8_t> shown = reader->receiveImage->pixels();
        const int before = reader->picturesShown();
        Frames(300ms);
        EXPECT_EQ(reader->picturesShown(), before);
        EXPECT_EQ(reader->receiveImage->pixels(), shown);
    }
}

TEST_F(NetworkMagnagerTest, guestAsksToJoinAndAnswersTheHandshake) {
    GameJoins();
    EXPECT_EQ(std::get<std::string>(peer_->log.Call("AskJoinRoom")->argument), "Ann");
    EXPECT_EQ(Modules::listNamePlayer, (StringList{"Bob", "Ann"}));
    manager_->StartGame();  // a guest cannot start
    Frames(200ms);
    EXPECT_FALSE(peer_->log.Saw("create PreSyncServer"));
    EXPECT_FALSE(peer_->log.Saw("call SendSyncServer"));

    PeerStartsRace();
    const auto created =
        std::find(peer_->log.events.begin(), peer_->log.events.end(), "create PreSyncClient");
    const auto called =
        std::find(peer_->log.events.begin(), peer_->log.events.end(), "call SendSyncClient");
    ASSERT_NE(created, peer_->log.events.end());
    EXPECT_LT(created, called);
    ASSERT_TRUE(manager_->syncRead);
    EXPECT_EQ(manager_->syncRead->name(), "PreSyncServer(Clone)");
    EXPECT_EQ(manager_->syncWrite->name(), "PreSyncClient(Clone)");
}

// Calls from the wrong role, to another view or out of turn change nothing.
TEST_F(NetworkMagnagerTest, forgedAndMisdirectedCallsAreIgnored) {
    GameHosts();
    struct Forged {
        const char* method;
        engine::RoomCallArgument argument;
        int viewId;
    };
    const Forged forged[] = {
        {"SendKickPlayer", std::string("Ann"), 1},    // only the master kicks
        {"SendStartGame", {}, 1},                     // only the master starts
        {"SendJoinRoom", std::string("Eve;Mal"), 1},  // only the master lists
        {"AskJoinRoom", std::string("Eve"), 1},       // the guest is listed already
        {"SendSyncClient", {}, 1},                    // before step 1
        {"AskJoinRoom", std::string("Eve"), 2},       // another view
        {"SendSyncAvatar", std::string("text"), 1},   // not a picture
    };
    for (const Forged& call : forged)
        ASSERT_TRUE(
            peer_->client->Call(call.method, RoomCallTarget::others, call.argument, call.viewId));
    Frames(400ms);
    EXPECT_TRUE(game_->InRoom());
    EXPECT_EQ(Modules::listNamePlayer, (StringList{"Ann", "Bob"}));
    EXPECT_FALSE(Modules::startViewOnline);
    EXPECT_FALSE(peer_->log.Saw("call SendStartGame"));
    EXPECT_FALSE(Modules::fbEnemyAvatar);
    // A replica the host would never make of the guest is not made either.
    peer_->client->CreateNetworkObject("PreSyncServer");
    Frames(200ms);
    EXPECT_EQ(engine::World::Find("PreSyncServer(Clone)"), nullptr);
}

TEST_F(NetworkMagnagerTest, guestLeavesOnlyWhenTheMasterKicksItsOwnName) {
    GameJoins();
    ASSERT_TRUE(peer_->client->Call("SendKickPlayer", RoomCallTarget::others, std::string("Eve")));
    Frames(300ms);
    EXPECT_TRUE(game_->InRoom());
    ASSERT_TRUE(peer_->client->Call("SendKickPlayer", RoomCallTarget::others, std::string("Ann")));
    ASSERT_TRUE(FramesUntil([&] { return !game_->InRoom(); }));
    EXPECT_TRUE(FramesUntil([&] { return peer_->log.Saw("left Ann"); }));
    EXPECT_TRUE(Modules::listNamePlayer.empty());
}

TEST_F(NetworkMagnagerTest, hostKickSendsTheGuestsName) {
    GameHosts();
    manager_->KickPlayer();
    ASSERT_TRUE(FramesUntil([&] { return peer_->log.Call("SendKickPlayer") != nullptr; }));
    EXPECT_EQ(std::get<std::string>(peer_->log.Call("SendKickPlayer")->argument), "Bob");
}

TEST_F(NetworkMagnagerTest, avatarsAreExchangedAndOversizePicturesRefused) {
    GameHosts();
    // No own avatar: the other side is told so.
    manager_->SyncAvatar();
    ASSERT_TRUE(FramesUntil([&] { return peer_->log.Saw("call SendNullAvatar"); }));
    // With one, a picture no larger than 128 × 128 travels, whatever its own size.
    Modules::fbMyAvatar = engine::Sprite::Whole(std::make_shared<engine::Texture>(300, 200));
    manager_->SyncAvatar();
    ASSERT_TRUE(FramesUntil([&] { return peer_->log.Saw("call SendSyncAvatar"); }));
    const auto& mine =
        std::get<std::vector<std::uint8_t>>(peer_->log.Call("SendSyncAvatar")->argument);
    const engine::DecodedImage sent = engine::ImageCodec::Decode(mine);
    ASSERT_TRUE(sent.image);
    EXPECT_EQ(sent.image->width, 128);
    EXPECT_EQ(sent.image->height, 85);

    ASSERT_TRUE(peer_->client->Call("SendSyncAvatar", RoomCallTarget::others, Jpeg(64, 64)));
    ASSERT_TRUE(FramesUntil([&] { return Modules::fbEnemyAvatar != nullptr; }));
    EXPECT_EQ(Modules::fbEnemyAvatar->rect.z, 64);
    ASSERT_TRUE(peer_->client->Call("SendSyncAvatar", RoomCallTarget::others, Jpeg(129, 16)));
    ASSERT_TRUE(FramesUntil([&] { return Modules::fbEnemyAvatar == nullptr; }));
    EXPECT_EQ(manager_->receiveImage->width(), 64);  // never taken on
}

TEST_F(NetworkMagnagerTest, hostLeavingBeforeTheStartEmptiesTheRoom) {
    GameJoins();
    findBox_->SetActive(true);
    ASSERT_TRUE(peer_->client->LeaveRoom());
    ASSERT_TRUE(FramesUntil([&] { return !game_->InRoom(); }));
    EXPECT_TRUE(Modules::listNamePlayer.empty());
    EXPECT_FALSE(findBox_->activeSelf());
    EXPECT_EQ(Modules::winNow + Modules::loseNow + Modules::failNow, 0);
}

TEST_F(NetworkMagnagerTest, opponentDroppingMidRaceGivesTheWin) {
    GameJoins();
    PeerStartsRace();
    Modules::panelViewEnemy->SetActive(true);
    peer_.reset();  // the connection just ends
    ASSERT_TRUE(FramesUntil([&] { return view_->statusRun; }));
    EXPECT_TRUE(view_->mesWin);
    EXPECT_EQ(Modules::winNow, 1);
    EXPECT_EQ(Modules::loseNow, 0);
    EXPECT_EQ(Modules::totalWin, 1);
    EXPECT_EQ(SaveLoadData::LoadData("SaveBonusWinFirst", true), "0;0;1");
    ASSERT_TRUE(FramesUntil([&] { return !game_->InRoom(); }));
    EXPECT_FALSE(manager_->syncWrite);
    EXPECT_FALSE(manager_->syncRead);
}

TEST_F(NetworkMagnagerTest, aRunThatFallsOutOfTheWorldMidRaceLeavesSoTheOpponentIsTold) {
    GameJoins();
    PeerStartsRace();
    Modules::panelViewEnemy->SetActive(true);
    // What the runner does when it leaves the play area.
    Modules::startViewOnline = false;
    manager_->ResetRoom();
    ASSERT_TRUE(FramesUntil([&] { return !game_->InRoom(); }));
    EXPECT_TRUE(FramesUntil([&] {
        return std::any_of(peer_->log.events.begin(), peer_->log.events.end(),
                           [](const std::string& e) { return e.rfind("left ", 0) == 0; });
    })) << "the opponent races on alone";
}

TEST_F(NetworkMagnagerTest, leavingMidRaceLosesAndALostConnectionCountsAbandoned) {
    GameJoins();
    PeerStartsRace();
    Modules::panelViewEnemy->SetActive(true);
    relay_.reset();  // the service is gone
    ASSERT_TRUE(FramesUntil([&] { return view_->statusRun; }, 10000ms));
    EXPECT_FALSE(view_->mesWin);
    EXPECT_EQ(Modules::loseNow, 1);
    EXPECT_EQ(Modules::failNow, 1);
    EXPECT_EQ(Modules::winNow, 0);
}

TEST_F(NetworkMagnagerTest, roomCreatedAfterTheMatchBoxClosedIsLeft) {
    ConnectBoth();
    auto* box = findBox_->GetComponent<MessageFindOpponent>();
    box->OnJoinRandomFailed();  // the box asks for a room of its own...
    box->ButtonCloseBox();      // ...and is closed before it exists
    ASSERT_TRUE(FramesUntil([&] { return game_->InRoom(); }));
    ASSERT_TRUE(FramesUntil([&] { return !game_->InRoom(); }));
    // A room the player makes afterwards stays.
    ASSERT_TRUE(game_->CreateRoom("Mine", 2));
    ASSERT_TRUE(FramesUntil([&] { return game_->InRoom(); }));
    Frames(300ms);
    EXPECT_TRUE(game_->InRoom());
    EXPECT_EQ(Modules::listNamePlayer, (StringList{"Ann"}));
}

}  // namespace
}  // namespace velmora::game::testing
