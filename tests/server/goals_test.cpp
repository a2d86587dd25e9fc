// Missions and challenges: the daily rotation, published records, and the
// admin commands that validate records before publishing them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "protocol/goal_record.h"
#include "server/goal_service.h"
#include "tests/server/server_fixture.h"

namespace velmora::server::testing {
namespace {

using Goals = ServerTest;

std::string Today() { return GoalService::DayOf(std::chrono::system_clock::now()); }

// Runs the server binary through the shell and returns its exit code, or -1 when it did not exit
// by itself, as after a signal. The arguments go in as they are, so a record needs its single
// quotes: without them each semicolon would end the shell command.
int RunServerCommand(const std::string& args) {
    const std::string command = VelmoraServerBinary() + " " + args + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_P(Goals, aFreshServerOffersAValidGoalOfTheDay) {
    const std::string mission = Post(port(), "/GetMissions.php", "table=MissionskDash").body;
    EXPECT_TRUE(protocol::ParseMissionRecord(mission)) << mission;
    // With nothing published, the reply comes from the rotation, which depends on the kind and the
    // day alone.
    EXPECT_EQ(mission, GoalService::Rotation(GoalKind::mission, Today()));
    const std::string challenge = Post(port(), "/GetChallenge.php", "table=ChallengekDash").body;
    EXPECT_TRUE(protocol::ParseChallengeRecord(challenge)) << challenge;
    // The rotation moves on every day.
    EXPECT_NE(GoalService::Rotation(GoalKind::mission, "2027-01-01"),
              GoalService::Rotation(GoalKind::mission, "2027-01-02"));
    EXPECT_EQ(Post(port(), "/GetMissions.php", "table=ChallengekDash").status, 400);
}

TEST_P(Goals, adminCommandsValidateThenPublishForTheDay) {
    const std::string db = "--db '" + db_->url() + "'";
    EXPECT_EQ(RunServerCommand("publish-mission 'M1;X;2;10;0;250' " + db), 0);
    EXPECT_EQ(RunServerCommand("publish-challenge 'C1;X;RUN;1;5,8' " + db), 0);
    // A record for another day is accepted too, but must not displace M1 in today's reply, read at
    // the end.
    EXPECT_EQ(RunServerCommand("publish-mission 'M2;X;2;10;0;250' --day 2030-02-03 " + db), 0);
    // Measured against the good M1 record: a 9 where it has 0, a field too few, a letter for a
    // number, and a date that does not exist.
    for (const char* bad : {"'M1;X;2;10;9;250'", "'M1;X;2;10;0'", "'M1;X;a;10;0;250'",
                            "'M1;X;2;10;0;250' --day 2030-02-30"}) {
        EXPECT_EQ(RunServerCommand(std::string("publish-mission ") + bad + " " + db), 2) << bad;
    }
    EXPECT_EQ(RunServerCommand("publish-challenge 'C1;X;;1;5,8' " + db), 2);
    EXPECT_EQ(RunServerCommand("publish-challenge 'C1;X;RUN;1;8,5' " + db), 2);
    // The commands ran as separate processes, so the running server must pick the records up from
    // the shared database.
    EXPECT_EQ(Post(port(), "/GetMissions.php", "table=MissionskDash").body, "M1;X;2;10;0;250");
    EXPECT_EQ(Post(port(), "/GetChallenge.php", "table=ChallengekDash").body, "C1;X;RUN;1;5,8");
}

INSTANTIATE_TEST_SUITE_P(Stores, Goals, ::testing::Values(Backend::sqlite, Backend::postgres),
                         BackendName);

}  // namespace
}  // namespace velmora::server::testing
