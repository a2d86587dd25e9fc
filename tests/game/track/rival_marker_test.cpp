// The rival marker's popup and picture download, the picture from a real
// loopback web server.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/platform/web_client.h"
#include "engine/render/image_codec.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/localization/all_languages.h"
#include "game/track/rival_picture.h"
#include "tests/engine/platform/loopback_http_server.h"
#include "tests/engine/text/font_coverage.h"
#include "tests/game/track/track_fixture.h"

namespace velmora::game::testing {
namespace {

// A picture of the given size, as a rival's avatar would come.
std::string Png(int width, int height) {
    engine::PixelImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.Set(x, y, {uint8_t(x), uint8_t(y), 90, 255});
    // Red and green hold the column and row. Both stay below 256 for the sizes used here, so no
    // value wraps in its byte.
    const std::vector<uint8_t> bytes = engine::ImageCodec::EncodePng(image);
    return std::string(bytes.begin(), bytes.end());
}

class RivalMarker : public TrackFixture {
  protected:
    // Builds the marker with the two children the tests rely on, named Avatar and TextHighScore,
    // and registers it in Modules. The avatar image is kept so that a test can watch its sprite
    // change.
    engine::SceneObject* Marker() {
        engine::SceneObject* marker = engine::World::CreateObject("PanelHighScoreNow");
        avatar_ = engine::World::CreateObject("Avatar", marker)->AddComponent<engine::Image>();
        engine::World::CreateObject("TextHighScore", marker)->AddComponent<engine::Label>();
        Modules::panelHighScoreNow = marker;
        return marker;
    }
    // Each turn pumps the shared web client before running a frame, so a download handed over by
    // the pump is there for that same frame.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::WebClient::Shared().Pump();
            engine::FrameLoop::RunFrame(kFrame);
        }
    }
    engine::Image* avatar_ = nullptr;
};

TEST_F(RivalMarker, pictureIsTheLowerLeftCornerOfAtMost128) {
    Picture picture = RivalPicture::FromBytes(
        std::span(reinterpret_cast<const uint8_t*>(Png(200, 150).data()), Png(200, 150).size()));
    ASSERT_TRUE(picture);
    // The rect is x, y, width, height with y counted from the top row: 150 - 128 = 22 skips the
    // upper rows and keeps the lowest 128.
    EXPECT_EQ(picture->rect, glm::vec4(0, 22, 128, 128));
    EXPECT_EQ(picture->pivot, glm::vec2(0, 0));
    const std::string small = Png(40, 30);
    picture = RivalPicture::FromBytes(
        std::span(reinterpret_cast<const uint8_t*>(small.data()), small.size()));
    // Both sides are under 128, so the whole picture is used and y stays 0 instead of going
    // negative.
    EXPECT_EQ(picture->rect, glm::vec4(0, 0, 40, 30));
    const std::string junk = "not a picture";
    // Bytes that cannot be decoded give an empty picture.
    EXPECT_FALSE(RivalPicture::FromBytes(
        std::span(reinterpret_cast<const uint8_t*>(junk.data()), junk.size())));
}

