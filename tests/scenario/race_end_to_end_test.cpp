// Two `velmora` processes race each other on one server: the first starts
// the server embedded, the second finds it. Each has its own data folder,
// device and script; a third party, a bare room client of this test, only
// watches the lobby to know when the race has begun.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/asio/ip/tcp.hpp>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <utility>  // before Asio under C++20 (Boost 1.74)
#include <vector>

#include "app/server_link.h"
#include "engine/core/main_thread_queue.h"
#include "engine/platform/device.h"
#include "engine/render/image_codec.h"
#include "engine/services/web_socket_room_client.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "tests/server/http_client.h"

extern char** environ;

namespace velmora::testing {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// A loopback port nobody listens on now: the games' usual local address
// for this test (VELMORA_LOCAL_PORT), so nothing else on the machine meets it.
int FreePort() {
    boost::asio::io_context io;
    boost::asio::ip::tcp::acceptor acceptor(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
    return acceptor.local_endpoint().port();
}

int gPort = 0;

// One game: its folder, device and script, run as its own process.
struct Racer {
    std::string name, device;
    fs::path dir;
    pid_t pid = 0;

    // A player who has had the first-run bonus and won two races, so the
    // next win is the 3-win milestone.
    void Prepare(const fs::path& root) {
        dir = root / name;
        fs::create_directories(dir);
        game::SaveLoadData::CloseStore();
        game::Modules::ResetAllFields();
        game::SaveLoadData::SetKeyFromDevice(device);
        std::string error;
        ASSERT_TRUE(game::SaveLoadData::OpenStore((dir / "save.sqlite").string(), error)) << error;
        game::Modules::bonusFirst = 1;
        game::Modules::bonusWin = 0;
        game::Modules::totalWin = 2;
        game::Modules::SaveBonusWinFirst();
        game::Modules::namePlayOnline = name;
        game::Modules::SaveNetworkNamePlay();
        game::Modules::nameRoomOnline = name + "Room";
        game::Modules::SaveNetworkNameRoom();
        game::Modules::gameGuide = "NO";
        game::Modules::SaveGameGuide();
        game::SaveLoadData::CloseStore();
        game::Modules::ResetAllFields();
    }

    void Launch(const std::string& script, const std::vector<std::string>& extra = {}) {
        std::ofstream(dir / "script.txt") << script;
        const std::string binary = std::string(std::getenv("VELMORA_BINARY_DIR")) + "/bin/velmora";
        std::vector<std::string> args{
            binary,         "--headless",
            "--data-dir",   dir.string(),
            "--device-id",  device,
            "--seed",       std::to_string(std::hash<std::string>{}(name) % 1000),
            "--script",     (dir / "script.txt").string(),
            "--dump-state", (dir / "dump.json").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 2, (dir / "stderr.txt").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_EQ(posix_spawn(&pid, binary.c_str(), &files, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&files);
    }

    // The exit status, or -1 when it had to be stopped after the timeout.
    int Wait(std::chrono::seconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        int status = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = 0;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(50ms);
        }
        Kill();
        return -1;
    }
    void Kill() {
        if (pid == 0) return;
        ::kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = 0;
    }
    std::string Errors() const {
        std::ifstream in(dir / "stderr.txt");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    nlohmann::json Dump() const {
        std::ifstream in(dir / "dump.json");
        return nlohmann::json::parse(in, nullptr, false);
    }
    // What the game's own next launch reads back from this folder.
    nlohmann::json Relaunched() {
        fs::remove(dir / "dump.json");
        Launch("0 await statusGame menu 30\n+0.2 quit\n", {"--offline"});
        EXPECT_EQ(Wait(120s), 0) << Errors();
        return Dump()["modules"];
    }
};

// The race HUD's live-picture panel: a gold frame whose inside is white
// until a picture of the other player's run arrives. A shot shows the live
// picture when the frame is there and its inside varies like a picture of
// a street (the menu and the match box, at the same place, have no frame).
bool ShowsLivePicture(const fs::path& png) {
    engine::DecodedImage shot = engine::ImageCodec::ReadFile(png.string());
    if (!shot.image || shot.image->width != 480 || shot.image->height != 800) return false;
    constexpr int kLeft = 332, kRight = 467, kTop = 152, kBottom = 347;
    const auto gold = [&](int x, int y) {
        const glm::ivec4 p(shot.image->At(x, y));
        return std::abs(p.r - 250) <= 24 && std::abs(p.g - 204) <= 24 && std::abs(p.b - 56) <= 24;
    };
    const int midX = (kLeft + kRight) / 2, midY = (kTop + kBottom) / 2;
    if (!gold(kLeft, midY) || !gold(kRight, midY) || !gold(midX, kTop) || !gold(midX, kBottom))
        return false;
    double sum = 0, squares = 0;
    int count = 0;
    // Below the opponent's face in the frame's corner.
    for (int y = kTop + 48; y < kBottom - 12; y += 2)
        for (int x = kLeft + 12; x < kRight - 12; x += 2) {
            const glm::u8vec4 p = shot.image->At(x, y);
            const double v = (p.r + p.g + p.b) / 3.0;
            sum += v;
            squares += v * v;
            ++count;
        }
    const double mean = sum / count;
    return std::sqrt(squares / count - mean * mean) > 12 && mean < 235;
}

int CountLivePictures(const fs::path& dir) {
    int shown = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".png" && ShowsLivePicture(entry.path())) ++shown;
    return shown;
}

std::vector<std::string> Screenshots(const fs::path& dir) {
    std::vector<std::string> args;
    // Every second: a headless race is over within a few seconds of its clock.
    for (int t = 10; t <= 70; ++t) {
        args.push_back("--screenshot");
        args.push_back(std::to_string(t) + ":" +
                       (dir / ("shot" + std::to_string(t) + ".png")).string());
    }
    return args;
}

// The multiplayer board as the server answers it.
std::string MultiplayerBoard() {
    return server::testing::Post(static_cast<std::uint16_t>(gPort), "/GetDataMultiplayerVL.php",
                                 "table=useVelmora&limit=30")
        .body;
}

// Watches the lobby without playing: a race has begun once a full room
// has been listed and is listed no more (the host closes it to start).
class LobbyWatch {
  public:
    LobbyWatch() : client_(Settings()) { client_.SetPlayerName("Watcher"); }
    bool WaitForRaceStart(std::chrono::seconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        bool sawFull = false;
        while (std::chrono::steady_clock::now() < deadline) {
            engine::MainThreadQueue::Drain();
            if (!client_.IsConnected()) {
                client_.Connect("v1.0");
            } else {
                bool full = false;
                for (const auto& room : client_.RoomList()) full |= room.playerCount == 2;
                if (full) sawFull = true;
                if (sawFull && !full) return true;
            }
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

  private:
    static engine::RoomClientSettings Settings() {
        engine::RoomClientSettings settings;
        settings.regions = {
            {"local", "127.0.0.1", static_cast<std::uint16_t>(gPort), "/rooms", -1}};
        settings.roomListInterval = 100ms;
        return settings;
    }
    engine::WebSocketRoomClient client_;
};

// Both press the online button, meet, count down and race; each waits for
// the outcome, takes the result with OK (which uploads the race) and stays
// a while so the other can upload to the first one's server.
std::string RaceScript(int staySeconds) {
    return "0 await statusGame menu 30\n"
           "+0.5 click ButtonOnlineClick\n"
           "+0 await startViewOnline true 90\n"
           "+0 await startViewOnline false 180\n"
           "+0 click ButtonOkayClick 30\n"
           "+0 await statusGame menu 30\n"
           "+" +
           std::to_string(staySeconds) + " quit\n";
}

class RaceEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("velmora-race-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
        gPort = FreePort();
        ::setenv("VELMORA_LOCAL_PORT", std::to_string(gPort).c_str(), 1);
        // The two games are whole processes: their leak check at exit stops
        // every thread and, on a loaded machine, has crashed in its own
        // tracer. Leaks are checked by the in-process tests of the same code;
        // here the exit status must speak for the race alone.
        const char* asan = std::getenv("ASAN_OPTIONS");
        asanOptions_ = asan ? asan : "";
        ::setenv("ASAN_OPTIONS", (asanOptions_ + ":detect_leaks=0").c_str(), 1);
        ann_.Prepare(root_);
        bob_.Prepare(root_);
    }
    void TearDown() override {
        ann_.Kill();
        bob_.Kill();
        engine::MainThreadQueue::Clear();
        ::unsetenv("VELMORA_LOCAL_PORT");
        ::setenv("ASAN_OPTIONS", asanOptions_.c_str(), 1);
        if (!std::getenv("VELMORA_KEEP_RACE")) fs::remove_all(root_);
    }

    fs::path root_;
    std::string asanOptions_;
    Racer ann_{"Ann", "annDevice1", {}, 0};
    Racer bob_{"Bob", "bobDevice2", {}, 0};
};

TEST_F(RaceEndToEnd, theOneWhoCrashesLosesAndTheOtherWinsTheMilestone) {
    ann_.Launch(RaceScript(25), Screenshots(ann_.dir));
    // The second game finds the first one's server rather than starting its own.
    for (int i = 0; i < 200 && !app::LocalPortAnswers(gPort, 100); ++i)
        std::this_thread::sleep_for(100ms);
    bob_.Launch(RaceScript(25), Screenshots(bob_.dir));

    // The board fills while both are still up.
    std::string board;
    const auto deadline = std::chrono::steady_clock::now() + 300s;
    while (std::chrono::steady_clock::now() < deadline) {
        board = MultiplayerBoard();
        if (board.find("\n") != std::string::npos) break;
        std::this_thread::sleep_for(500ms);
    }
    ASSERT_EQ(ann_.Wait(300s), 0) << ann_.Errors();
    ASSERT_EQ(bob_.Wait(300s), 0) << bob_.Errors();

    const nlohmann::json annNow = ann_.Relaunched(), bobNow = bob_.Relaunched();
    // Exactly one won: the 3rd win ever, worth 1000 coins, saved with it.
    const bool annWon = annNow["totalWin"] == 3;
    const nlohmann::json& winner = annWon ? annNow : bobNow;
    const nlohmann::json& loser = annWon ? bobNow : annNow;
    EXPECT_EQ(winner["totalWin"], 3);
    EXPECT_EQ(winner["bonusWin"], 1);
    EXPECT_GE(winner["totalCoin"].get<int>(), 1000);
    EXPECT_EQ(loser["totalWin"], 2);
    EXPECT_EQ(loser["bonusWin"], 0);
    EXPECT_LT(loser["totalCoin"].get<int>(), 1000);
    // Both raced, so both are on the board (under their social names,
    // none here): the winner first with its win, the loser with none.
    EXPECT_EQ(board, "No name;Null;1\nNo name;Null;0");
    // Each saw the other's run in the corner panel.
    EXPECT_GT(CountLivePictures(ann_.dir), 0);
    EXPECT_GT(CountLivePictures(bob_.dir), 0);
}

// The lobby's way in: the host names a room and starts once the guest is
// in; the guest picks that room from the list.
TEST_F(RaceEndToEnd, aNamedRoomOfTheLobbyRacesTheSame) {
    const std::string lobby =
        "0 await statusGame menu 30\n+0.5 click ButtonOnlineClick\n+0.3 click ButtonNetworkBox\n";
    const std::string race =
        "+0 await startViewOnline true 90\n+0 await startViewOnline false 180\n"
        "+0 click ButtonOkayClick 30\n+0 await statusGame menu 30\n+1 quit\n";
    ann_.Launch(lobby + "+0 click ButtonCreateRoom 60\n+0 click ButtonStart 120\n" + race);
    for (int i = 0; i < 200 && !app::LocalPortAnswers(gPort, 100); ++i)
        std::this_thread::sleep_for(100ms);
    bob_.Launch(lobby + "+0 click AnnRoom 120\n" + race);
    ASSERT_EQ(ann_.Wait(300s), 0) << ann_.Errors();
    ASSERT_EQ(bob_.Wait(300s), 0) << bob_.Errors();
    const int wins =
        ann_.Relaunched()["totalWin"].get<int>() + bob_.Relaunched()["totalWin"].get<int>();
    EXPECT_EQ(wins, 2 + 3);  // one of them won
}

TEST_F(RaceEndToEnd, aKilledOpponentIsToldAndTheOtherWinsWithNothingLost) {
    ann_.Launch(RaceScript(1));
    for (int i = 0; i < 200 && !app::LocalPortAnswers(gPort, 100); ++i)
        std::this_thread::sleep_for(100ms);
    bob_.Launch(RaceScript(1));
    LobbyWatch watch;
    ASSERT_TRUE(watch.WaitForRaceStart(240s));
    // The run is on within moments of the room closing; headless games run
    // faster than the clock, so the race must not be left long.
    std::this_thread::sleep_for(700ms);
    bob_.Kill();
    // Ann is told at once (the socket closes with the process) and wins.
    ASSERT_EQ(ann_.Wait(240s), 0) << ann_.Errors();
    const nlohmann::json annNow = ann_.Relaunched(), bobNow = bob_.Relaunched();
    EXPECT_EQ(annNow["totalWin"], 3);
    EXPECT_GE(annNow["totalCoin"].get<int>(), 1000);
    // What Bob had saved before the kill is all there.
    EXPECT_EQ(bobNow["totalWin"], 2);
    EXPECT_EQ(bobNow["namePlayOnline"], "Bob");
    EXPECT_EQ(bobNow["gameGuide"], "NO");
}

}  // namespace
}  // namespace velmora::testing
