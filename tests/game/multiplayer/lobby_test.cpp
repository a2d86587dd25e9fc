// The lobby, the room screen and the random-match box over a real relay on
// 127.0.0.1, with bare room clients as the other players.
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "game/flow/button_status.h"
#include "game/multiplayer/button_room.h"
#include "game/multiplayer/message_network.h"
#include "game/multiplayer/message_room.h"
#include "tests/game/multiplayer/race_fixture.h"

namespace velmora::game::testing {
namespace {

using engine::RoomCallTarget;

// The name is what later lookups go by: Rows() finds its labels as "Name" and "Member".
engine::Label* ChildLabel(engine::SceneObject* parent, const std::string& name) {
    return engine::World::CreateObject(name, parent)->AddComponent<engine::Label>();
}

// Builds the lobby and room boxes by hand on top of the race fixture, which supplies the relay,
// the game's client and the manager. The pointers kept here do not own their objects.
class LobbyTest : public RaceFixture {
  protected:
    void SetUp() override {
        // Must come first, as the wiring at the end of this method uses the manager.
        RaceFixture::SetUp();
        engine::SceneObject* lobbyObject = engine::World::CreateObject("NetworkBox");
        lobby_ = lobbyObject->AddComponent<MessageNetwork>();
        list_ = engine::World::CreateObject("ContentListRoom", lobbyObject);
        lobby_->contentListRoom = list_;
        lobby_->itemRoom = Template("Item", [](engine::SceneObject& row) {
            ChildLabel(&row, "Member");
            ChildLabel(&row, "Name")->alignment = engine::TextAnchor::MiddleLeft;
            row.AddComponent<ButtonRoom>();
        });
        // Puts one row in the list beforehand, so the lobby starts from a list that is not empty.
        lobby_->itemRoom.Build(list_);
        // Each pair holds the address of a lobby field, so one loop body can create an input and
        // store it in the right place.
        for (auto [field, name] : {std::pair{&lobby_->inputNamePlay, "InputNamePlay"},
                                   std::pair{&lobby_->inputNameRoom, "InputNameRoom"}}) {
            engine::SceneObject* object = engine::World::CreateObject(name, lobbyObject);
            auto* input = object->AddComponent<engine::InputField>();
            input->placeholder = ChildLabel(object, "Placeholder");
            *field = input;
        }
        lobby_->quickMessageBox = engine::World::CreateObject("QuickMessageBox", lobbyObject);
        lobby_->textContentMessage = ChildLabel(lobbyObject, "TextContentMessage");

        engine::SceneObject* roomObject = engine::World::CreateObject("RoomBox");
        room_ = roomObject->AddComponent<MessageRoom>();
        room_->textTitleMessage = ChildLabel(roomObject, "TextTitle");
        room_->nameCompetitor = ChildLabel(roomObject, "NameCompetitor");
        for (auto [button, name] : {std::pair{&room_->butKick, "ButtonKick"},
                                    std::pair{&room_->butStart, "ButtonStart"}}) {
            engine::SceneObject* object = engine::World::CreateObject(name, roomObject);
            object->AddComponent<engine::Image>();
            object->AddComponent<engine::Button>();
            // Takes the Image from the same object, so the Image has to be added before this line.
            object->AddComponent<ButtonStatus>()->myBackground =
                object->GetComponent<engine::Image>();
            *button = object;
        }
        // Both boxes are handed over before the first frame runs, so whatever that frame starts
        // finds the references set.
        manager_->messageNetworkBox = lobbyObject;
        manager_->messageRoomBox = roomObject;
        RunFrames(1);
    }
    static bool Clickable(const ObjectRef& button) {
        return button->GetComponent<engine::Button>()->interactable;
    }
    // Gives one string for each active row, name then player count, such as "Room3 1/2". Hidden
    // rows are skipped, and a row must have both labels or the lookup dereferences null.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (std::size_t i = 0; i < list_->childCount(); ++i)
            if (engine::SceneObject* row = list_->GetChild(i); row->activeSelf())
                rows.push_back(row->FindChild("Name")->GetComponent<engine::Label>()->text + " " +
                               row->FindChild("Member")->GetComponent<engine::Label>()->text);
        return rows;
    }

