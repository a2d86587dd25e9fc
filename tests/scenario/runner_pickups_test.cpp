// Every pickup of the city track's first stretch, taken in a real run: the
// runner steers to its lane and the effect shows in the dumped state.
#include "runner_support.h"

namespace velmora::testing {
namespace {

struct PickupCase {
    const char* name;
    const char* steps;  // by distance, as the layout note gives them
    const char* field;  // a field the pickup changes: awaited, then checked
    nlohmann::json value;
    double riseTo;  // a flight lifts the runner at least this high within a second
};

// Jumping the low bar at 86 opens the stretch past it.
#define JUMP_LOW_BAR "76 swipe up\n"

// After the tutorial launch a new player has no keys, 2 head starts (one
// ended the tutorial) and 4 hoverboards (one was ridden).
const PickupCase kPickups[] = {
    {"key", "51 swipe right\n", "totalKey", 1, 0},
    {"mysteryBox", "51 swipe right\n", "totalMysteryBox", 1, 0},
    {"magnet", "28 swipe left\n", "useMagnet", true, 0},
    {"headStart", "28 swipe left\n", "totalHeadStart", 3, 0},
    {"multiplier", "51 swipe left\n", "xPointPlayer", 2, 0},
    {"sneakers", "51 swipe right\n", "usePower", true, 0},
    {"jetpack", JUMP_LOW_BAR "98 swipe right\n", "useRocket", true, 8},
    {"trampoline", JUMP_LOW_BAR "98 swipe left\n", "useJumper", true, 8},
    {"hoverbike", JUMP_LOW_BAR "138 swipe right\n", "useCable", true, 8},
    {"balloon", JUMP_LOW_BAR "130 swipe left\n", "statusGame", "flyScene", 5},
    {"hoverboard", JUMP_LOW_BAR "192 swipe right\n", "totalSkis", 5, 0},
    {"bonusRoad", JUMP_LOW_BAR "192 swipe left\n", "useBonus", true, 0},
};

class RunnerPickups : public RunnerScenario {
  protected:
    nlohmann::json Take(const PickupCase& c) {
        PlayerPastTutorial();
        const char* wait = c.riseTo > 0 ? "+1 quit\n" : "+0.05 quit\n";
        const std::string value = c.value.is_string() ? c.value.get<std::string>() : c.value.dump();
        return Play(RunScript(std::string(c.steps) + "await " + c.field + " " + value + " 8\n") +
                    wait);
    }
};

TEST_F(RunnerPickups, eachPickupOfTheFirstStretchIsReachedAndTakesEffect) {
    for (const PickupCase& c : kPickups) {
        SCOPED_TRACE(c.name);
        nlohmann::json state = Take(c);
        ASSERT_FALSE(state.is_discarded()) << err_;
        const auto& m = state["modules"];
        EXPECT_EQ(m[c.field], c.value);
        EXPECT_NE(m["statusGame"], "over");
        if (c.riseTo > 0) {
            EXPECT_GE(state["hero"]["y"].get<double>(), c.riseTo);
        }
    }
}

}  // namespace
}  // namespace velmora::testing
