// The platform services through the real loop: installed at launch, the
// reminder rescheduled at every start, the store initialized.
#include "tests/scenario/scenario_support.h"

namespace velmora::testing {
namespace {

class ServicesScenario : public Scenario {};

TEST_F(ServicesScenario, reminderIsRescheduledAtEachStartAndTheStoreInitializes) {
    const nlohmann::json first = Launch({"--quit-after", "8"});
    ASSERT_TRUE(first.contains("services")) << err_;
    const auto& reminders = first["services"]["reminders"];
    ASSERT_EQ(reminders.size(), 1u);
    EXPECT_EQ(reminders[0]["id"], 1);
    EXPECT_FALSE(reminders[0]["title"].get<std::string>().empty());
    EXPECT_GT(reminders[0]["intervalSeconds"].get<std::int64_t>(), 3 * 86400)
        << "fewer than minDate days ahead";
    EXPECT_TRUE(first["services"]["purchases"]["initialized"].get<bool>());

    const nlohmann::json second = Launch({"--quit-after", "8"});
    const auto& again = second["services"]["reminders"];
    ASSERT_EQ(again.size(), 1u) << "the earlier reminder was not replaced";
    EXPECT_GE(again[0]["dueUnixSeconds"].get<std::int64_t>(),
              reminders[0]["dueUnixSeconds"].get<std::int64_t>());
}

}  // namespace
}  // namespace velmora::testing
