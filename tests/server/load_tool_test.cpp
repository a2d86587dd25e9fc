// velmora-load's bounded mode runs every scenario against a throwaway
// embedded server and reports only good replies.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/server/server_fixture.h"

namespace velmora::server::testing {
namespace {

TEST(LoadTool, shortRunSeedsReadsUploadsAndRelays) {
    const auto tool = std::filesystem::path(VelmoraServerBinary()).parent_path() / "velmora-load";
    if (!std::filesystem::exists(tool)) GTEST_SKIP() << "velmora-load is not built";
    FILE* pipe = ::popen((tool.string() + " --short 2>&1").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char chunk[512];
    while (std::fgets(chunk, sizeof chunk, pipe)) output += chunk;
    const int status = ::pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    EXPECT_NE(output.find("seeded   500 of 500"), std::string::npos) << output;
    EXPECT_NE(output.find(" 0 bad, 0 errors"), std::string::npos) << output;
    EXPECT_NE(output.find("upload"), std::string::npos) << output;
    EXPECT_NE(output.find("rooms"), std::string::npos) << output;
}

}  // namespace
}  // namespace velmora::server::testing
