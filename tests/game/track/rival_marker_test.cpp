// The rival marker's popup and picture download, the picture from a real
// loopback web server.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "engine/platform/web_client.h"
#include "engine/render/image_codec.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/localization/all_languages.h"
#include "game/track/rival_picture.h"
#include "tests/engine/text/font_coverage.h"
#include "tests/game/track/track_fixture.h"

namespace velmora::game::testing {
namespace {

// Serves one reply to one request on 127.0.0.1, then stops.
class OneShotServer {
  public:
    explicit OneShotServer(std::string body) : body_(std::move(body)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        ::listen(fd_, 1);
        thread_ = std::thread([this] {
            const int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0) return;
            char buffer[2048];
            static_cast<void>(::recv(client, buffer, sizeof buffer, 0));
            const std::string reply =
                "HTTP/1.0 200 OK\r\nContent-Type: image/png\r\nContent-Length: " +
                std::to_string(body_.size()) + "\r\n\r\n" + body_;
            static_cast<void>(::send(client, reply.data(), reply.size(), 0));
            ::close(client);
        });
    }
    ~OneShotServer() {
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/avatar.png"; }

  private:
    std::string body_;
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

std::string Png(int width, int height) {
    engine::PixelImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.Set(x, y, {uint8_t(x), uint8_t(y), 90, 255});
    const std::vector<uint8_t> bytes = engine::ImageCodec::EncodePng(image);
    return std::string(bytes.begin(), bytes.end());
}

class RivalMarker : public TrackFixture {
  protected:
    engine::SceneObject* Marker() {
        engine::SceneObject* marker = engine::World::CreateObject("PanelHighScoreNow");
        avatar_ = engine::World::CreateObject("Avatar", marker)->AddComponent<engine::Image>();
        engine::World::CreateObject("TextHighScore", marker)->AddComponent<engine::Label>();
        Modules::panelHighScoreNow = marker;
        return marker;
    }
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
    EXPECT_EQ(picture->rect, glm::vec4(0, 22, 128, 128));
    EXPECT_EQ(picture->pivot, glm::vec2(0, 0));
    const std::string small = Png(40, 30);
    picture = RivalPicture::FromBytes(
        std::span(reinterpret_cast<const uint8_t*>(small.data()), small.size()));
    EXPECT_EQ(picture->rect, glm::vec4(0, 0, 40, 30));
    const std::string junk = "not a picture";
    EXPECT_FALSE(RivalPicture::FromBytes(
        std::span(reinterpret_cast<const uint8_t*>(junk.data()), junk.size())));
}

TEST_F(RivalMarker, passingARivalShowsThePlaceholderThenTheDownloadedPicture) {
    FillPool({{"P0"}, {"P1"}, {"P2"}, {"P3"}}, {{"P0", "P1", "P2", "P3"}});
    TerrainController* t = Streamer(2, {0});
    Marker();
    Modules::iconAvatarNull = std::make_shared<engine::Sprite>();
    OneShotServer server(Png(200, 150));
    Modules::fbHighScore = {50, 10};
    Modules::fbAvatarEnemy = {server.Url(), "Null"};
    Modules::fbNameEnemy = {"next", "first"};
    Modules::totalScoreNow = 10;
    Modules::statusGame = StatusGame::play;
    t->ResetTerrain();
    Frames(15);  // past the popup and download guard times
    Modules::scorePlayer = 11;
    Frames(1);
    EXPECT_EQ(avatar_->sprite, Modules::iconAvatarNull);
    for (int i = 0; i < 300 && avatar_->sprite == Modules::iconAvatarNull; ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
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
    t->effectAvatar = engine::ObjectTemplate("EffectAvatar", [](engine::SceneObject& root) {
        engine::World::CreateObject("Avatar", &root)->AddComponent<engine::Image>();
        engine::World::CreateObject("TextHighScore", &root)->AddComponent<engine::Label>();
    });
    Frames(15);
    auto picture = std::make_shared<engine::Sprite>();
    t->CreateEffectAvatar(picture, "ANNA");
    t->CreateEffectAvatar(picture, "BOB");
    ASSERT_EQ(ShownPopups(container), 1u);
    engine::SceneObject* popup = FirstShownPopup(container);
    EXPECT_EQ(popup->FindChild("TextHighScore")->GetComponent<engine::Label>()->text, "ANNA");
    EXPECT_EQ(popup->FindChild("Avatar")->GetComponent<engine::Image>()->sprite, picture);
    Frames(15);
    t->CreateEffectAvatar(picture, "CARL");
    EXPECT_EQ(ShownPopups(container), 2u);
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
    t->CreateEffectAvatar(nullptr, text);
    ASSERT_EQ(ShownPopups(container), 1u);
    const auto* label =
        FirstShownPopup(container)->FindChild("TextHighScore")->GetComponent<engine::Label>();
    ASSERT_FALSE(label->fonts.empty());
    EXPECT_EQ(engine::testing::FirstUndrawnLetter(label->fonts, text), 0u);
}

}  // namespace
}  // namespace velmora::game::testing
