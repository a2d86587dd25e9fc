/*
 * Checks which of several links on one loopback port ends up holding the embedded server. The
 * first Connect starts it, the second gets the same address back without starting another, and the
 * port falls silent once the first link disconnects.
 */
#include "app/server_link.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>

namespace velmora::app {
namespace {

// Binds to port zero so the kernel picks an unused port, and reads the number back with
// getsockname. The socket is closed before returning, so a server can bind that port.
int FreePort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    close(fd);
    return ntohs(a.sin_port);
}

TEST(ServerLink, TheFirstGameStartsTheServerAndASecondOneUsesIt) {
    auto dir =
        std::filesystem::temp_directory_path() / ("velmora-link-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    int port = FreePort();
    std::string error;
    ServerLink first(port), second(port);
    std::string a = first.Connect(false, "", dir.string(), error);
    ASSERT_EQ(error, "");
    EXPECT_TRUE(first.embedded());
    EXPECT_TRUE(LocalPortAnswers(port, 500));
    std::string b = second.Connect(false, "", dir.string(), error);
    EXPECT_EQ(a, b);
    EXPECT_FALSE(second.embedded());
    EXPECT_TRUE(std::filesystem::exists(dir / "velmora-server.db"));
    // Offline and an explicit address never start anything.
    ServerLink third(FreePort());
    EXPECT_EQ(third.Connect(true, "", dir.string(), error), "");
    EXPECT_EQ(third.Connect(false, "http://10.0.0.1:1/", dir.string(), error),
              "http://10.0.0.1:1/");
    EXPECT_FALSE(third.embedded());
    // `second` has not disconnected, yet the port stops answering, because the server lives in
    // `first`.
    first.Disconnect();
    EXPECT_FALSE(LocalPortAnswers(port, 200));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace velmora::app
