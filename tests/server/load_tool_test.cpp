// velmora-load's bounded mode runs every scenario against a throwaway
// embedded server and reports only good replies.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/server/server_fixture.h"

namespace velmora::server::testing {
namespace {

struct Run {
    int status = -1;
    std::string output;
};

std::filesystem::path LoadTool() {
    return std::filesystem::path(VelmoraServerBinary()).parent_path() / "velmora-load";
}

Run RunLoadTool(const std::string& arguments) {
    Run run;
    FILE* pipe = ::popen((LoadTool().string() + " " + arguments + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    char chunk[512];
    while (std::fgets(chunk, sizeof chunk, pipe)) run.output += chunk;
    run.status = WEXITSTATUS(::pclose(pipe));
    return run;
}

TEST(LoadTool, shortRunSeedsReadsUploadsAndRelays) {
    if (!std::filesystem::exists(LoadTool())) GTEST_SKIP() << "velmora-load is not built";
    const auto [status, output] = RunLoadTool("--short");
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("seeded   500 of 500"), std::string::npos) << output;
    EXPECT_NE(output.find(" 0 bad, 0 errors"), std::string::npos) << output;
    EXPECT_NE(output.find("upload"), std::string::npos) << output;
    EXPECT_NE(output.find("rooms"), std::string::npos) << output;
}

// More room clients than the relay lets in from one address, against a
// server with its default limits, as docs/server.md gives the command.
TEST(LoadTool, roomsRunAsDocumentedAgainstDefaultLimits) {
    if (!std::filesystem::exists(LoadTool())) GTEST_SKIP() << "velmora-load is not built";
    TestDatabase db(Backend::sqlite);
    ServerConfig config;
    config.relayThreads = 2;
    const auto server = StartServer(db, config);
    ASSERT_TRUE(server);
    ASSERT_LT(config.limits.roomConnectionsPerAddress, 2u * 50);
    const auto [status, output] =
        RunLoadTool("rooms --url http://127.0.0.1:" + std::to_string(server->Port()) +
                    "/ --rooms 50 --rate 10 --seconds 1");
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("rooms: 50 rooms"), std::string::npos) << output;
    EXPECT_EQ(output.find("FAILED"), std::string::npos) << output;
}

}  // namespace
}  // namespace velmora::server::testing
