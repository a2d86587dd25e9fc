/*
 * Tests the static Device state: where the data folder and stored identifier live, how the
 * language is derived, which addresses may be opened, and the quit flag. Because that state
 * outlives a single test, the fixture resets it on both sides of each one, and tests also call
 * Reset midway to imitate a new launch. ScopedEnv overrides environment variables for a block, and
 * TempDir supplies the folders, so expected paths are built from known roots. Opening an address
 * is checked twice: through an installed handler that records calls, and through a fake xdg-open
 * placed first on PATH.
 */
#include "engine/platform/device.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/engine/platform/temp_dir.h"

namespace velmora::engine {
namespace {

using testing::TempDir;

// Saves and restores environment variables the device reads.
class ScopedEnv {
  public:
    // A null value unsets the variable, which differs from setting it to "". Callers may pass
    // c_str() of a temporary, since setenv copies the text before the full expression ends. List
    // each name once: a second entry would save the already overridden value and restore that one
    // last.
    ScopedEnv(std::initializer_list<std::pair<const char*, const char*>> values) {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name);
            // The old value is copied before setenv runs, because the pointer from getenv may not
            // survive a change to the environment. The optional keeps "was unset" apart from "was
            // empty" for the destructor.
            saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
            if (value) {
                ::setenv(name, value, 1);
            } else {
                ::unsetenv(name);
            }
        }
    }
    ~ScopedEnv() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// A missing file reads as an empty string, which the polling loop in the browser test relies on.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DeviceTest : public ::testing::Test {
  protected:
    void SetUp() override { Device::Reset(); }
    void TearDown() override { Device::Reset(); }
};

TEST_F(DeviceTest, identifierIsGeneratedOnceAndKeptInTheDataFolder) {
    TempDir dir;
    // The identifier is later read from this "data" subfolder, so storing it must also work when
    // the folder has not been made by the test.
    Device::SetDataDir(dir.File("data"));
    const std::string id = Device::UniqueIdentifier();
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    EXPECT_EQ(ReadFile(dir.Path() / "data" / "device-id"), id + "\n");

    // Without the Reset, the second read could be answered from memory and would prove nothing
    // about the file.
    Device::Reset();  // a later launch
    Device::SetDataDir(dir.File("data"));
    EXPECT_EQ(Device::UniqueIdentifier(), id);

    // There is no Reset here, so changing the folder alone must make Device drop the identifier it
    // had.
    TempDir other;
    Device::SetDataDir(other.File("data"));
    EXPECT_NE(Device::UniqueIdentifier(), id) << "another device, another identifier";

    Device::SetUniqueIdentifier("abc123xyz");
    EXPECT_EQ(Device::UniqueIdentifier(), "abc123xyz");
    // 33 is the 32 hexadecimal digits plus the newline, so the generated identifier is still there
    // and not the nine characters of "abc123xyz".
    EXPECT_EQ(ReadFile(other.Path() / "data" / "device-id").size(), 33u)
        << "a given identifier is not written over the stored one";
}

// Only the line end is stripped. Capitals, the hyphen and the space stay, although a generated
// identifier would contain none of them.
TEST_F(DeviceTest, storedIdentifierIsUsedAsItIs) {
    TempDir dir;
    std::ofstream(dir.File("device-id")) << "Legacy-ID 42\n";
    Device::SetDataDir(dir.Path().string());
    EXPECT_EQ(Device::UniqueIdentifier(), "Legacy-ID 42");
}

TEST_F(DeviceTest, dataFolderDefaultsFollowXdgAndAreCreated) {
    TempDir dir;
    {
        // HOME is set too, so the result shows that XDG_DATA_HOME takes priority over it.
        ScopedEnv env{{"XDG_DATA_HOME", dir.File("xdg").c_str()},
                      {"HOME", dir.File("home").c_str()}};
        EXPECT_EQ(Device::DataDir(), dir.File("xdg") + "/velmora");
        EXPECT_TRUE(std::filesystem::is_directory(dir.File("xdg") + "/velmora"));
    }
    // Clears the first result, so the second block has to work the folder out again from its own
    // variables.
    Device::Reset();
    {
        // A relative XDG_DATA_HOME is not allowed by the XDG base directory rules and is ignored.
        ScopedEnv env{{"XDG_DATA_HOME", "relative"}, {"HOME", dir.File("home").c_str()}};
        EXPECT_EQ(Device::DataDir(), dir.File("home") + "/.local/share/velmora");
        EXPECT_TRUE(std::filesystem::is_directory(dir.File("home") + "/.local/share/velmora"));
    }
}

