/*
 * Checks how command-line arguments become the app's settings, and how bad ones are turned away.
 * Each test hands ParseOptions a list of strings and reads back one result holding both the
 * options and an error text, where an empty error means success. The first test inspects the
 * values parsed from valid arguments; the second walks a table of faulty ones and inspects only
 * the error.
 */
#include <gtest/gtest.h>

#include "app/app_options.h"

namespace velmora::app {
namespace {

TEST(AppOptions, ParsesTheDriverContract) {
    auto p = ParseOptions({"--headless",
                           "--frame-dt",
                           "0.05",
                           "--size",
                           "360x640",
                           "--data-dir",
                           "/tmp/x",
                           "--device-id",
                           "abc",
                           "--system-language",
                           "fr_FR",
                           "--seed",
                           "9",
                           "--quit-after",
                           "12",
                           "--screenshot",
                           "11:world.png",
                           "--screenshot",
                           "3:menu.png",
                           "--dump-state",
                           "-",
                           "--server",
                           "http://127.0.0.1:9/"});
    // Asserted before any value is read: the seed and quit time are dereferenced below, which is
    // only allowed when they were set.
    ASSERT_EQ(p.error, "");
    const AppOptions& o = p.options;
    EXPECT_TRUE(o.headless);
    EXPECT_FLOAT_EQ(o.frameDt, 0.05f);
    EXPECT_EQ(o.width, 360);
    EXPECT_EQ(o.height, 640);
    EXPECT_EQ(*o.seed, 9u);
    EXPECT_DOUBLE_EQ(*o.quitAfter, 12);
    // A repeated --screenshot adds an entry, and entries keep the order given, not time order: 11
    // seconds stays first although 3 comes sooner. Each argument splits at the colon into a time
    // and a file.
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[0].file, "world.png");
    EXPECT_DOUBLE_EQ(o.screenshots[1].atSeconds, 3);
    EXPECT_EQ(o.dumpStateFile, "-");
    EXPECT_EQ(o.serverUrl, "http://127.0.0.1:9/");
    EXPECT_TRUE(ParseOptions({"--check-content", "content/track"}).options.checkContent);
    EXPECT_FALSE(o.location);  // the location service is off unless given
    const auto located = ParseOptions({"--location", "21.03,-105.5"}).options.location;
    ASSERT_TRUE(located);
    EXPECT_FLOAT_EQ(located->latitude, 21.03f);
    EXPECT_FLOAT_EQ(located->longitude, -105.5f);
}

TEST(AppOptions, RejectsBadInputWithOneLineNamingIt) {
    struct Case {
        std::vector<std::string> args;
        std::string needle;
    } cases[] = {
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"--frame-dt", "fast"}, "--frame-dt"},
        {{"--frame-dt"}, "--frame-dt"},
        {{"--size", "480"}, "--size"},
        {{"--seed", "-1"}, "--seed"},
        {{"--screenshot", "menu.png"}, "--screenshot"},
        {{"--server", "ftp://x"}, "--server"},
        {{"--offline", "--server", "http://a/"}, "exclude"},
        {{"--quit-after", "nan"}, "--quit-after"},
        {{"--location", "91,0"}, "--location"},
        {{"--location", "10"}, "--location"},
        {{"--location", "1,2,3"}, "--location"},
    };
    for (auto& c : cases) {
        auto p = ParseOptions(c.args);
        // Only a fragment is matched, so the wording may change as long as the needle stays in it.
        EXPECT_NE(p.error.find(c.needle), std::string::npos) << c.args[0] << " -> " << p.error;
        EXPECT_EQ(p.error.find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace velmora::app
