/*
 * Runs the app's command-line entry headless with small scripted games and checks the exit status,
 * the dumped state and the error text. A test writes a script into its own folder and passes it to
 * RunVelmora with a set of GameHooks. The hooks build a scene whose components write to the static
 * fields of Game, and report those fields back to the driver. The tests then read the dump or the
 * fields themselves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/velmora_app.h"
#include "engine/core/component.h"
#include "engine/core/frame_loop.h"
#include "engine/core/scene_object.h"
#include "engine/core/scenes.h"
#include "engine/core/world.h"
#include "engine/input/clickable.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/touch_area.h"

namespace velmora::app {
namespace {

// A tiny game: a button that starts "play" and a touch counter.
struct Game {
    // Static because the hooks and scene builders are captureless lambdas; the values therefore
    // outlive a launch, and SetUp puts them back.
    static inline std::string status = "menu";
    static inline int touches = 0;
    static inline int swipesLeft = 0;
    // Not reset by SetUp; the test that reads it sets it to 0 first.
    static inline int clicks = 0;
};

// Has no rectangle or image; the script reaches it by the name of its object.
struct PlayButton : engine::Component, engine::Clickable {
    bool IsInteractable() const override { return true; }
    void Click() override { Game::status = "play"; }
};

// Reads the input directly, so a press counts wherever it lands, unlike TouchCounterUi, which asks
// its touch area.
struct TouchCounter : engine::Component {
    void Update() override {
        if (engine::Input::pointerPressed()) ++Game::touches;
        if (engine::Input::swipe(engine::InputEventType::SwipeLeft)) ++Game::swipesLeft;
    }
};

// The modules and modulesField hooks expose the same two fields, one as a whole object and one by
// name; a new field belongs in both.
GameHooks TinyGame() {
    GameHooks h;
    h.registerScenes = [] {
        engine::Scenes::Register("loading", [] {
            engine::World::CreateObject("ButtonPlay")->AddComponent<PlayButton>();
            engine::World::CreateObject("Touch")->AddComponent<TouchCounter>();
        });
    };
    h.modules = [] {
        return nlohmann::json{{"statusGame", Game::status}, {"touches", Game::touches}};
    };
    h.modulesField = [](const std::string& f) -> std::optional<nlohmann::json> {
        if (f == "statusGame") return Game::status;
        if (f == "touches") return Game::touches;
        // An unknown name must give no value: the failure test expects "unknown field 'speed'".
        return std::nullopt;
    };
    h.storeEntries = [] {
        // The byte 0xff is not valid UTF-8, so this entry checks that the dump still comes out as
        // JSON that parses.
        return std::vector<std::pair<std::string, std::string>>{{"Key", "v\xff"}};
    };
    return h;
}

// A real interface: a button over a full-screen touch area.
struct TouchCounterUi : engine::Component {
    // Update uses this without a null check, so the scene builder sets it as soon as the component
    // is added.
    engine::TouchArea* area = nullptr;
    void Update() override { Game::touches += area->pressed(); }
};

// Keeps TinyGame's other hooks and replaces the scene. The button is created after the touch area
// under the same canvas, which puts it on top where they overlap.
GameHooks InterfaceGame() {
    GameHooks h = TinyGame();
    h.registerScenes = [] {
        engine::Scenes::Register("loading", [] {
            engine::SceneObject* canvas = engine::World::CreateObject("Canvas");
            canvas->AddComponent<engine::Canvas>();
            engine::SceneObject* area = engine::World::CreateObject("TouchArea", canvas);
            area->AddComponent<engine::RectTransform>()->Stretch();
            auto* touch = area->AddComponent<engine::TouchArea>();
            engine::SceneObject* button = engine::World::CreateObject("ButtonPlay", canvas);
            auto* rt = button->AddComponent<engine::RectTransform>();
            rt->sizeDelta = {200, 80};
            rt->SetAnchoredPosition({0, -300});  // screen (240, 700)
            button->AddComponent<engine::Image>();
            button->AddComponent<engine::Button>()->onClick.push_back([] { ++Game::clicks; });
            engine::World::CreateObject("Counter")->AddComponent<TouchCounterUi>()->area = touch;
        });
    };
    return h;
}

class Driver : public ::testing::Test {
  protected:
    void SetUp() override {
        Game::status = "menu";
        Game::touches = Game::swipesLeft = 0;
        // The test's name is part of the path, which keeps the tests of this fixture out of each
        // other's folders.
        dir_ =
            std::filesystem::temp_directory_path() /
            ("velmora-driver-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // Returns the exit status and leaves the output in out_ and err_. The extra arguments follow
    // the standard ones.
    int Run(const std::string& script, std::vector<std::string> extra = {}) {
        std::string path = (dir_ / "script.txt").string();
        // The temporary stream closes at the end of this statement, so the script is fully written
        // before the launch reads it.
        std::ofstream(path) << script;
        std::vector<std::string> args{"--headless", "--data-dir", dir_.string(), "--script", path};
        args.insert(args.end(), extra.begin(), extra.end());
        // Emptied so that a test with several launches sees just the last one's output.
        out_.str(""), err_.str("");
        return RunVelmora(args, hooks_, out_, err_);
    }
    GameHooks hooks_ = TinyGame();
    std::filesystem::path dir_;
    std::ostringstream out_, err_;
};

TEST_F(Driver, ClicksAwaitsTapsAndDumpsTheState) {
    int rc =
        Run("0.1 await statusGame menu\n+0.1 click ButtonPlay\n+0 await statusGame play 1\n"
            "1 tap 10 10\n1.5 tap 20 20\n1.6 swipe left\n2 quit\n",
            {"--dump-state", "-"});
    ASSERT_EQ(rc, 0) << err_.str();
    auto state = nlohmann::json::parse(out_.str());
    EXPECT_EQ(state["modules"]["statusGame"], "play");
    // The two taps; the swipe must not add a third press.
    EXPECT_EQ(state["modules"]["touches"], 2);
    EXPECT_EQ(Game::swipesLeft, 1);
    // The tolerance is a little over one frame at 60 per second, about 0.017 s.
    EXPECT_NEAR(state["time"].get<double>(), 2.0, 0.02);
    EXPECT_NEAR(state["frames"].get<int>(), 121, 1);  // the quit line runs at the start of a frame
    EXPECT_TRUE(state["store"].contains("Key"));
}

// The first script waits 0.5 s, yet its message says 0 s, as the expected text shows whole
// seconds.
TEST_F(Driver, FailuresExitWithStatusTwoAndOneLine) {
    struct Case {
        std::string script;
        std::string needle;
    } cases[] = {
        {"0 await statusGame play 0.5\n",
         "await statusGame play timed out after 0 s (it is \"menu\")"},
        {"0 await speed 3\n", "unknown field 'speed'"},
        {"0 click Nothing\n", "no active button named 'Nothing'"},
        {"0 dance\n", "unknown verb 'dance'"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(Run(c.script), 2) << c.script;
        const std::string err = err_.str();
        EXPECT_NE(err.find(c.needle), std::string::npos) << err;
        // Exactly one line break, so a failure prints one line and no more.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

// Calls RunVelmora itself because Run would pass hooks_, which holds TinyGame. The tap at (240,
// 700) hits the button and the one at (100, 100) misses it.
TEST_F(Driver, TapsAndClicksReachTheTopmostButtonNeverTheTouchAreaBelow) {
    std::string path = (dir_ / "ui.txt").string();
    std::ofstream(path) << "0.2 tap 240 700\n0.5 tap 100 100\n0.8 click ButtonPlay\n1 quit\n";
    Game::clicks = 0;
    int rc = RunVelmora({"--headless", "--data-dir", dir_.string(), "--script", path},
                        InterfaceGame(), out_, err_);
    ASSERT_EQ(rc, 0) << err_.str();
    EXPECT_EQ(Game::clicks, 2);   // the tap on it and the scripted click
    EXPECT_EQ(Game::touches, 1);  // only the tap away from the button
}

TEST_F(Driver, QuitAfterCountsSecondsSinceLaunch) {
    ASSERT_EQ(Run("", {"--quit-after", "0.5", "--frame-dt", "0.1", "--dump-state", "-"}), 0)
        << err_.str();
    // 0.5 s in steps of 0.1 s makes five frames.
    EXPECT_EQ(nlohmann::json::parse(out_.str())["frames"], 5);
}

// Covers a scripted quit, a time limit, a failing script and a failing screenshot. Whatever the
// status, the launch must connect once, disconnect once, leave no engine system registered and
// write the dump.
TEST_F(Driver, EveryWayOutEndsTheLaunchOnceWithTheStateDumped) {
    struct Case {
        std::string script;
        std::vector<std::string> extra;
        int status;
    } cases[] = {
        {"0.1 quit\n", {}, 0},
        {"", {"--quit-after", "0.2"}, 0},
        {"0 await statusGame play 0.2\n", {}, 2},                    // the script fails
        {"", {"--screenshot", "0.1:/nonexistent/dir/shot.png"}, 2},  // a frame fails
    };
    for (const Case& c : cases) {
        int connects = 0, disconnects = 0;
        // Set again for each case, since the lambda refers to counters that live for one round of
        // the loop.
        hooks_.connectServer = [&](bool, const std::string&, const std::string&, std::string&) {
            ++connects;
            return std::string();
        };
        hooks_.disconnectServer = [&] { ++disconnects; };
        std::vector<std::string> extra = c.extra;
        extra.insert(extra.end(), {"--dump-state", (dir_ / "dump.json").string()});
        // Removes the previous case's dump, which would otherwise satisfy the check below.
        std::filesystem::remove(dir_ / "dump.json");
        EXPECT_EQ(Run(c.script, extra), c.status) << c.script << err_.str();
        EXPECT_EQ(connects, 1);
        EXPECT_EQ(disconnects, 1) << c.script;
        // The list is shared by launches in this process, so a system left behind would still be
        // there for the next case.
        EXPECT_TRUE(engine::FrameLoop::SystemsInOrder().empty()) << c.script;
        EXPECT_TRUE(std::filesystem::exists(dir_ / "dump.json")) << c.script << err_.str();
    }
}

}  // namespace
}  // namespace velmora::app
