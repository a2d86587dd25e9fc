// velmora-load's bounded mode runs every scenario against a throwaway
// embedded server and reports only good replies.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/load/reply_reader.h"
#include "tests/server/server_fixture.h"

namespace velmora::server::testing {
namespace {

// The status stays -1 when the tool could not be started, so a check for exit code 0 fails instead
// of passing on an empty run.
struct Run {
    int status = -1;
    std::string output;
};

std::filesystem::path LoadTool() {
    return std::filesystem::path(VelmoraServerBinary()).parent_path() / "velmora-load";
}

Run RunLoadTool(const std::string& arguments) {
    Run run;
    // The command goes through the shell, so the arguments must already be quoted as it needs
    // them. Joining stderr to stdout puts the tool's error messages into the output that failed
    // checks print.
    FILE* pipe = ::popen((LoadTool().string() + " " + arguments + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    char chunk[512];
    while (std::fgets(chunk, sizeof chunk, pipe)) run.output += chunk;
    // The pipe has been read to its end by now, so the tool cannot be stuck writing to it while
    // pclose waits for its exit code.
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
    // Guards the premise of the test: two clients for each of 50 rooms make 100 from one address.
    // If the default limit rose to 100 or more, the run below would no longer go past it.
    ASSERT_LT(config.limits.roomConnectionsPerAddress, 2u * 50);
    const auto [status, output] =
        RunLoadTool("rooms --url http://127.0.0.1:" + std::to_string(server->Port()) +
                    "/ --rooms 50 --rate 10 --seconds 1");
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("rooms: 50 rooms"), std::string::npos) << output;
    EXPECT_EQ(output.find("FAILED"), std::string::npos) << output;
}

// The load tool's own reply reader: a reply cut anywhere is incomplete, not
// wrong; interim replies are skipped; what it cannot frame is refused.
TEST(LoadTool, replyReaderFramesRepliesByTheirLength) {
    using load::ReadReply;
    using load::ReplyRead;
    // The lower-case header name and the two blanks before the 5 are deliberate: names must match
    // in either case and blanks before the value must be skipped. The body "a;b;1" is exactly 5
    // bytes, so even the cut that lacks just the last byte must read as incomplete.
    const std::string board = "HTTP/1.1 200 OK\r\nServer: x\r\ncontent-length:  5\r\n\r\na;b;1";
    for (std::size_t cut = 0; cut < board.size(); ++cut) {
        load::Reply reply;
        std::size_t consumed = 0;
        EXPECT_EQ(ReadReply(std::string_view(board).substr(0, cut), reply, consumed),
                  ReplyRead::incomplete)
            << cut;
    }
    struct Case {
        std::string bytes;
        ReplyRead read;
        int status;
        bool keepAlive;
        std::string body;
    };
    // Keep-alive follows the version unless a Connection header overrides it: 1.1 stays open, 1.0
    // closes. Chunked replies and replies without a length are malformed to this reader, since it
    // frames by Content-Length alone.
    const Case cases[] = {
        {board + "HTTP/1.1", ReplyRead::complete, 200, true, "a;b;1"},
        {"HTTP/1.1 100 Continue\r\n\r\n" + board, ReplyRead::complete, 200, true, "a;b;1"},
        {"HTTP/1.1 503 Service Unavailable\r\nContent-Length: 11\r\nConnection: close\r\n\r\n"
         "Error: busy",
         ReplyRead::complete, 503, false, "Error: busy"},
        {"HTTP/1.0 200 OK\r\nContent-Length: 4\r\n\r\nDone", ReplyRead::complete, 200, false,
         "Done"},
        {"HTTP/1.0 200 OK\r\nConnection: Keep-Alive\r\nContent-Length: 4\r\n\r\nDone",
         ReplyRead::complete, 200, true, "Done"},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nDone\r\n0\r\n\r\n",
         ReplyRead::malformed, 0, true, ""},
        {"HTTP/1.1 200 OK\r\n\r\nDone", ReplyRead::malformed, 0, true, ""},
        {"HTTP/1.1 200 OK\r\nContent-Length: 4x\r\n\r\nDone", ReplyRead::malformed, 0, true, ""},
        {"SSH-2.0-OpenSSH\r\n\r\n", ReplyRead::malformed, 0, true, ""},
    };
    for (const Case& c : cases) {
        load::Reply reply;
        std::size_t consumed = 0;
        ASSERT_EQ(ReadReply(c.bytes, reply, consumed), c.read) << c.bytes;
        // For a malformed reply the status, keepAlive and body in the table are only fillers and
        // are not compared.
        if (c.read != ReplyRead::complete) continue;
        EXPECT_EQ(reply.status, c.status) << c.bytes;
        EXPECT_EQ(reply.keepAlive, c.keepAlive) << c.bytes;
        EXPECT_EQ(reply.body, c.body) << c.bytes;
        // What follows the consumed bytes must be the start of the next reply, if there is one.
        // The first case leaves the 8 bytes "HTTP/1.1"; the others leave nothing, so a skipped 100
        // Continue has to be counted as consumed too.
        EXPECT_EQ(c.bytes.substr(consumed), c.bytes.ends_with("HTTP/1.1") ? "HTTP/1.1" : "");
    }
}

}  // namespace
}  // namespace velmora::server::testing
