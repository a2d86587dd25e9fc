// kill -9 while the game saves: the value and its scrambled companion commit
// together, so the next launch reads the old or the new value, never a torn
// pair that would read as absent.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "state_fixture.h"

// Each round starts a writer process on the shared store, waits for its first report, kills it at
// a random moment and reads the coin total back. The writer counts up from the stored total and
// reports a number after its save returned, so the last report is a lower bound for what must be
// on disk. Rounds build on one another through that total, and the test's own connection is closed
// while a writer runs.
extern char** environ;

namespace velmora::game {
namespace {

class SaveCrash : public testing::StateFixture {};

// Takes whatever the pipe holds without waiting and returns the last complete number, or the given
// one if no line ended. A line cut off mid-number stays in pending for the next call, so "12" of
// "123" is not taken as a value.
int LastReported(int fd, std::string& pending, int last) {
    char buffer[4096];
    while (true) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, 0) <= 0) break;
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // Zero means end of file, which comes once the writer is dead and the parent's copy of the
        // write end is closed.
        if (got <= 0) break;
        pending.append(buffer, static_cast<size_t>(got));
    }
    for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
        last = std::stoi(pending.substr(0, end));
        pending.erase(0, end + 1);
    }
    return last;
}

TEST_F(SaveCrash, killedSaveLeavesTheOldOrTheNewValue) {
    SaveLoadData::CloseStore();
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> delayMs(0, 30);
    int reported = 0;
    for (int round = 0; round < 8; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::string program = VELMORA_SAVE_CRASH_WRITER;
        std::string path = StorePath();
        std::string device = "abc123xyz";
        char* argv[] = {program.data(), path.data(), device.data(), nullptr};
        pid_t pid = -1;
        ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);

        // Let the writer get going (its start-up is slow under the
        // sanitizers), then cut it off at a random moment.
        const int before = reported;
        std::string pending;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (reported == before && std::chrono::steady_clock::now() < deadline) {
            pollfd ready{fds[0], POLLIN, 0};
            ::poll(&ready, 1, 20);
            reported = LastReported(fds[0], pending, reported);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Reports written just before the kill may still be in the pipe. They are drained after
        // waitpid, when no more can arrive.
        reported = LastReported(fds[0], pending, reported);
        ::close(fds[0]);
        ASSERT_GT(reported, before) << "the writer never saved";

        OpenStore();
        // The first five characters of the device name above, which is the key the writer derived
        // for itself.
        SaveLoadData::khoaBiMat = "abc12";
        const std::string value = SaveLoadData::LoadData("SaveCoin", true);
        SaveLoadData::CloseStore();
        ASSERT_FALSE(value.empty()) << "round " << round;
        const int coins = Modules::IntParseFast(value);
        EXPECT_GE(coins, reported) << "a reported save was lost";
        // The kill can fall between a save and its report: if 41 was reported, both 41 and 42 are
        // valid.
        EXPECT_LE(coins, reported + 1);
        // The next writer resumes from the stored total, so the baseline must be that value and
        // not the last report.
        reported = coins;
    }
}

}  // namespace
}  // namespace velmora::game
