// A piece's contents and their reset, at once and spread over frames.
#include <gtest/gtest.h>

#include "game/track/piece_content.h"
#include "tests/game/track/track_fixture.h"

namespace velmora::game::testing {
namespace {

// Stands in for an obstacle or pickup: counts its restarts.
class CountingContent : public PieceContent {
  public:
    int starts = 0;
    void CallStart() override { ++starts; }
};

// Builds pieces by hand, without the pool, so that each test controls which groups exist and what
// they hold.
class PieceReset : public TrackFixture {
  protected:
    // The content flag decides whether the object counts its restarts or is only a grouping node
    // or visual.
    engine::SceneObject* Child(engine::SceneObject* parent, const std::string& name, bool content,
                               glm::vec3 at = {}) {
        engine::SceneObject* o = engine::World::CreateObject(name, parent);
        o->transform().SetLocalPosition(at);
        if (content) o->AddComponent<CountingContent>();
        return o;
    }
    // A piece with `insteads` insteads and `displays` displays, half of them in coin rows.
    TerrainInformation* Piece(int insteads, int displays) {
        engine::SceneObject* root = engine::World::CreateObject("Piece");
        auto* info = root->AddComponent<TerrainInformation>();
        info->containDisplays = Child(root, "Displays", false);
        info->containInsteads = Child(root, "Insteads", false);
        info->coinDisplays = Child(root, "CoinDisplays", false);
        info->coinInsteads = Child(root, "CoinInsteads", false);
        engine::SceneObject* row = Child(info->coinDisplays.Get(), "Row", false);
        engine::SceneObject* irow = Child(info->coinInsteads.Get(), "Row", false);
        // Even numbers go straight into the group and odd ones into the coin row, so both sources
        // are used. The depth equals the number, which gives each display its own place to return
        // to.
        for (int i = 0; i < displays; ++i)
            Child(i % 2 ? row : info->containDisplays.Get(), "D" + std::to_string(i), true,
                  {0, 0, float(i)});
        for (int i = 0; i < insteads; ++i)
            Child(i % 2 ? irow : info->containInsteads.Get(), "I" + std::to_string(i), true,
                  {1, 0, float(i)});
        // Must come last: it gathers the lists and saves the starting places from the children
        // present at this moment.
        info->GetStart();
        return info;
    }
    static int Starts(const ObjectRef& o) { return o->GetComponent<CountingContent>()->starts; }
};

TEST_F(PieceReset, contentListsComeFromGroupsRowsAndExtraObjects) {
    engine::SceneObject* root = engine::World::CreateObject("Piece");
    auto* info = root->AddComponent<TerrainInformation>();
    // containDisplays and containInsteads stay unset, so this also covers a piece that lacks those
    // groups.
    info->coinDisplays = Child(root, "CoinDisplays", false);
    engine::SceneObject* row = Child(info->coinDisplays.Get(), "Row", false);
    Child(row, "Coin0", true);
    Child(row, "Coin1", true);
    info->coinInsteads = Child(root, "CoinInsteads", false);
    engine::SceneObject* group = Child(root, "Group", false);
    Child(group, "G0", true);
    Child(group, "G1", true);
    engine::SceneObject* single = Child(root, "Single", true);
    Child(single, "Visual", false);
    info->listObjectChilds = {group, single};
    info->GetStart();
    std::vector<std::string> names;
    for (const ObjectRef& d : info->listDisplays) names.push_back(d->name());
    // A plain group gives its children; a content object gives itself.
    EXPECT_EQ(names, (std::vector<std::string>{"Coin0", "Coin1", "G0", "G1", "Single"}));
    EXPECT_TRUE(info->listInsteads.empty());
    // One saved place for each display, at the same index; the reset test below relies on this
    // pairing.
    EXPECT_EQ(info->listOriginPointDisplays.size(), 5u);
}

TEST_F(PieceReset, atOnceHidesInsteadsAndRestartsDisplaysInPlace) {
    TerrainInformation* info = Piece(3, 4);
    // No display starts at this point, so one that the reset fails to move back is noticed.
    for (const ObjectRef& o : info->listDisplays) o->transform().SetLocalPosition({9, 9, 9});
    for (const ObjectRef& o : info->listInsteads) o->SetActive(true);
    info->listDisplays[0]->SetActive(false);
    info->Restart(false);
    for (size_t i = 0; i < info->listDisplays.size(); ++i) {
        EXPECT_TRUE(info->listDisplays[i]->activeSelf());
        EXPECT_EQ(info->listDisplays[i]->transform().localPosition(),
                  info->listOriginPointDisplays[i]);
        // Exactly one start also shows that GetStart collects the displays without starting them.
        EXPECT_EQ(Starts(info->listDisplays[i]), 1);
    }
    for (const ObjectRef& o : info->listInsteads) EXPECT_FALSE(o->activeSelf());
}

TEST_F(PieceReset, spreadResetKeepsItsBudgetAndStartsOver) {
    TerrainInformation* info = Piece(25, 30);
    engine::FrameLoop::RunFrame(kFrame);  // first frame
    info->Restart(true);
    auto started = [&] {
        int n = 0;
        for (const ObjectRef& d : info->listDisplays) n += Starts(d);
        return n;
    };
    // 25 + 30 + 2 repetitions at 10 a frame: done on the sixth frame.
    std::vector<int> perFrame;
    for (int frame = 1; frame <= 6; ++frame) {
        engine::FrameLoop::RunFrame(kFrame);
        perFrame.push_back(started());
        // The flag stays set while work remains and clears in the frame that finishes it.
        EXPECT_EQ(info->startReset, frame < 6) << frame;
    }
    // The first two frames hide 20 insteads. The third hides the last 5, spends one repetition on
    // the change to displays and starts 4. Then come 10 and 10, and the sixth frame starts the
    // last 6 and uses one repetition to finish.
    EXPECT_EQ(perFrame, (std::vector<int>{0, 0, 4, 14, 24, 30}));
    // Half done, a new Restart begins again from the first instead.
    info->Restart(true);
    engine::FrameLoop::RunFrame(kFrame);
    engine::FrameLoop::RunFrame(kFrame);
    // The two frames above have already hidden this instead. Only a reset that begins again from
    // index 0 will hide it a second time.
    info->listInsteads[0]->SetActive(true);
    info->Restart(true);
    engine::FrameLoop::RunFrame(kFrame);
    EXPECT_FALSE(info->listInsteads[0]->activeSelf());
    EXPECT_EQ(info->typeReset, 0);
    // One frame's budget of 10, still among the insteads. Had the old reset gone on from 20, this
    // frame would have moved on to the displays.
    EXPECT_EQ(info->runReset, 10);
}

TEST_F(PieceReset, twoSidedDecorationFollowsTheEffectsLevel) {
    TerrainInformation* info = Piece(0, 1);
    // Added after GetStart, so it is in neither content list and its state comes from the effects
    // level alone.
    engine::SceneObject* twoSide = engine::World::CreateObject("TwoSide", &info->gameObject());
    info->objectTwoSide = twoSide;
    // Level 1 comes again after 2 to show that the decoration returns once hidden.
    for (int level : {0, 1, 2, 1}) {
        Modules::reducedEffect = level;
        info->Restart(false);
        EXPECT_EQ(twoSide->activeSelf(), level != 2) << level;
    }
}

}  // namespace
}  // namespace velmora::game::testing
