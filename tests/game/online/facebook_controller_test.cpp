// The social-network component through the real loop, on the development
// graph of a real velmora-server on 127.0.0.1.
#include "game/online/facebook_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/device.h"
#include "engine/services/social_network.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "game/localization/all_languages.h"
#include "game/online/board_request.h"
#include "game/online/message_invite_fb.h"
#include "game/online/message_login_fb.h"
#include "game/online/message_rate.h"
#include "game/online/message_share_fb.h"
#include "game/online/score_upload.h"
#include "game/state/modules.h"
#include "tests/game/online/score_server_fixture.h"

namespace velmora::game::testing {
namespace {

using engine::GraphMethod;
using engine::SocialNetwork;

// Plays several players in turn on one server, each with a data folder standing for a device.
// SocialNetwork is reached through static calls, so it is reset before and after a test and again
// at each launch. opened_ keeps the addresses handed to the device in order, and controller_
// points at the component of the latest Launch only.
class SocialNetworkGame : public ScoreServerTest {
  protected:
    void SetUp() override {
        ScoreServerTest::SetUp();
        SocialNetwork::Reset();
        engine::Device::SetOpenAddressHandler([this](const std::string& url) {
            opened_.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        SocialNetwork::Reset();
        ScoreServerTest::TearDown();
    }
    // A device of its own (data folder), the component started on it.
    FacebookController* Launch(const std::string& folder) {
        // The old component is destroyed and a frame run before the network is reset, so two
        // launches do not leave two controllers reacting to the same log-in.
        if (controller_) engine::World::Destroy(&controller_->gameObject());
        Frames(1);
        SocialNetwork::Reset();
        std::filesystem::create_directories(dir_ / folder);
        // The folder is what makes a device: launching "a" again finds the log-in kept there,
        // while a new folder starts as a stranger. This must come before the component is created,
        // because it starts on the configured network.
        SocialNetwork::Configure(Base() + "graph/", (dir_ / folder).string());
        controller_ =
            engine::World::CreateObject("FacebookController")->AddComponent<FacebookController>();
        Frames(2);
        return controller_;
    }
    void LogIn(const std::string& name) {
        controller_->FBlogin(name);
        ASSERT_TRUE(RunUntil([] { return SocialNetwork::IsLoggedIn(); }));
        // Being logged in is not enough: the profile requests may still be out. Waiting until
        // nothing is pending lets callers read the name, the picture and the coins straight after
        // this call.
        ASSERT_TRUE(RunUntil([] { return SocialNetwork::Pending() == 0; }));
    }
    void PostGraphScore(int score) {
        bool done = false;
        // The callback writes to a local by reference, so the helper has to stay in the wait below
        // until the reply has come.
        SocialNetwork::Graph("me/scores", GraphMethod::post, {{"score", std::to_string(score)}},
                             [&](const engine::GraphResult&) { done = true; });
        ASSERT_TRUE(RunUntil([&] { return done; }));
    }
    std::vector<std::string> opened_;
    FacebookController* controller_ = nullptr;
};

TEST_F(SocialNetworkGame, theFirstLogInPaysOnceAndBringsNameAndPicture) {
    Launch("a");
    Modules::totalCoin = 5;
    LogIn("Anna Maria Lee");
    // 5 coins plus the 10000 log-in bonus. bonusFacebook then holds "Yes", and the second log-in
    // further down must leave the sum at 10005.
    EXPECT_EQ(Modules::totalCoin, 10005);
    EXPECT_EQ(Modules::bonusFacebook, "Yes");
    EXPECT_EQ(Modules::fbName, "Anna");
    EXPECT_EQ(Modules::fbID, SocialNetwork::UserId());
    ASSERT_TRUE(Modules::fbMyAvatar);
    EXPECT_EQ(Modules::fbLinkAvatar,
              Base() + "graph/" + Modules::fbID + "/picture?g&width=128&height=128");
    SocialNetwork::LogOut();
    LogIn("Anna Maria Lee");
    EXPECT_EQ(Modules::totalCoin, 10005);

    // The next launch is still logged in and refreshes the profile (the
    // name is reset first: the reply may come within the launch's frames).
    Modules::fbName = "Tester";
    Launch("a");
    ASSERT_TRUE(RunUntil([] { return Modules::fbName == "Anna"; }));
}

TEST_F(SocialNetworkGame, aLoggedInPlayersUploadWaitsForTheNetworksName) {
    Launch("a");
    LogIn("Lena");
    // As at a launch: logged in, the name not told yet, the placeholder shown.
    controller_->nameKnown = false;
    Modules::fbName = "No name";
    Modules::totalScore = 700;
    RequestOwner* owner = NewOwner();
    owner->StartRoutine(ScoreUpload::PostScore(owner->statusPost));
    // Sixty frames give the routine ample chance to post the 700 under the placeholder; it has to
    // hold back as long as nameKnown is false.
    Frames(60);
    EXPECT_FALSE(owner->statusPost) << "uploaded before the name came";
    // Takes the logged-in path again by hand. The name it brings replaces the placeholder, and the
    // waiting upload can then finish without being started anew.
    controller_->DealWithFBMenus(true);
    ASSERT_TRUE(RunUntil([&] { return owner->statusPost; }));
    EXPECT_EQ(Modules::fbName, "Lena");
    // The board is read back from the server, because fbName alone would not show under which name
    // the score was stored.
    BoardDownload world;
    owner->StartRoutine(BoardRequest::GetBoard(BoardKind::world, false, world));
    ASSERT_TRUE(RunUntil([&] { return world.done; }));
    ASSERT_EQ(world.rows.size(), 1u);
    EXPECT_EQ(world.rows[0].name, "Lena");
}

// Anna's best of 5000 is set against Bao's 5000 and Chi's 4999, one point either side of the
// limit. The friends are made first, then invited, then each accepts on their own device, and only
// then does Anna load scores: one pass to check her stored score and one to collect rivals.
TEST_F(SocialNetworkGame, friendsAtOrAboveTheBestBecomeRivalsAfterTheCheckPass) {
    struct Player {
        const char* folder;
        const char* name;
        int score;
    } players[] = {{"b", "Bao Tran", 5000}, {"c", "Chi", 4999}};
    std::vector<std::string> ids;
    for (const Player& p : players) {
        Launch(p.folder);
        LogIn(p.name);
        PostGraphScore(p.score);
        // Ids are kept in the order of players, so ids[0] is Bao; the picture check at the end
        // relies on it.
        ids.push_back(SocialNetwork::UserId());
    }
    Launch("a");
    LogIn("Anna");
    bool sent = false;
    SocialNetwork::AppRequest("Race me", ids, [&](const engine::GraphResult& r) {
        // Two invited friends at 300 coins each make 600.
        EXPECT_EQ(FacebookController::RewardInviteFB(r), 600);
        sent = true;
    });
    ASSERT_TRUE(RunUntil([&] { return sent; }));
    for (const Player& p : players) {
        Launch(p.folder);
        bool accepted = false;
        SocialNetwork::Graph(
            "me/apprequests", GraphMethod::get, {}, [&](const engine::GraphResult& inbox) {
                // Accepting needs the id of the request, which only the inbox reply holds, so the
                // second call is made from inside the first one's callback. Each friend was sent
                // one request, so the first entry is the right one.
                const std::string id = inbox.parsed["data"][0]["id"];
                SocialNetwork::Graph("apprequests/" + id + "/accept", GraphMethod::post, {},
                                     [&](const engine::GraphResult&) { accepted = true; });
            });
        ASSERT_TRUE(RunUntil([&] { return accepted; }));
    }

    // Back on Anna's device, whose folder still holds her log-in, so no LogIn is needed here.
    FacebookController* fb = Launch("a");
    Modules::totalScore = 5000;
    Modules::countryEnemy = 0;
    PostGraphScore(4000);  // the stored score is below the best: the best goes up
    // These flags are set by hand to ask for the check pass first and the rivals after it;
    // isGetDone is cleared so that the later wait cannot end on an old value.
    fb->getEnemy = true;
    fb->checkScore = true;
    fb->isGetDone = false;
    fb->GetScores();
    ASSERT_TRUE(RunUntil([&] { return fb->isPostDone; }));
    // The check pass found 4000 stored against a best of 5000, so it marks a new score to be
    // posted. Without that, Anna's own entry would still read 4000 and fall below the limit in the
    // second pass.
    EXPECT_EQ(fb->oldScore, 4000);
    EXPECT_TRUE(fb->postNewScore);
    fb->GetScores();
    ASSERT_TRUE(RunUntil([&] { return fb->isGetDone; }));
    // All three players are in the downloaded list, Chi included; the limit is applied when the
    // rivals are picked from it.
    ASSERT_EQ(fb->scoresList.size(), 3u);
    // Bao's 5000 ties the best and the player's own 5000 counts too; Chi's
    // 4999 does not. Equal scores may come in either order.
    using ::testing::UnorderedElementsAre;
    EXPECT_THAT(Modules::fbNameEnemy, UnorderedElementsAre("Anna", "Bao"));
    EXPECT_EQ(Modules::fbHighScore, (FloatList{5000, 5000}));
    ASSERT_EQ(Modules::fbAvatarEnemy.size(), 2u);
    // The order of the two ties is open, so Bao's place is looked up before his picture address is
    // compared; the rival lists run in parallel by index.
    const size_t bao = Modules::fbNameEnemy[0] == "Bao" ? 0 : 1;
    EXPECT_EQ(Modules::fbAvatarEnemy[bao],
              Base() + "graph/" + ids[0] + "/picture?g&width=128&height=128");
    EXPECT_FALSE(fb->getEnemy);
}

TEST_F(SocialNetworkGame, pictureAddressesInviteRewardsAndTheShareCharacter) {
    EXPECT_EQ(FacebookController::GetPictureURL("42", 128, 128, ""),
              "/42/picture?g&width=128&height=128");
    // Without sizes the whole query is left off, not just the width and height.
    EXPECT_EQ(FacebookController::GetPictureURL("42", std::nullopt, std::nullopt, ""),
              "/42/picture");
    EXPECT_EQ(FacebookController::FirstName("Anna Maria Lee"), "Anna");
    EXPECT_EQ(FacebookController::FirstName("Lee"), "Lee");
    // Text that is no JSON gives no result at all, while a JSON object without scores gives an
    // empty list, so callers can tell a bad reply from a player without friends' scores.
    EXPECT_FALSE(FacebookController::DeserializeScores("<html>"));
    EXPECT_TRUE(FacebookController::DeserializeScores("{}")->empty());

    struct Invite {
        const char* reply;
        int allowance;
        int paid;
        int left;
    } invites[] = {
        {R"({"to":"1,2,3"})", 5000, 900, 4100},
        {R"({"to":"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20"})", 5000, 5000, 0},
        {R"({"to":"1"})", 0, 0, 0},
        {R"({"cancelled":true})", 5000, 0, 5000},
        {"not json", 5000, 0, 5000},
    };
    // Each id in "to" pays 300 until the allowance runs out: three ids pay 900 and leave 4100,
    // twenty would make 6000 but are held to 5000. A cancelled or unreadable reply leaves both
    // coins and allowance alone.
    for (const Invite& c : invites) {
        Modules::totalCoin = 0;
        Modules::coinMaxInvite = c.allowance;
        engine::GraphResult r;
        r.rawText = c.reply;
        // With exceptions turned off, "not json" becomes a discarded value instead of throwing, so
        // that row reaches the reward code too.
        r.parsed = nlohmann::json::parse(r.rawText, nullptr, false);
        EXPECT_EQ(FacebookController::RewardInviteFB(r), c.paid) << c.reply;
        EXPECT_EQ(Modules::totalCoin, c.paid) << c.reply;
        EXPECT_EQ(Modules::coinMaxInvite, c.left) << c.reply;
    }

    Modules::linkStoreGame = "http://127.0.0.1:8642/Store/Velmora?x=1&y=2";
    EXPECT_FALSE(Modules::CheckReceivedFB());
    Modules::ClickShareFB();
    ASSERT_TRUE(RunUntil([&] {
        SocialNetwork::Pump();
        return Modules::CheckReceivedFB();
    }));
    ASSERT_EQ(opened_.size(), 1u);
    // The store address has its own ? and &, so it is percent-encoded whole; a bare &y=2 would be
    // read as a second parameter of the share page.
    EXPECT_EQ(opened_[0],
              Modules::linkChange +
                  "?link=http%3A%2F%2F127.0.0.1%3A8642%2FStore%2FVelmora%3Fx%3D1%26y%3D2");
    const StringList unlocked = Modules::listHeroUnlock;
    Modules::RewardShareFB();  // a second share adds nothing
    EXPECT_EQ(Modules::listHeroUnlock, unlocked);
}

TEST_F(SocialNetworkGame, theInviteShareAndRateBoxesDoWhatTheirButtonsSay) {
    // Spaces and commas part the codes, other characters that are not digits are dropped, and
    // empty pieces vanish: "x5;6" becomes the single code 56.
    EXPECT_EQ(MessageInviteFB::FriendCodes(" 12, 34 x5;6,,"), (StringList{"12", "34", "56"}));
    Launch("b");
    LogIn("Bao");
    // Bao has to log in first, since his id is the friend code Anna types below.
    const std::string bao = SocialNetwork::UserId();
    Launch("a");
    LogIn("Anna");
    Modules::indexLanguage = 0;
    Modules::totalCoin = 0;

    engine::SceneObject* box = engine::World::CreateObject("MesInviteFB");
    auto* invite = box->AddComponent<MessageInviteFB>();
    invite->textTitle =
        engine::World::CreateObject("TextTitle", box)->AddComponent<engine::Label>();
    auto* input =
        engine::World::CreateObject("InputCodes", box)->AddComponent<engine::InputField>();
    invite->inputFriendCodes = input;
    invite->StartShowMessage();
    EXPECT_EQ(invite->textTitle->text, AllLanguages::menuInvite()[0]);
    input->SetText(bao);
    const int before = Modules::totalCoin;
    invite->ButtonInviteClick();
    EXPECT_FALSE(box->activeSelf());  // no closing clip: hidden at once
    // The box hides on the click, but the coins come with the network's reply, hence the wait. One
    // friend code pays 300.
    ASSERT_TRUE(RunUntil([&] { return Modules::totalCoin == before + 300; }));
    EXPECT_EQ(Modules::coinMaxInvite, 5000 - 300);

    auto* rate = engine::World::CreateObject("MesRate")->AddComponent<MessageRate>();
    rate->ButtonRateClick();
    EXPECT_EQ(Modules::clickRate, 1);
    ASSERT_FALSE(opened_.empty());
    EXPECT_EQ(opened_.back(), Modules::linkStoreGame);

    auto* share = engine::World::CreateObject("MesShareFB")->AddComponent<MessageShareFB>();
    share->ButtonShareClick();
    // Sharing finishes some time after the click, so the reward is waited for rather than read at
    // once.
    ASSERT_TRUE(RunUntil([] { return Modules::CheckReceivedFB(); }));
}

TEST_F(SocialNetworkGame, theLogInBoxLogsInWithTheTypedNameOnly) {
    // Outer blanks go and the tab inside turns into a space. A name of blanks only becomes empty,
    // which the box treats as nothing typed.
    EXPECT_EQ(MessageLoginFB::LoginName("  Vũ\tĐức  "), "Vũ Đức");
    EXPECT_EQ(MessageLoginFB::LoginName(" \n "), "");
    EXPECT_EQ(MessageLoginFB::LoginName(std::string(40, 'x') + std::string(20, 'y')).size(), 60u);
    // The limit counts bytes, not letters: ữ takes several bytes in UTF-8, so this name reaches it
    // with far fewer letters than an ASCII one.
    EXPECT_LE(MessageLoginFB::LoginName(std::string(30, 'a') + "ữữữữữữữữữữữữữ").size(),
              MessageLoginFB::kMaxNameBytes);
    Launch("a");
    engine::SceneObject* box = engine::World::CreateObject("MesLoginFB");
    auto* login = box->AddComponent<MessageLoginFB>();
    auto* input = engine::World::CreateObject("InputName", box)->AddComponent<engine::InputField>();
    login->inputName = input;
    login->textNote = engine::World::CreateObject("TextNote", box)->AddComponent<engine::Label>();
    login->ButtonLoginClick();  // nothing typed: the box waits
    EXPECT_TRUE(box->activeSelf());
    input->SetText("  Chi Pham ");
    login->ButtonLoginClick();
    EXPECT_TRUE(box->activeSelf()) << "closed before the network answered";
    EXPECT_EQ(login->textNote->text, AllLanguages::menuWaitMoment()[0]);
    ASSERT_TRUE(RunUntil([&] { return !box->activeSelf(); }));
    // The box closes on the log-in's answer, while the name arrives with the profile, so it gets a
    // wait of its own. Only the first word of the typed name is kept.
    ASSERT_TRUE(RunUntil([] { return Modules::fbName == "Chi"; }));
    EXPECT_EQ(Modules::bonusFacebook, "Yes");
}

TEST_F(SocialNetworkGame, aNameTakenByAnotherDeviceIsRefusedInTheLogInBoxWhichStays) {
    Launch("a");
    LogIn("Dana");
    Launch("b");  // another device, without the name's secret
    engine::SceneObject* box = engine::World::CreateObject("MesLoginFB");
    auto* login = box->AddComponent<MessageLoginFB>();
    auto* input = engine::World::CreateObject("InputName", box)->AddComponent<engine::InputField>();
    login->inputName = input;
    login->textNote = engine::World::CreateObject("TextNote", box)->AddComponent<engine::Label>();
    // Two languages show that the refusal follows the current setting, and that the same box can
    // be used again after a refusal.
    for (int language : {0, 6}) {
        Modules::indexLanguage = language;
        input->SetText("Dana");
        login->ButtonLoginClick();
        const std::string refusal = AllLanguages::topLoginNameTaken()[language];
        ASSERT_TRUE(RunUntil([&] { return login->textNote->text == refusal; }))
            << "language " << language << ": " << login->textNote->text;
        EXPECT_TRUE(box->activeSelf());
        EXPECT_EQ(input->text(), "Dana") << "the typed name is kept to edit";
        EXPECT_FALSE(SocialNetwork::IsLoggedIn());
    }
    // The server gone, a log-in fails for another reason: said as such.
    Modules::indexLanguage = 0;
    // A fresh name is typed after the stop, so a name already taken cannot be the reason for this
    // failure.
    server_->Stop();
    input->SetText("Eve");
    login->ButtonLoginClick();
    ASSERT_TRUE(
        RunUntil([&] { return login->textNote->text == AllLanguages::topLoginFailed()[0]; }));
    EXPECT_TRUE(box->activeSelf());
}

}  // namespace
}  // namespace velmora::game::testing
