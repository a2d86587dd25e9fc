// The game's score client against a real velmora-server on 127.0.0.1, and
// against a bad one for the failures a real server never shows.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/platform/device.h"
#include "engine/render/image_codec.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "game/online/avatar_download.h"
#include "game/online/board_request.h"
#include "game/online/score_upload.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "tests/engine/platform/loopback_http_server.h"
#include "tests/game/online/score_server_fixture.h"

namespace velmora::game::testing {
namespace {

using Fields = engine::FormFields;

class ScoreClient : public ScoreServerTest {
  protected:
    // Runs one upload to its end and returns the flag it left. The flag is cleared first, so an
    // earlier success on the same owner cannot count, and the wait is on the routine, because a
    // failed upload leaves the flag down.
    bool Post(RequestOwner* owner) {
        owner->statusPost = false;
        const engine::RoutineHandle handle =
            owner->StartRoutine(ScoreUpload::PostScore(owner->statusPost));
        EXPECT_TRUE(RunUntil([&] { return handle.IsDone(); }));
        return owner->statusPost;
    }
    // Fetches one board on an owner of its own and waits for done, which is set on failure too,
    // with no rows.
    BoardDownload Board(BoardKind kind, bool rival = false) {
        BoardDownload out;
        RequestOwner* owner = NewOwner("BoardOwner");
        owner->StartRoutine(BoardRequest::GetBoard(kind, rival, out));
        EXPECT_TRUE(RunUntil([&] { return out.done; }));
        return out;
    }
};

TEST_F(ScoreClient, uploadSendsTheNineFieldsInOrderAndDoneSubtractsTheRacesSent) {
    Modules::totalScore = 2.5f;  // halves go to the even neighbour
    // An empty link goes out as the text Null, as does a country that was never saved.
    Modules::fbLinkAvatar = "";
    const Fields expected = {
        {"table", "useVelmora"}, {"idUser", "dev"},   {"name", "Tester"}, {"avatar", "Null"},
        {"score", "2"},          {"country", "Null"}, {"win", "1"},       {"lose", "2"},
        {"fail", "3"},           {"uploadId", "id"}};
    EXPECT_EQ(ScoreUpload::Form("dev", {1, 2, 3}, "id"), expected);
    // The upload id is a tenth field, sent only when there is one.
    EXPECT_EQ(ScoreUpload::Form("dev", {}, "").size(), 9u);

    SaveLoadData::SaveData("CodeCountry", "VN", true);
    Modules::totalScore = 4321;
    Modules::winNow = 2;
    Modules::loseNow = 1;
    EXPECT_TRUE(Post(NewOwner()));
    EXPECT_EQ(Modules::winNow, 0);
    EXPECT_EQ(Modules::loseNow, 0);
    EXPECT_FALSE(ScoreUpload::PendingRaces());

    const BoardDownload world = Board(BoardKind::world);
    ASSERT_EQ(world.rows.size(), 1u);
    EXPECT_EQ(world.rows[0].name, "Tester");
    EXPECT_EQ(world.rows[0].score, "4321");
    EXPECT_EQ(Board(BoardKind::country).rows.size(), 1u);
    SaveLoadData::SaveData("CodeCountry", "FR", true);  // read afresh by every request
    EXPECT_TRUE(Board(BoardKind::country).rows.empty());
    const BoardDownload races = Board(BoardKind::multiplayer);
    ASSERT_EQ(races.rows.size(), 1u);
    EXPECT_EQ(races.rows[0].score, "2");  // the multiplayer board ranks by wins
}

TEST_F(ScoreClient, onlyTheExactReplyDoneIsSuccess) {
    // Near misses in case, spacing and line ending, an error text and an empty body, all with
    // status 200, so the comparison of the text alone decides. The 2 fails must survive each of
    // them, since races are subtracted only after a success.
    for (const char* reply : {"done", "Done\n", "DONE", " Done", "Error: busy", ""}) {
        engine::testing::LoopbackHttpServer bad;
        bad.Script("/", {200, reply});
        Modules::linkPost = bad.Url("/reply");
        Modules::failNow = 2;
        EXPECT_FALSE(Post(NewOwner())) << reply;
        EXPECT_EQ(Modules::failNow, 2) << reply;
    }
    engine::testing::LoopbackHttpServer refused;
    refused.Script("/", {400, "Done"});  // an HTTP error is never success
    Modules::linkPost = refused.Url("/reply");
    EXPECT_FALSE(Post(NewOwner()));
}

TEST_F(ScoreClient, aRetryResendsTheSameRacesUnderTheSameIdSoTheyCountOnce) {
    const std::string realPost = Modules::linkPost;
    Modules::winNow = 2;
    {
        // A reply of 502 leaves the client unsure whether the races were counted, so it keeps them
        // pending together with their id.
        engine::testing::LoopbackHttpServer lost;
        lost.Script("/", {502, ""});
        Modules::linkPost = lost.Url("/reply");
        EXPECT_FALSE(Post(NewOwner()));
    }
    ASSERT_TRUE(ScoreUpload::PendingRaces());
    const std::string id = ScoreUpload::PendingId();
    EXPECT_EQ(id.size(), 32u);
    Modules::winNow = 3;  // a race won before the retry
    Modules::linkPost = realPost;
    // winNow is 3: the 2 already sent plus 1 new. The retry sends the pending 2 again, and success
    // takes off just those, leaving 1. The last upload carries that one, and the server's total
    // goes from 2 to 3.
    EXPECT_TRUE(Post(NewOwner()));
    EXPECT_EQ(Modules::winNow, 1);  // the new win waits for the next upload
    EXPECT_EQ(Board(BoardKind::multiplayer).rows.at(0).score, "2");
    EXPECT_TRUE(Post(NewOwner()));
    EXPECT_EQ(Modules::winNow, 0);
    EXPECT_EQ(Board(BoardKind::multiplayer).rows.at(0).score, "3");
}

// The first upload leaves with 3 wins, and 2 more are added behind it. All three routines still
// end in success, both counters reach zero and the server holds 3 + 2 = 5, so nothing is sent
// twice or lost between owners.
TEST_F(ScoreClient, concurrentUploadsOfThreeOwnersCountEveryRaceOnce) {
    Modules::winNow = 3;
    Modules::loseNow = 1;
    RequestOwner* owners[3] = {NewOwner("A"), NewOwner("B"), NewOwner("C")};
    engine::RoutineHandle handles[3];
    for (int i = 0; i < 3; ++i)
        handles[i] = owners[i]->StartRoutine(ScoreUpload::PostScore(owners[i]->statusPost));
    // StartRoutine runs the upload up to its first wait, so it is in flight before a frame has
    // passed.
    EXPECT_TRUE(ScoreUpload::InFlight());
    Modules::winNow += 2;  // races finished while the first upload is on its way
    EXPECT_TRUE(RunUntil(
        [&] { return handles[0].IsDone() && handles[1].IsDone() && handles[2].IsDone(); }));
    for (RequestOwner* owner : owners) EXPECT_TRUE(owner->statusPost);
    EXPECT_EQ(Modules::winNow, 0);
    EXPECT_EQ(Modules::loseNow, 0);
    EXPECT_EQ(Board(BoardKind::multiplayer).rows.at(0).score, "5");
}

TEST_F(ScoreClient, aDroppedOwnerReleasesTheUploadForTheNextOne) {
    Modules::winNow = 1;
    RequestOwner* page = NewOwner("Page");
    page->StartRoutine(ScoreUpload::PostScore(page->statusPost));
    EXPECT_TRUE(ScoreUpload::InFlight());
    // The routine dies with its owner before any reply is taken. InFlight must drop all the same,
    // or the next owner would wait for an upload that no longer exists.
    engine::World::Destroy(&page->gameObject());
    Frames(1);
    EXPECT_FALSE(ScoreUpload::InFlight());
    // The dropped upload may have reached the server: the next one sends the
    // same race under the same id, for the server to count once.
    ASSERT_TRUE(ScoreUpload::PendingRaces());
    EXPECT_EQ(ScoreUpload::PendingRaces()->win, 1);
    EXPECT_FALSE(ScoreUpload::PendingId().empty());
    EXPECT_TRUE(Post(NewOwner()));
    EXPECT_EQ(Modules::winNow, 0);
    EXPECT_FALSE(ScoreUpload::PendingRaces());
    EXPECT_EQ(Board(BoardKind::multiplayer).rows.at(0).score, "1");
}

TEST_F(ScoreClient, aDeviceWithoutIdentifierPostsNothingAndLetsBoardsLoad) {
    // Null is the text for a device with no identifier. Reporting success lets a page go on to its
    // boards, while the win stays counted locally.
    engine::Device::SetUniqueIdentifier("Null");
    Modules::winNow = 1;
    RequestOwner* owner = NewOwner();
    owner->StartRoutine(ScoreUpload::PostScore(owner->statusPost));
    EXPECT_TRUE(owner->statusPost);  // at once, without a request
    EXPECT_EQ(Modules::winNow, 1);
    EXPECT_TRUE(Board(BoardKind::world).rows.empty());
}

// The semicolon separates the fields of a reply row, so one inside a name would shift the score;
// it comes back as a comma. The tags return unchanged, since showing them as plain text is the
// label's part.
TEST_F(ScoreClient, hostileNamesComeBackAsPlainText) {
    Modules::fbName = "<color=red>a;b</color>";
    EXPECT_TRUE(Post(NewOwner()));
    const BoardDownload world = Board(BoardKind::world);
    ASSERT_EQ(world.rows.size(), 1u);
    EXPECT_EQ(world.rows[0].name, "<color=red>a,b</color>");  // ";" cannot split the row
}

TEST_F(ScoreClient, aDeadOrSlowServerEndsInAnEmptyBoardOrALateReply) {
    server_->Stop();  // nothing listens on the port any more
    const BoardDownload dead = Board(BoardKind::world);
    EXPECT_TRUE(dead.failed);
    EXPECT_TRUE(dead.rows.empty());
    EXPECT_FALSE(Post(NewOwner()));

    // Polling gives up after maxTime but the routine still takes the reply.
    Modules::maxTime = 0.2f;
    engine::testing::LoopbackHttpServer slow;
    slow.Script("/", {200, "late;Null;9", "text/plain", std::chrono::milliseconds(800)});
    Modules::linkGet = slow.Url("/reply");
    int frames = 0;
    BoardDownload out;
    NewOwner()->StartRoutine(BoardRequest::GetBoard(BoardKind::world, false, out));
    // RunUntil asks the condition once before each frame, so the counter follows the number of
    // frames run.
    EXPECT_TRUE(RunUntil([&] {
        ++frames;
        return out.done;
    }));
    ASSERT_EQ(out.rows.size(), 1u);
    EXPECT_EQ(out.rows[0].name, "late");
    EXPECT_GT(frames, 20);  // the game kept running frames meanwhile
}

// Encodes a real PNG, so a picture that is turned down is turned down for its size and not for
// broken data.
std::string Png(int width, int height) {
    engine::PixelImage image(width, height);
    const std::vector<uint8_t> bytes = engine::ImageCodec::EncodePng(image);
    return std::string(bytes.begin(), bytes.end());
}

TEST_F(ScoreClient, avatarsAreCutToTheLowerLeft128AndJunkKeepsTheTemplate) {
    // A sprite that exists before the download, so comparing pointers shows whether the slot was
    // changed.
    auto placeholder = std::make_shared<engine::Sprite>();
    struct Case {
        std::string body;
        bool shown;
    } cases[] = {
        {Png(512, 256), true}, {"<html>not a picture</html>", false}, {Png(9000, 2), false}};
    for (const Case& c : cases) {
        engine::testing::LoopbackHttpServer pictures;
        pictures.Script("/", {200, c.body, "image/png"});
        engine::Image* slot = engine::World::CreateObject("Avatar")->AddComponent<engine::Image>();
        slot->sprite = placeholder;
        PictureList avatars;
        RequestOwner* owner = NewOwner();
        const engine::RoutineHandle handle = owner->StartRoutine(
            AvatarDownload::LoadAvatar(pictures.Url("/a.png"), avatars, 2, slot));
        EXPECT_TRUE(RunUntil([&] { return handle.IsDone(); }));
        if (!c.shown) {
            EXPECT_EQ(slot->sprite, placeholder);
            EXPECT_TRUE(avatars.empty());
            continue;
        }
        ASSERT_EQ(avatars.size(), 3u);  // stored at the row's own slot
        EXPECT_EQ(slot->sprite, avatars[2]);
        // y is 256 - 128 = 128, the start of the lower 128 rows, with x at the left edge.
        EXPECT_EQ(slot->sprite->rect, glm::vec4(0, 128, 128, 128));
        EXPECT_EQ(slot->sprite->pivot, glm::vec2(0, 0));
    }
}

}  // namespace
}  // namespace velmora::game::testing
