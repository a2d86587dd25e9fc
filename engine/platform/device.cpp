/*
 * Answers questions about the device from one process-wide state object, in which values set by
 * the app come before stored or environment ones. The data folder and the identifier are resolved
 * on first request and then cached. The identifier is read from a file in the data folder, or
 * generated and written there when nothing usable is found. Addresses pass one check before they
 * reach either the handler or the browser.
 */
#include "engine/platform/device.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>

#include "engine/platform/browser_launch.h"
#include "engine/platform/web_client.h"

namespace velmora::engine {
namespace {

namespace fs = std::filesystem;

struct DeviceState {
    std::string dataDir;
    std::string givenId;
    std::string storedId;  // read or generated from the data folder
    std::optional<engine::SystemLanguage> language;
    std::function<bool(const std::string&)> openHandler;
    std::atomic<bool> quit{false};
};

// Built on the first call, so it is ready even for code running during static initialization.
DeviceState& State() {
    static DeviceState state;
    return state;
}

std::string DefaultDataDir() {
    // A relative XDG_DATA_HOME is ignored, as the XDG rules ask, and HOME is tried next.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return (fs::path(xdg) / "velmora").string();
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return (fs::path(home) / ".local" / "share" / "velmora").string();
    }
    return (fs::current_path() / "velmora-data").string();
}

std::string RandomIdentifier() {
    unsigned char bytes[16];
    // getentropy: the system's random source on Linux and in the browser alike.
    if (getentropy(bytes, sizeof bytes) != 0) {
        // Fallback when getentropy fails; it overwrites all 16 bytes.
        std::random_device device;
        for (auto& byte : bytes) byte = static_cast<unsigned char>(device());
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (unsigned char byte : bytes) {
        // High half first: byte 0xa7 becomes "a7", so 16 bytes make 32 characters.
        id += kHex[byte >> 4];
        id += kHex[byte & 0x0f];
    }
    return id;
}

// Whatever the file holds is the identifier: the save data is bound to it, so
// replacing an odd-looking one would make every saved value unreadable.
std::string ReadIdentifier(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line)) return {};
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line.size() > 256) return {};
    for (char c : line) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return {};
    }
    return line;
}

// Written to a temporary file and renamed, so a crash never leaves a
// half-written identifier (which would orphan the save data).
bool WriteIdentifier(const fs::path& file, const std::string& id) {
    // The temporary file sits in the same folder so that the rename stays on one filesystem and
    // replaces the target in one step. The process id keeps two running instances from sharing it.
    const fs::path temporary = file.string() + ".tmp-" + std::to_string(::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const std::string text = id + "\n";
    // A short write counts as a failure.
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // The contents must reach the disk before the rename, or a crash could leave the final name on
    // an empty file.
    const bool synced = written && ::fsync(fd) == 0;
    ::close(fd);
    std::error_code ec;
    if (!synced) {
        fs::remove(temporary, ec);
        return false;
    }
    fs::rename(temporary, file, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return false;
    }
    // Syncing the folder makes the rename itself durable. The identifier is already in place, so a
    // failure here does not change the result.
    if (const int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

engine::SystemLanguage LanguageFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(name); value != nullptr && value[0] != '\0') {
            // The first non-empty variable decides, even if its locale maps to no known language.
            return SystemLanguageFromLocale(value);
        }
    }
    return engine::SystemLanguage::Unknown;
}

}  // namespace

void Device::SetDataDir(const std::string& dir) {
    auto& state = State();
    state.dataDir = dir;
    // The cached identifier came from the previous folder, so the next request must read the new
    // one.
    state.storedId.clear();
}

std::string Device::DataDir() {
    auto& state = State();
    if (state.dataDir.empty()) state.dataDir = DefaultDataDir();
    std::error_code ec;
    // A failure is not reported here; it shows when a file in the folder is opened.
    fs::create_directories(state.dataDir, ec);
    return state.dataDir;
}

void Device::SetUniqueIdentifier(const std::string& id) { State().givenId = id; }

// The identifier given by the app wins and is never written to disk. Otherwise the cached one is
// used, then the file, then a new random one.
std::string Device::UniqueIdentifier() {
    auto& state = State();
    if (!state.givenId.empty()) return state.givenId;
    if (!state.storedId.empty()) return state.storedId;
    const fs::path file = fs::path(DataDir()) / "device-id";
    state.storedId = ReadIdentifier(file);
    if (state.storedId.empty()) {
        state.storedId = RandomIdentifier();
        // On failure the identifier still holds for this launch.
        WriteIdentifier(file, state.storedId);
    }
    return state.storedId;
}

void Device::SetSystemLanguage(engine::SystemLanguage language) { State().language = language; }

engine::SystemLanguage Device::SystemLanguage() {
    const auto& state = State();
    // Without a language set by the app, the environment is read again on each call.
    return state.language ? *state.language : LanguageFromEnvironment();
}

bool Device::IsOpenableAddress(const std::string& url) { return WebClient::IsFetchableUrl(url); }

bool Device::OpenAddress(const std::string& url) {
    if (!IsOpenableAddress(url)) return false;
    const auto& handler = State().openHandler;
    return handler ? handler(url) : LaunchBrowser(url);
}

void Device::SetOpenAddressHandler(std::function<bool(const std::string&)> handler) {
    State().openHandler = std::move(handler);
}

void Device::Quit() { State().quit = true; }

bool Device::QuitRequested() { return State().quit; }

// Clears memory only. The device-id file stays, so a later request for the same folder reads the
// same identifier.
void Device::Reset() {
    auto& state = State();
    state.dataDir.clear();
    state.givenId.clear();
    state.storedId.clear();
    state.language.reset();
    state.openHandler = nullptr;
    state.quit = false;
}

}  // namespace velmora::engine
