// The free-reward dialogs through real frames: the tick, a clock set back,
// and a watched video paying through the advert seam.
#include <gtest/gtest.h>

#include <ctime>

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/progression/cooldown_key.h"
#include "game/progression/cooldown_skis.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "progression_test_support.h"
#include "tests/game/state/state_fixture.h"

namespace velmora::game {
namespace {

class CooldownRewardTest : public testing::StateFixture {
  protected:
    // Works for both dialog types because they share the runProgress and textStatus fields. Both
    // are set before a frame runs, since the dialog writes its state to them.
    template <class Dialog>
    Dialog* MakeDialog() {
        auto* dialog = engine::World::CreateObject("getBox")->AddComponent<Dialog>();
        dialog->runProgress = engine::World::CreateObject("Bar")->AddComponent<engine::Image>();
        dialog->textStatus = engine::World::CreateObject("Status")->AddComponent<engine::Label>();
        dialog->runProgress->fillAmount = 0;
        return dialog;
    }
};

TEST_F(CooldownRewardTest, aReadyDialogPaysAWatchedVideoAndStartsOver) {
    // Twenty seconds is long enough for this dialog to be ready on its first frames.
    testing::StampSecondsAgo("GetKey", 20);
    Modules::totalKey = 3;
    std::function<void(bool)> pending;
    CooldownReward::requestRewardedVideo = [&](std::function<void(bool)> done) { pending = done; };
    auto* dialog = MakeDialog<CooldownKey>();
    dialog->ShowMessageBox();
    RunFrames(2);
    EXPECT_TRUE(dialog->allowClick);
    EXPECT_EQ(dialog->textStatus->text, "Click view");
    dialog->ButtonViewAdsClick();
    ASSERT_TRUE(pending);
    // True reports a video watched to its end, and this call is what pays: 3 keys become 4.
    pending(true);
    CooldownReward::requestRewardedVideo = nullptr;
    EXPECT_EQ(Modules::totalKey, 4);
    RunSeconds(1.1f);
    EXPECT_FALSE(dialog->allowClick);
    EXPECT_EQ(dialog->textStatus->text, "Please wait!");
}

TEST_F(CooldownRewardTest, aClockSetBackRenewsTheStampAndKeepsTheHoverboards) {
    // A negative age puts the stamp an hour ahead of now, which is how a saved time looks after
    // the clock was set back.
    testing::StampSecondsAgo("GetSkis", -3600);
    Modules::totalSkis = 8;
    auto* dialog = MakeDialog<CooldownSkis>();
    dialog->ShowMessageBox();
    RunFrames(2);
    EXPECT_EQ(Modules::totalSkis, 8);
    EXPECT_FALSE(dialog->allowClick);
    // The stamp is read back as saved. Had it not been renewed, it would still lie about 3600
    // seconds away; the 5 seconds leave room for the time the frames take.
    const auto stamp = Modules::LoadOldDateTime("GetSkis");
    EXPECT_LT(std::abs(engine::LocalCalendar::SecondsBetween(stamp, engine::LocalCalendar::Now())),
              5);
}

}  // namespace
}  // namespace velmora::game
