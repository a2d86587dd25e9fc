#pragma once
// What the progression scenarios share: the first launch's tutorial run and
// its bonus (the coins a new player starts spending), launches that use the
// server the game embeds, and the admin command that publishes goals into
// that server's store in the data folder.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "scenario_support.h"

namespace velmora::testing {

class ProgressionScenario : public Scenario {
  protected:
    // One launch on the data folder with `lines` as its script; `online`
    // starts (or finds) the embedded server.
    nlohmann::json Play(const std::string& lines, bool online = false) {
        return LaunchScript(lines, {"--device-id", "abc123xyz", "--seed", "7"}, online);
    }

    // "publish-mission" or "publish-challenge" into the embedded server's
    // store; the command's exit status.
    int Publish(const std::string& command, const std::string& record) const {
        const std::string line = ServerBinary() + " " + command + " '" + record + "' --data-dir '" +
                                 dir_.string() + "' >/dev/null 2>&1";
        return std::system(line.c_str());
    }

    // The embedded server of these launches gets a free port of its own:
    // a game or test elsewhere on the machine holding the usual one would
    // serve them from its own store.
    void SetUp() override {
        Scenario::SetUp();
        ::setenv("VELMORA_LOCAL_PORT", std::to_string(FreePort()).c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("VELMORA_LOCAL_PORT");
        Scenario::TearDown();
    }

  private:
    static int FreePort() {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(fd);
        return ntohs(address.sin_port);
    }
    static std::string ServerBinary() {
        if (const char* dir = std::getenv("VELMORA_BINARY_DIR"); dir && *dir)
            return std::string(dir) + "/bin/velmora-server";
        std::error_code ec;
        const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
        return (self.parent_path() / "velmora-server").string();
    }
};

}  // namespace velmora::testing
