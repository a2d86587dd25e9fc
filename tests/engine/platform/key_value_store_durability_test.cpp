// kill -9 at random moments of a saving loop: the store must always open and
// hold, for every key, the value before or after the interrupted save, and
// never lose a save that was reported done.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "engine/platform/key_value_store.h"
#include "tests/engine/platform/temp_dir.h"

extern char** environ;

namespace velmora::engine {
namespace {

using Clock = std::chrono::steady_clock;

// Appended, not "literal" + string: GCC 12 at -O3 misreads that (-Wrestrict).
std::string Numbered(std::string prefix, std::int64_t n) {
    prefix += std::to_string(n);
    return prefix;
}

struct Writer {
    pid_t pid = -1;
    int out = -1;  // read end of the child's stdout
};

Writer StartWriter(const std::string& storePath) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string program = VELMORA_KV_WRITER;
    std::string argument = storePath;
    char* argv[] = {program.data(), argument.data(), nullptr};
    Writer writer;
    if (posix_spawn(&writer.pid, program.c_str(), &actions, nullptr, argv, environ) != 0) {
        writer.pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    writer.out = fds[0];
    return writer;
}

// Reads every complete line the child wrote, waiting up to `waitMs` for the
// first bytes; returns the last round number.
std::int64_t DrainReports(int fd, std::string& pending, std::int64_t last, int waitMs = 0) {
    char buffer[4096];
    for (int wait = waitMs;; wait = 0) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, wait) <= 0) break;
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0) break;
        pending.append(buffer, static_cast<std::size_t>(got));
    }
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
        last = std::stoll(pending.substr(0, end));
        pending.erase(0, end + 1);
    }
    return last;
}

TEST(KeyValueStoreDurability, killNineNeverLosesACommittedSaveOrTearsOne) {
    testing::TempDir dir;
    const std::string path = dir.File("save.db");
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> delayMs(0, 40);

    // Three seconds of kills, and never fewer than kMinKills: on a loaded
    // machine a writer may not even have opened the store 40 ms after its
    // start. Every other kill comes only once the writer has reported a round
    // of its own, so kills in the middle of saving happen however slow the
    // machine is; the rest may strike while it starts.
    constexpr int kMinKills = 24;
    constexpr int kFirstReportMs = 60'000;  // only a writer that never saves takes this long
    std::int64_t lastReported = 0;
    int progressed = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(3);
    int kills = 0;
    while (kills < kMinKills || Clock::now() < deadline) {
        ++kills;
        Writer writer = StartWriter(path);
        ASSERT_GT(writer.pid, 0) << "cannot start " << VELMORA_KV_WRITER;
        std::string pending;
        if (kills % 2 == 0) {
            const std::int64_t before = lastReported;
            const auto giveUp = Clock::now() + std::chrono::milliseconds(kFirstReportMs);
            while (lastReported == before && Clock::now() < giveUp)
                lastReported = DrainReports(writer.out, pending, lastReported, 100);
            if (lastReported == before) {
                ::kill(writer.pid, SIGKILL);
                ::waitpid(writer.pid, nullptr, 0);
                ::close(writer.out);
                FAIL() << "the writer reported no round within " << kFirstReportMs << " ms";
            }
        }
        const auto killAt = Clock::now() + std::chrono::milliseconds(delayMs(random));
        while (Clock::now() < killAt) {
            lastReported = DrainReports(writer.out, pending, lastReported);
            ::usleep(500);
        }
        ::kill(writer.pid, SIGKILL);
        int status = 0;
        ::waitpid(writer.pid, &status, 0);
        // Lines written before the kill are still in the pipe.
        lastReported = DrainReports(writer.out, pending, lastReported);
        ::close(writer.out);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself, status " << status;

        auto opened = KeyValueStore::Open(path);
        ASSERT_TRUE(opened.store) << "after kill " << kills << ": " << opened.error;
        const KeyValueStore& store = *opened.store;
        const std::int64_t single = store.GetInt("single");
        const std::int64_t batch = store.GetInt("batchRound");
        // The single write of the next round may have committed; nothing more.
        EXPECT_GE(batch, lastReported) << "a reported save was lost";
        EXPECT_LE(batch, lastReported + 1);
        EXPECT_TRUE(single == batch || single == batch + 1)
            << "single " << single << " batch " << batch;
        const std::string expected = batch == 0 ? "" : Numbered("round-", batch);
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(store.GetString(Numbered("b", i)), expected)
                << "torn batch after kill " << kills;
        }
        if (batch > 0) ++progressed;
        // What this check saw is the old value the next writer starts from.
        lastReported = batch;
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_GT(progressed, 0) << "the writer never committed a round";
    std::printf("%d kills, %lld rounds committed\n", kills, static_cast<long long>(lastReported));
}

}  // namespace
}  // namespace velmora::engine
