// The run flow through the real loop: tap to play, pause and count-down,
// the back key in each state, settings that survive a relaunch.

#include "scenario_support.h"

namespace velmora::testing {
namespace {

// A launch hands back the state only as it stood at its end, so a flow seen at several moments
// takes several launches, each replaying the steps up to a different quit.
class RunFlow : public Scenario {
  protected:
    // The menu wait comes first, so `lines` should start with a "+S" step, timed from when that
    // wait is done. Launches within one test share the data folder, which the relaunch test relies
    // on.
    nlohmann::json Play(const std::string& lines) {
        return LaunchScript("0 await statusGame menu 10\n" + lines, {"--device-id", "abc123xyz"});
    }
};

TEST_F(RunFlow, aTapOnPlayRunsTheIntroAndStartsTheRunWithTheHud) {
    nlohmann::json state = Play("+0 click ButtonPlay\n+0 await statusGame play 5\n+0.5 quit\n");
    ASSERT_FALSE(state.is_discarded());
    EXPECT_EQ(state["modules"]["statusGame"], "play");
    EXPECT_TRUE(Shown(state, "containUIPlay"));
    EXPECT_FALSE(Shown(state, "containUIMenu"));
    EXPECT_TRUE(Shown(state, "panelGameGuide"));  // a new player's first run teaches the swipes
}

TEST_F(RunFlow, pauseStopsGameTimeAndTheCountDownResumesAfterThreeSeconds) {
    nlohmann::json paused = Play(
        "+0 click ButtonPlay\n+0 await statusGame play 5\n+1 click ButtonPauseGameClick\n+2 "
        "quit\n");
    EXPECT_TRUE(Shown(paused, "mesPauseGame"));
    // A pause is no phase of its own: statusGame stays "play", and the open panel is what tells
    // the two apart.
    EXPECT_EQ(paused["modules"]["statusGame"], "play");
    // Real time minus game time grows only while the game clock stands still, here for the 2
    // seconds between pausing and quitting. It is the baseline for the two launches below, which
    // pause for just as long before closing the panel.
    const double pausedFor = paused["time"].get<double>() - paused["gameTime"].get<double>();

    // Quitting 2.5 seconds after the close falls inside the three-second count-down.
    nlohmann::json counting = Play(
        "+0 click ButtonPlay\n+0 await statusGame play 5\n+1 click ButtonPauseGameClick\n+2 click "
        "ButtonCloseClick\n"
        "+2.5 quit\n");
    EXPECT_TRUE(Shown(counting, "mesCountTime"));
    EXPECT_FALSE(Shown(counting, "mesPauseGame"));
    // Still standing: the count-down runs on real time.
    EXPECT_NEAR(counting["time"].get<double>() - counting["gameTime"].get<double>(),
                pausedFor + 2.5, 0.1);

    // Four seconds after the close, the count-down took three and the run had the last one. Both
    // clocks advance in that second, so the gap stops at pausedFor + 3 instead of reaching
    // pausedFor + 4.
    nlohmann::json resumed = Play(
        "+0 click ButtonPlay\n+0 await statusGame play 5\n+1 click ButtonPauseGameClick\n+2 click "
        "ButtonCloseClick\n"
        "+4 quit\n");
    EXPECT_FALSE(Shown(resumed, "mesCountTime"));
    EXPECT_NEAR(resumed["time"].get<double>() - resumed["gameTime"].get<double>(), pausedFor + 3,
                0.1);
}

TEST_F(RunFlow, theBackKeyOpensAndClosesSettingsInTheMenuAndPausesAndResumesARun) {
    // The phase reads "menu" from the first frame on: wait for the page by its buttons.
    const std::string menuUp = "+0 click ButtonSettingClick\n+0.3 click ButtonCloseMessage\n";
    nlohmann::json settings = Play(menuUp + "+0.5 back\n+0.5 quit\n");
    EXPECT_TRUE(Shown(settings, "mesSetting"));
    nlohmann::json closed = Play(menuUp + "+0.5 back\n+0.5 back\n+0.5 quit\n");
    EXPECT_FALSE(Shown(closed, "mesSetting"));
    EXPECT_TRUE(Shown(closed, "containUIMenu"));

    nlohmann::json pause =
        Play("+0 click ButtonPlay\n+0 await statusGame play 5\n+0.5 back\n+0.5 quit\n");
    EXPECT_TRUE(Shown(pause, "mesPauseGame"));
    // The second back closes the pause panel but does not resume at once; it starts the same
    // count-down as the close button.
    nlohmann::json resume =
        Play("+0 click ButtonPlay\n+0 await statusGame play 5\n+0.5 back\n+0.5 back\n+0.5 quit\n");
    EXPECT_FALSE(Shown(resume, "mesPauseGame"));
    EXPECT_TRUE(Shown(resume, "mesCountTime"));
    // During the count-down and the intro the back key does nothing.
    nlohmann::json counting = Play(
        "+0 click ButtonPlay\n+0 await statusGame play 5\n+0.5 back\n+0.5 back\n+0.5 back\n+0.5 "
        "quit\n");
    EXPECT_TRUE(Shown(counting, "mesCountTime"));
    EXPECT_FALSE(Shown(counting, "mesPauseGame"));
    // The back key comes 0.4 seconds after the tap and the quit 0.1 later, while the phase is
    // still "start". Neither the run's pause panel nor the menu's settings may open.
    nlohmann::json intro = Play("+0 click ButtonPlay\n+0.4 back\n+0.1 quit\n");
    EXPECT_EQ(intro["modules"]["statusGame"], "start");
    EXPECT_FALSE(Shown(intro, "mesPauseGame"));
    EXPECT_FALSE(Shown(intro, "mesSetting"));
    // While a dialog is open the page leaves the back key to the dialog.
    nlohmann::json dialog = Play("+0.5 click ButtonMissionsClick\n+0.5 back\n+0.5 quit\n");
    // One press must close only the missions box; if the page handled it too, settings would be
    // open here.
    EXPECT_FALSE(Shown(dialog, "missionsBox"));
    EXPECT_FALSE(Shown(dialog, "mesSetting"));
}

TEST_F(RunFlow, homeFromPauseReturnsToTheMenuReadyForTheNextRun) {
    nlohmann::json state = Play(
        "+0 click ButtonPlay\n+0 await statusGame play 5\n+1 click ButtonPauseGameClick\n+0.5 "
        "click ButtonHomeClick\n"
        "+0.5 quit\n");
    EXPECT_EQ(state["modules"]["statusGame"], "menu");
    EXPECT_TRUE(Shown(state, "containUIMenu"));
    EXPECT_FALSE(Shown(state, "mesPauseGame"));
    // Only the half second before the home click counts. The half second in the menu adds nothing,
    // which shows that going home sets the game clock running again.
    EXPECT_NEAR(state["time"].get<double>() - state["gameTime"].get<double>(), 0.5,
                0.1);  // paused, then home
}

TEST_F(RunFlow, aSettingChangedInTheBoxSurvivesARelaunch) {
    nlohmann::json changed = Play(
        "+0 click ButtonSettingClick\n+0.5 click ButtonVolumeBGClick\n+0.2 click "
        "ButtonReducedEffects\n"
        "+0.2 click ButtonCloseMessage\n+0.5 quit\n");
    EXPECT_EQ(changed["modules"]["volumeBackground"], 0);
    EXPECT_EQ(changed["modules"]["reducedEffect"], 2);
    EXPECT_FALSE(Shown(changed, "mesSetting"));
    // This launch touches no setting, so the values checked can only come from what the first one
    // saved.
    nlohmann::json relaunched = Play("+0.5 quit\n");
    EXPECT_EQ(relaunched["modules"]["volumeBackground"], 0);
    EXPECT_EQ(relaunched["modules"]["reducedEffect"], 2);
}

TEST_F(RunFlow, aClickWaitsForItsButtonAndFailsClearlyWhenItNeverComes) {
    const std::string script = (dir_ / "script.txt").string();
    std::ofstream(script) << "0 click NoSuchButton 1\n";
    std::vector<std::string> all{"--headless",  "--offline", "--data-dir",
                                 dir_.string(), "--script",  script};
    std::ostringstream out, err;
    EXPECT_EQ(app::RunVelmora(all, app::GameWiring(), out, err), 2);
    EXPECT_EQ(err.str(),
              "velmora: script line 1: click: no active button named 'NoSuchButton' after 1 s\n");
}

}  // namespace
}  // namespace velmora::testing
