/*
 * Pins down the language of run scripts. ParseScript turns text into a list of timed events, or
 * into an error that opens with the source name and line number. ValueMatches, tested last, is the
 * comparison between a typed value and the text a script gives for it.
 */
#include "app/script.h"

#include <gtest/gtest.h>

#include "app/script_player.h"

namespace velmora::app {
namespace {

TEST(Script, ParsesEveryVerbWithAbsoluteAndRelativeTimes) {
    auto s = ParseScript(
        "# a run\n"
        "0.5 await statusGame menu\n"
        "+0.25 click ButtonPlay   # go\n"
        "\n"
        "2 swipe left\n"
        "+1 tap 240 400\n"
        "+0 doubletap 10 20\n"
        "4 press 1 2\n4 move 3 4\n4 release 5 6\n"
        "5 back\n"
        "6 await coinPlayer 10 2.5\n"
        "6.5 type Anna  Maria\n"
        "7 quit\n",
        "s");
    ASSERT_EQ(s.error, "");
    // The comment line and the blank line give no event; the other twelve commands give one each.
    ASSERT_EQ(s.events.size(), 12u);
    // A plus sign counts from the event before: 0.5 + 0.25 = 0.75, and further down 2 + 1 = 3.
    EXPECT_DOUBLE_EQ(s.events[1].time, 0.75);
    EXPECT_EQ(s.events[1].word, "ButtonPlay");
    EXPECT_DOUBLE_EQ(s.events[3].time, 3);
    EXPECT_FLOAT_EQ(s.events[3].x, 240);
    EXPECT_EQ(s.events[9].verb, ScriptVerb::Await);
    EXPECT_DOUBLE_EQ(s.events[9].timeout, 2.5);
    EXPECT_EQ(s.events[10].verb, ScriptVerb::Type);
    // The two spaces between the names come out as one.
    EXPECT_EQ(s.events[10].word, "Anna Maria");
    EXPECT_EQ(s.events[11].verb, ScriptVerb::Quit);
}

TEST(Script, ReportsTheLineAtFault) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"1 jump\n", "s:1: unknown verb 'jump'"},
        {"\n\nsoon quit\n", "s:3: bad time 'soon'"},
        {"1 swipe sideways\n", "s:1: swipe needs left, right, up or down"},
        {"1 tap 3\n", "s:1: tap needs X Y"},
        {"1 await statusGame\n", "s:1: await needs FIELD VALUE [TIMEOUT]"},
        {"1\n", "s:1: missing verb"},
        {"1 type\n", "s:1: type needs TEXT"},
    };
    for (auto& c : cases) EXPECT_EQ(ParseScript(c.text, "s").error, c.error);
    EXPECT_NE(LoadScript("/nonexistent/script").error.find("cannot read script"),
              std::string::npos);
}

TEST(Script, AwaitComparesValuesByKind) {
    EXPECT_TRUE(ValueMatches("menu", "menu"));
    EXPECT_FALSE(ValueMatches("menu", "play"));
    EXPECT_TRUE(ValueMatches(10, "10"));
    EXPECT_TRUE(ValueMatches(2.5, "2.5"));
    EXPECT_FALSE(ValueMatches(10, "ten"));
    EXPECT_TRUE(ValueMatches(true, "true"));
    EXPECT_TRUE(ValueMatches(nullptr, "null"));
}

}  // namespace
}  // namespace velmora::app