TEST_F(RivalMarker, passingARivalShowsThePlaceholderThenTheDownloadedPicture) {
    FillPool({{"P0"}, {"P1"}, {"P2"}, {"P3"}}, {{"P0", "P1", "P2", "P3"}});
    TerrainController* t = Streamer(2, {0});
    Marker();
    // Sprites are compared by pointer below, so even this blank one is told apart from the
    // downloaded picture.
    Modules::iconAvatarNull = std::make_shared<engine::Sprite>();
    engine::testing::LoopbackHttpServer server;
    server.Script("/avatar.png", {200, Png(200, 150), "image/png"});
    // The three lists run in parallel with the nearest rival last. The target is 10, the last
    // entry; once it is passed, the entry at index 0, with 50 and the server's address, becomes
    // the next one.
    Modules::fbHighScore = {50, 10};
    Modules::fbAvatarEnemy = {server.Url("/avatar.png"), "Null"};
    Modules::fbNameEnemy = {"next", "first"};
    Modules::totalScoreNow = 10;
    Modules::statusGame = StatusGame::play;
    t->ResetTerrain();
    Frames(15);  // past the popup and download guard times
    // 11 is just over the target of 10, so the next frame counts that rival as passed.
    Modules::scorePlayer = 11;
    Frames(1);
    EXPECT_EQ(avatar_->sprite, Modules::iconAvatarNull);
    // Frames run much faster than real time, so each turn sleeps to let the loopback exchange
    // finish. The count of 300 ends the wait if no picture arrives.
    for (int i = 0; i < 300 && avatar_->sprite == Modules::iconAvatarNull; ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Stops here if the wait ran out, because the rect below would then be the placeholder's.
    ASSERT_NE(avatar_->sprite, Modules::iconAvatarNull);
    EXPECT_EQ(avatar_->sprite->rect, glm::vec4(0, 22, 128, 128));
}

// The popups are pooled: what a player sees is the ones shown.
size_t ShownPopups(engine::SceneObject* container) {
    size_t shown = 0;
    for (size_t i = 0; i < container->childCount(); ++i)
        if (container->GetChild(i)->activeSelf()) ++shown;
    return shown;
}

// Gives the first active child in child order, or null if none is shown. The callers first assert
// that exactly one is shown, so the result is that popup.
engine::SceneObject* FirstShownPopup(engine::SceneObject* container) {
    for (size_t i = 0; i < container->childCount(); ++i)
        if (container->GetChild(i)->activeSelf()) return container->GetChild(i);
    return nullptr;
}

TEST_F(RivalMarker, popupsWithinAFifthOfASecondAreDroppedAndEachLivesOneSecond) {
    FillPool({{"P0"}, {"P1"}, {"P2"}}, {{"P0", "P1", "P2"}});
    TerrainController* t = Streamer(2, {0});
    engine::SceneObject* container = engine::World::CreateObject("ContainEffectAvatar");
    t->containEffectAvatar = container;
    // The child names matter: the popup's picture and text are looked up under Avatar and
    // TextHighScore.
    t->effectAvatar = engine::ObjectTemplate("EffectAvatar", [](engine::SceneObject& root) {
        engine::World::CreateObject("Avatar", &root)->AddComponent<engine::Image>();
        engine::World::CreateObject("TextHighScore", &root)->AddComponent<engine::Label>();
    });
    Frames(15);
    auto picture = std::make_shared<engine::Sprite>();
    t->CreateEffectAvatar(picture, "ANNA");
    // No frame has run since ANNA, so this call falls inside the fifth of a second and leaves her
    // popup unchanged.
    t->CreateEffectAvatar(picture, "BOB");
    ASSERT_EQ(ShownPopups(container), 1u);
    engine::SceneObject* popup = FirstShownPopup(container);
    EXPECT_EQ(popup->FindChild("TextHighScore")->GetComponent<engine::Label>()->text, "ANNA");
    EXPECT_EQ(popup->FindChild("Avatar")->GetComponent<engine::Image>()->sprite, picture);
    // 15 frames are about 0.25 s, just over the 0.2 s gap.
    Frames(15);
    t->CreateEffectAvatar(picture, "CARL");
    EXPECT_EQ(ShownPopups(container), 2u);
    // ANNA's popup is now 65 frames old, about 1.08 s, and CARL's only 50, about 0.83 s, so just
    // his remains.
    Frames(50);
    EXPECT_EQ(ShownPopups(container), 1u);  // the first one is gone after 1 s
}

// The popup says "high score" in the player's language, or shows a name.
TEST_F(RivalMarker, popupTextIsDrawnInTheFontsOfTheLanguage) {
    FillPool({{"P0"}, {"P1"}, {"P2"}}, {{"P0", "P1", "P2"}});
    TerrainController* t = Streamer(2, {0});
    engine::SceneObject* container = engine::World::CreateObject("ContainEffectAvatar");
    t->containEffectAvatar = container;
    t->effectAvatar = engine::ObjectTemplate("EffectAvatar", [](engine::SceneObject& root) {
        engine::World::CreateObject("Avatar", &root)->AddComponent<engine::Image>();
        engine::World::CreateObject("TextHighScore", &root)->AddComponent<engine::Label>();
    });
    Modules::indexLanguage = 7;  // Japanese
    Frames(15);
    const std::string text = AllLanguages::playHighScore()[7];
    // A null picture is accepted; only the text matters here.
    t->CreateEffectAvatar(nullptr, text);
    ASSERT_EQ(ShownPopups(container), 1u);
    const auto* label =
        FirstShownPopup(container)->FindChild("TextHighScore")->GetComponent<engine::Label>();
    // Checked first, so that the letter check below works on a real font list.
    ASSERT_FALSE(label->fonts.empty());
    EXPECT_EQ(engine::testing::FirstUndrawnLetter(label->fonts, text), 0u);
}

}  // namespace
}  // namespace velmora::game::testing