TEST_F(DeviceTest, systemLanguageComesFromTheAppOrElseThePosixEnvironmentOrder) {
    // One row of the environment; a null pointer means the variable is unset.
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        SystemLanguage expected;
    };
    // LC_ALL beats LC_MESSAGES, which beats LANG. An empty value is passed over like an unset one,
    // so {"", "", "zh_TW.UTF-8"} reaches LANG. "C" is a real value and ends the search, so that
    // row gives Unknown even though LANG names French.
    const Case cases[] = {
        {nullptr, nullptr, "fr_FR.UTF-8", SystemLanguage::French},
        {nullptr, "de_DE.UTF-8", "fr_FR.UTF-8", SystemLanguage::German},
        {"vi_VN", "de_DE.UTF-8", "fr_FR.UTF-8", SystemLanguage::Vietnamese},
        {"", "", "zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"C", nullptr, "fr_FR", SystemLanguage::Unknown},
        {nullptr, nullptr, nullptr, SystemLanguage::Unknown},
    };
    for (const auto& c : cases) {
        ScopedEnv env{{"LC_ALL", c.lcAll}, {"LC_MESSAGES", c.lcMessages}, {"LANG", c.lang}};
        EXPECT_EQ(Device::SystemLanguage(), c.expected)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
    // LANG still says French, so Czech can only have come from the explicit setting.
    ScopedEnv env{{"LC_ALL", nullptr}, {"LC_MESSAGES", nullptr}, {"LANG", "fr_FR.UTF-8"}};
    Device::SetSystemLanguage(SystemLanguage::Czech);
    EXPECT_EQ(Device::SystemLanguage(), SystemLanguage::Czech);
}

TEST_F(DeviceTest, openAddressAcceptsOnlyHttpAndHttps) {
    std::vector<std::string> opened;
    Device::SetOpenAddressHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    EXPECT_TRUE(Device::OpenAddress("https://velmora.example/privacy"));
    EXPECT_TRUE(Device::OpenAddress("HTTP://velmora.example/store?id=1&x=%20"));
    // The refused cases are other schemes, no scheme, an empty host, control characters (newline,
    // escape and 0x7f) and the empty string.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "mailto:a@b.c",
                            "velmora.example/privacy", "https://", "https://a.example/\nb",
                            "https://a.example/\x1b[2J", "https://a.example/\x7f", ""}) {
        EXPECT_FALSE(Device::OpenAddress(bad)) << bad;
    }
    // An exact comparison shows two things: no refused address got as far as the handler, and
    // accepted ones arrive in order and unchanged, with the upper-case scheme kept.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://velmora.example/privacy",
                                                "HTTP://velmora.example/store?id=1&x=%20"}));
}

TEST_F(DeviceTest, openAddressStartsTheBrowserWithoutAShell) {
    TempDir dir;
    const std::string record = dir.File("opened.txt");
    const std::string marker = dir.File("shell-ran");
    {
        // The fake browser writes its argument count and first argument as "count|address". A
        // result starting with "1|" therefore proves that the address arrived whole, as a single
        // argument. The inner block closes the stream, so the script is complete before it is run.
        std::ofstream script(dir.File("xdg-open"));
        script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << record << "'\n";
    }
    ::chmod(dir.File("xdg-open").c_str(), 0755);
    // The folder goes in front of the existing PATH, so the fake is found before an installed
    // xdg-open while other programs remain reachable.
    const std::string path =
        dir.Path().string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "");
    ScopedEnv env{{"PATH", path.c_str()}};

    // Shell syntax in the address must reach the browser as text.
    const std::string url =
        "https://a.example/x?q=1;touch${IFS}" + marker + "&r=$(touch${IFS}" + marker + ")'";
    ASSERT_TRUE(Device::OpenAddress(url));
    // The browser runs as its own process and may write after OpenAddress returns, so the record
    // is polled for up to five seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (ReadFile(record).empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(ReadFile(record), "1|" + url);
    // The marker would exist only if a shell had run one of the touch commands in the address.
    EXPECT_FALSE(std::filesystem::exists(marker));

    // PATH now names only a folder that the test never creates, so no xdg-open can be found. This
    // object is destroyed before env, so the two overrides unwind in reverse order.
    ScopedEnv noBrowser{{"PATH", dir.File("empty").c_str()}};
    EXPECT_FALSE(Device::OpenAddress("https://a.example/")) << "no browser to start";
}

TEST_F(DeviceTest, quitIsAFlagForTheAppLoop) {
    EXPECT_FALSE(Device::QuitRequested());
    Device::Quit();
    EXPECT_TRUE(Device::QuitRequested());
    Device::Reset();
    EXPECT_FALSE(Device::QuitRequested());
}

}  // namespace
}  // namespace velmora::engine
