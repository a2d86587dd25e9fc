/*
 * Covers scene changes and work handed over from other threads, both of which take effect when a
 * frame runs. A scene is a registered function that fills the world, and loading another one
 * destroys whatever was not marked persistent.
 */
#include "core_test_support.h"
#include "engine/core/main_thread_queue.h"

namespace velmora::engine::testing {
namespace {

TEST_F(CoreTest, LoadingASceneKeepsOnlyPersistentTrees) {
    Scenes::Register("loading", [&] {
        SceneObject* pool = World::CreateObject("Pool");
        World::CreateObject("Piece", pool);
        // Marking the root is enough: Piece survives the load as its child, while LoadingBar does
        // not.
        World::DontDestroyOnLoad(pool);
        World::CreateObject("LoadingBar")->AddComponent<Probe>(&j, "bar");
    });
    Scenes::Register("MainGame", [&] { World::CreateObject("MainPage"); });
    ASSERT_TRUE(Scenes::Load("loading"));
    Ref<SceneObject> bar = World::Find("LoadingBar");
    auto load = Scenes::LoadAsync("MainGame");
    EXPECT_FALSE(load->isDone);
    Frames(1);
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(Scenes::ActiveName(), "MainGame");
    EXPECT_FALSE(bar);
    EXPECT_EQ(j.back(), "bar:destroy");
    EXPECT_NE(World::Find("Piece"), nullptr);
    EXPECT_NE(World::Find("MainPage"), nullptr);
    // An unknown scene gives an operation that is already done, so isDone alone does not mean a
    // scene was loaded.
    EXPECT_TRUE(Scenes::LoadAsync("Nowhere")->isDone);
    EXPECT_FALSE(Scenes::Load("Nowhere"));
}

TEST_F(CoreTest, PlatformCallbacksRunBetweenFramesOnTheMainThread) {
    std::vector<int> order;
    SceneObject* o = World::CreateObject("A");
    struct Marker : Component {
        std::vector<int>* order;
        void Update() override { order->push_back(0); }
    };
    o->AddComponent<Marker>()->order = &order;
    // Joining first guarantees the callback is queued before the frame runs, so 1 must come before
    // the 0 from Update.
    std::thread([&] { MainThreadQueue::Post([&] { order.push_back(1); }); }).join();
    EXPECT_TRUE(order.empty());
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 0}));
}

}  // namespace
}  // namespace velmora::engine::testing