    MessageNetwork* lobby_ = nullptr;
    MessageRoom* room_ = nullptr;
    engine::SceneObject* list_ = nullptr;
};

TEST_F(LobbyTest, listsAtMostTenOpenRoomsWithTheirPlayerCounts) {
    ASSERT_TRUE(game_->Connect("v1.0"));
    std::vector<std::unique_ptr<Peer>> hosts;
    // The hosts are held in a vector outside the loop, so their connections stay open for the
    // whole test.
    for (int i = 0; i < 12; ++i) {
        hosts.push_back(std::make_unique<Peer>(relay_->Port(), "Host" + std::to_string(i)));
        ASSERT_TRUE(hosts.back()->client->Connect("v1.0"));
    }
    ASSERT_TRUE(FramesUntil([&] {
        for (auto& host : hosts)
            if (!host->client->IsConnected()) return false;
        return game_->IsConnected();
    }));
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(hosts[i]->client->CreateRoom("Room" + std::to_string(i), 2));
    // All twelve rooms have reached the game's client by now, so the cut to ten seen below is made
    // by the lobby and not by the relay.
    ASSERT_TRUE(FramesUntil([&] { return game_->RoomList().size() == 12; }));
    lobby_->CallStart();
    ASSERT_TRUE(FramesUntil([&] { return !Rows().empty(); }));
    const std::vector<std::string> rows = Rows();
    ASSERT_EQ(rows.size(), 10u);
    // The last four characters are the count: "Room3 1/2" ends in " 1/2", one host in a room for
    // two.
    for (const std::string& row : rows) EXPECT_EQ(row.substr(row.size() - 4), " 1/2") << row;
    // Each entry joins the room it names.
    engine::SceneObject* entry = list_->FindChild(game_->RoomList()[0].name);
    // Rows are found by object name, which is the room's name, so the first room in the client's
    // list has to be among the ten shown.
    ASSERT_NE(entry, nullptr);
    entry->GetComponent<ButtonRoom>()->ClickButton();
    ASSERT_TRUE(FramesUntil([&] { return game_->InRoom(); }));
    EXPECT_EQ(entry->GetComponent<ButtonRoom>()->nameRoom, game_->RoomName());
}

TEST_F(LobbyTest, roomRowsReadFromTheRightInArabic) {
    ASSERT_TRUE(game_->Connect("v1.0"));
    Peer host(relay_->Port(), "Host");
    ASSERT_TRUE(host.client->Connect("v1.0"));
    ASSERT_TRUE(FramesUntil([&] { return host.client->IsConnected() && game_->IsConnected(); }));
    ASSERT_TRUE(host.client->CreateRoom("Arena", 2));
    ASSERT_TRUE(FramesUntil([&] { return game_->RoomList().size() == 1; }));
    using engine::TextAnchor;
    // Index 0 is EN and 6 is SA. The row template starts out left-aligned, so the right alignment
    // can only come from the lobby.
    for (auto [language, alignment] :
         {std::pair{0, TextAnchor::MiddleLeft}, std::pair{6, TextAnchor::MiddleRight}}) {
        Modules::indexLanguage = language;
        // Started again for each language so that the rows are filled under the new setting.
        lobby_->CallStart();
        EXPECT_TRUE(FramesUntil([&] {
            engine::SceneObject* row = list_->FindChild("Arena");
            return row &&
                   row->FindChild("Name")->GetComponent<engine::Label>()->alignment == alignment;
        })) << "language "
            << language;
    }
}

// The semicolon is refused because player names travel joined by it: a player called "Ann;Bob"
// would read as two players in the room's list.
TEST_F(LobbyTest, namesAreCheckedAsTypedAndRefusedOnesRequestNothing) {
    ConnectBoth();
    lobby_->CallStart();
    auto* play = lobby_->inputNamePlay.Get();
    // Read before the first refusal, since a refusal recolours the placeholder.
    const glm::vec4 hint = play->placeholder->color;
    for (const char* refused : {"   ", "Ann;Bob", ""}) {
        play->SetText(refused);
        lobby_->ButtonJoinRandom();
        EXPECT_NE(play->placeholder->color, hint) << refused;
        // Just over a second, enough for the hint colour to return. Without the wait, the next
        // name's colour change could not be told from this one's.
        RunSeconds(1.1f);
        EXPECT_EQ(play->placeholder->color, hint) << refused;
    }
    // Leaves time for an answer from the relay, so a join wrongly requested would show up in the
    // next check.
    Frames(200ms);
    EXPECT_FALSE(game_->InRoom());
    // Still the earlier name: none of the refused texts replaced it.
    EXPECT_EQ(Modules::namePlayOnline, "Ann");
    // Kept without the spaces around it, and saved.
    play->SetText("  Zed  ");
    lobby_->inputNameRoom->SetText(" Den ");
    lobby_->ButtonCreateRoom();
    ASSERT_TRUE(FramesUntil([&] { return game_->InRoom(); }));
    EXPECT_EQ(game_->RoomName(), "Den");
    EXPECT_EQ(Modules::namePlayOnline, "Zed");
    EXPECT_EQ(SaveLoadData::LoadData("NetworkNamePlay", true), "Zed");
    EXPECT_EQ(SaveLoadData::LoadData("NetworkNameRoom", true), "Den");
}

TEST_F(LobbyTest, refusedRequestsSayWhy) {
    ConnectBoth();
    ASSERT_TRUE(peer_->client->CreateRoom("Taken", 2));
    // The peer must hold the room before the game asks for the same name, or the game's request
    // might arrive first and succeed.
    ASSERT_TRUE(FramesUntil([&] { return peer_->client->InRoom(); }));
    lobby_->CallStart();
    RunFrames(2);
    lobby_->inputNameRoom->SetText("Taken");
    lobby_->ButtonCreateRoom();
    // The refusal comes back over the connection, so the box opens some frames after the click.
    ASSERT_TRUE(FramesUntil([&] { return lobby_->quickMessageBox->activeSelf(); }));
    EXPECT_NE(lobby_->textContentMessage->text.find("already exists"), std::string::npos);
    // The message box closes by itself after about a second.
    RunSeconds(1.1f);
    EXPECT_FALSE(lobby_->quickMessageBox->activeSelf());
}

TEST_F(LobbyTest, roomScreenNamesTheOtherAndGivesTheHostKickAndStart) {
    room_->gameObject().SetActive(true);
    GameHosts();
    room_->UpdateStatus();
    // The title is the room's name followed by players present and places.
    EXPECT_EQ(room_->textTitleMessage->text, "Race (2/2)");
    EXPECT_EQ(room_->nameCompetitor->text, "Bob");
    EXPECT_TRUE(Clickable(room_->butKick));
    EXPECT_TRUE(Clickable(room_->butStart));
    // The guest leaving takes the screen back to waiting... and out of the room.
    peer_->client->LeaveRoom();
    // With the guest gone the game's own client leaves as well, so the host does not stay behind
    // in an empty room.
    ASSERT_TRUE(FramesUntil([&] { return !game_->InRoom(); }));
    room_->ResetDefault();
    // Both buttons were clickable above, so this shows that they are switched off again and not
    // merely off from the start.
    EXPECT_FALSE(Clickable(room_->butKick));
    EXPECT_FALSE(Clickable(room_->butStart));
}

TEST_F(LobbyTest, guestsRoomScreenNamesTheHostWithoutHostButtons) {
    room_->gameObject().SetActive(true);
    GameJoins();
    room_->UpdateStatus();
    // The guest's list reads Bob, Ann and the host's reads Ann, Bob, yet both screens show Bob:
    // the label follows the other player, not a fixed place in the list.
    EXPECT_EQ(room_->nameCompetitor->text, "Bob");
    EXPECT_EQ(room_->textTitleMessage->text, "Race (2/2)");
    EXPECT_FALSE(Clickable(room_->butKick));
    EXPECT_FALSE(Clickable(room_->butStart));
}

TEST_F(LobbyTest, matchBoxInAFullRoomCountsDownAndClosingItLeaves) {
    GameJoins();
    findBox_->SetActive(true);
    auto* box = findBox_->GetComponent<MessageFindOpponent>();
    box->CallStart();
    EXPECT_EQ(box->countTime, 3);
    // The count drops by one each second, from 3 to 2 here. The extra 0.05 s carries the clock
    // past the first step while staying well short of the second.
    RunSeconds(1.05f);
    EXPECT_EQ(box->countTime, 2);
    box->ButtonCloseBox();
    // Long enough for a count still running to have dropped below 2.
    RunSeconds(3);
    EXPECT_EQ(box->countTime, 2);  // the count-down stopped
    ASSERT_TRUE(FramesUntil([&] { return !game_->InRoom(); }));
    // The peer's log shows that the departure went through the relay and was not only a local
    // change.
    EXPECT_TRUE(FramesUntil([&] { return peer_->log.Saw("left Ann"); }));
}

}  // namespace
}  // namespace velmora::game::testing
