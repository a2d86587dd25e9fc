// A purchase confirmed just before the game is killed is granted exactly once
// at the next launch: a real child process, a real SIGKILL.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "tests/engine/platform/temp_dir.h"

namespace velmora::engine {
namespace {

// Runs the buyer and returns its first output line; kills it when asked.
std::string RunBuyer(const std::string& mode, const std::string& dir, bool killAfterLine) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return "pipe failed";
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        execl(VELMORA_PURCHASE_BUYER, VELMORA_PURCHASE_BUYER, mode.c_str(), dir.c_str(), nullptr);
        _exit(127);
    }
    close(pipeFds[1]);
    FILE* out = fdopen(pipeFds[0], "r");
    char line[128] = {};
    const bool got = std::fgets(line, sizeof line, out) != nullptr;
    if (killAfterLine) ::kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    std::fclose(out);
    if (killAfterLine && !(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) return "not killed";
    std::string text = got ? line : "";
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

TEST(LocalStoreDurability, purchaseConfirmedBeforeAKillIsGrantedOnceAtTheNextLaunch) {
    testing::TempDir dir;
    const std::string folder = dir.Path().string();
    ASSERT_EQ(RunBuyer("buy", folder, true), "confirmed");
    EXPECT_EQ(RunBuyer("launch", folder, false), "coins 1000") << "lost or doubled";
    EXPECT_EQ(RunBuyer("launch", folder, false), "coins 1000") << "granted again";
    ASSERT_EQ(RunBuyer("buy", folder, true), "confirmed");
    EXPECT_EQ(RunBuyer("launch", folder, false), "coins 2000");
}

}  // namespace
}  // namespace velmora::engine
