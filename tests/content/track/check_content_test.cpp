// The authored track against the content check, and the check against
// deliberately broken copies of it.
#include "content/track/check_content.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "content/track/track_content.h"

namespace velmora::content {
namespace {

namespace fs = std::filesystem;

// VELMORA_SOURCE_DIR has to be set for these tests, as the path is built straight from what getenv
// returns.
fs::path SourceData() {
    return fs::path(std::getenv("VELMORA_SOURCE_DIR")) / "content" / "track" / "data";
}

// The check returns its findings as text, so a failed comparison prints the file and field at
// fault.
TEST(TrackContent, builtInTrackPassesTheCheck) {
    EXPECT_EQ(CheckContent(""), "");
    EXPECT_EQ(CheckContent(SourceData().string()), "");
    // The content root works as well as the data folder itself.
    EXPECT_EQ(CheckContent((fs::path(std::getenv("VELMORA_SOURCE_DIR")) / "content").string()), "");
}

TEST(TrackContent, builtInTrackHasTheAuthoredBreadth) {
    const TrackContent& track = BuiltInTrack();
    EXPECT_GE(track.table.listIndexScenesNormal.size(), 3u);
    EXPECT_GE(track.table.listIndexScenesBonus.size(), 2u);
    // The lists hold indices into table.scenes, not scenes themselves.
    for (int s : track.table.listIndexScenesNormal)
        EXPECT_GE(track.table.scenes[s].codes.size(), 12u);
    // A set, so a code that several scenes share or one scene repeats counts once towards the
    // thirty.
    std::set<std::string> used;
    for (const auto& scene : track.table.scenes)
        used.insert(scene.codes.begin(), scene.codes.end());
    EXPECT_GE(used.size(), 30u);
    // Every kind of pickup the rules use appears somewhere.
    std::set<game::TypeItems> kinds;
    std::set<std::string> models;
    std::set<game::TypeBarrier> barriers;
    bool wallForHoverboard = false, drivingWithHorn = false, runnableTop = false;
    for (const auto& piece : track.pieces) {
        // Looping over the two addresses visits displays and insteads with the same code and
        // without copying either list.
        for (const auto* list : {&piece->displays, &piece->insteads})
            for (const PieceEntry& e : *list) {
                if (e.kind == PieceEntry::Kind::item) {
                    kinds.insert(e.typeItem);
                    // Pickups stop here, so the model and barrier sets below are filled by
                    // obstacles alone.
                    continue;
                }
                models.insert(e.model);
                barriers.insert(e.typeBarrier);
                // The flags gather over the whole track, but each needs a single entry that meets
                // its full condition: a wall on one obstacle and supportSkis on another would not
                // do.
                wallForHoverboard =
                    wallForHoverboard || (e.supportSkis && (e.wallLeft || e.wallRight));
                drivingWithHorn = drivingWithHorn || (e.speedMove < 0 && e.horn && e.lights);
                runnableTop = runnableTop ||
                              (e.model == "ramp" && e.typeBarrier == game::TypeBarrier::neverFall);
            }
        // Coins can be authored as rows rather than as item entries, so a piece with a row counts
        // as having the coin kind.
        if (!piece->coinRows.empty()) kinds.insert(game::TypeItems::coin);
    }
    // Walks the enum by number from 0 up to and including endTunner, so the values in between must
    // be contiguous. A kind added after endTunner is not covered until this bound moves.
    for (int k = 0; k <= static_cast<int>(game::TypeItems::endTunner); ++k) {
        EXPECT_TRUE(kinds.count(static_cast<game::TypeItems>(k)))
            << game::TypeItemsName(static_cast<game::TypeItems>(k));
    }
    EXPECT_EQ(barriers.size(), 4u);
    EXPECT_TRUE(wallForHoverboard);
    EXPECT_TRUE(drivingWithHorn);
    EXPECT_TRUE(runnableTop);
    for (const char* m :
         {"block", "lowBar", "highBar", "cone", "ramp", "train", "car", "wall", "fence", "road"})
        EXPECT_TRUE(models.count(m)) << m;
}

// Gives each test its own copy of the authored data to damage, so the source tree is never
// written. The members are public because the lambdas in the rule table call Read, Write and
// WriteText from outside the class.
class BrokenContent : public ::testing::Test {
  public:
    void SetUp() override {
        // A parameterised case's name holds a '/'.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        // The process id keeps test processes running at the same time out of each other's
        // folders, and the test name separates the cases within one process.
        dir_ = fs::temp_directory_path() /
               ("velmora-track-" + std::to_string(::getpid()) + "-" + name);
        // Clears what an interrupted run may have left under the same name; fs::copy without an
        // overwrite option fails on files that already exist.
        fs::remove_all(dir_);
        fs::copy(SourceData(), dir_, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Parsing throws on invalid JSON, so a file has to be read before it is broken with WriteText.
    nlohmann::json Read(const std::string& name) {
        std::ifstream in(dir_ / name);
        return nlohmann::json::parse(in);
    }
    void Write(const std::string& name, const nlohmann::json& json) {
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // before Check reads it.
        std::ofstream(dir_ / name) << json.dump(2);
    }
    // Bypasses the JSON library, which could not write a malformed file.
    void WriteText(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name) << text;
    }
    std::string Check() { return CheckContent(dir_.string()); }

    fs::path dir_;
};

// One way to damage the data: a label that also becomes the test's name, the edit itself, and the
// text the check must then report.
struct BrokenRule {
    const char* what;
    std::function<void(BrokenContent&)> breakIt;
    const char* expected;
};

class BrokenRules : public BrokenContent, public ::testing::WithParamInterface<BrokenRule> {};

// Looks for the expected text anywhere in the message, so the check may say more around it. The
// expected text carries file, field path and reason together, so a right reason given for the
// wrong field still fails.
TEST_P(BrokenRules, eachIsNamedByFileAndField) {
    GetParam().breakIt(*this);
    const std::string message = Check();
    EXPECT_NE(message.find(GetParam().expected), std::string::npos) << "got \"" << message << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Rules, BrokenRules,
    ::testing::Values(
        BrokenRule{
            "normal scene too short",
            [](BrokenContent& t) {
                auto j = t.Read("scenes.json");
                // Four codes against a limit of six; the smallest scene to pass this rule would
                // have seven.
                j["scenes"][1]["codes"] = {"B00", "B01", "B02", "B03"};
                t.Write("scenes.json", j);
            },
            "scenes.json: scenes[1].codes: a normal scene needs more than maxShowTerrainFront (6) "
            "codes, it has 4"},
        BrokenRule{"bonus scene too short",
                   [](BrokenContent& t) {
                       auto j = t.Read("scenes.json");
                       // Seven codes sit exactly on the limit, which pins the comparison as
                       // strictly more than: eight would be the least allowed.
                       j["scenes"][3]["codes"] = {"X00", "X01", "X02", "X03", "X04", "X00", "X01"};
                       t.Write("scenes.json", j);
                   },
                   "scenes.json: scenes[3].codes: a bonus scene needs more than maxShowTerrainBack "
                   "+ 1 (7) "
                   "codes, it has 7"},
        BrokenRule{"code without template",
                   [](BrokenContent& t) {
                       auto j = t.Read("scenes.json");
                       j["scenes"][0]["codes"][3] = "Z99";
                       t.Write("scenes.json", j);
                   },
                   "scenes.json: scenes[0].codes[3]: no piece file has the code \"Z99\""},
        BrokenRule{"variant missing from its scene",
                   [](BrokenContent& t) {
                       auto j = t.Read("pieces/B00.json");
                       // Braces around one string make a JSON array with one element, hence
                       // variants[0] in the message.
                       j["variants"] = {"C00"};
                       t.Write("pieces/B00.json", j);
                   },
                   "pieces/B00.json: variants[0]: \"C00\" is not in scene \"Suburb\""},
        BrokenRule{
            "alternates in a cycle",
            [](BrokenContent& t) {
                auto j = t.Read("pieces/A19.json");
                // Closes a ring: the first instead, chainBar, now points to loop, and the entry
                // added below points back to chainBar. Both ids exist, so the missing-id rule
                // can't be what fires.
                j["insteads"][0]["other"] = "loop";
                // Each inner brace is a pair that starts with a string, so the JSON library builds
                // an object from them and not an array of arrays.
                j["insteads"].push_back({{"kind", "barrier"},
                                         {"model", "cone"},
                                         {"lane", 0},
                                         {"z", 0},
                                         {"length", 1},
                                         {"id", "loop"},
                                         {"other", "chainBar"}});
                t.Write("pieces/A19.json", j);
            },
            "pieces/A19.json: insteads[0].other: alternates form a cycle (chainBar -> loop -> "
            "chainBar)"},
        BrokenRule{"alternate that does not exist",
                   [](BrokenContent& t) {
                       auto j = t.Read("pieces/A10.json");
                       j["displays"][0]["other"] = "nothing";
                       t.Write("pieces/A10.json", j);
                   },
                   "pieces/A10.json: displays[0].other: no instead has the id \"nothing\""},
        BrokenRule{
            "not JSON",
            [](BrokenContent& t) { t.WriteText("pieces/A03.json", "{ \"code\": \"A03\", "); },
            "pieces/A03.json: (top): not valid JSON"},
        BrokenRule{"misspelt field",
                   [](BrokenContent& t) {
                       auto j = t.Read("pieces/A03.json");
                       // Adds a key and leaves the others alone, so only the rule against unknown
                       // names can catch it. Without that rule a typing slip would pass unnoticed.
                       j["lenght"] = 40;
                       t.Write("pieces/A03.json", j);
                   },
                   "pieces/A03.json: lenght: unknown field"},
        BrokenRule{"chance out of range",
                   [](BrokenContent& t) {
                       auto j = t.Read("pieces/A03.json");
                       j["displays"][1]["percentShow"] = 140;
                       t.Write("pieces/A03.json", j);
                   },
                   "pieces/A03.json: displays[1].percentShow: must be between 0 and 100"},
        BrokenRule{"obstacle off the piece",
                   [](BrokenContent& t) {
                       auto j = t.Read("pieces/A02.json");
                       j["displays"][0]["z"] = 30;
                       t.Write("pieces/A02.json", j);
                   },
                   "pieces/A02.json: displays[0].z: outside the piece"},
        BrokenRule{"code not matching its file",
                   [](BrokenContent& t) {
                       auto j = t.Read("pieces/C05.json");
                       // Only the code inside changes; the file keeps the name C05.json, and the
                       // two must agree.
                       j["code"] = "C55";
                       t.Write("pieces/C05.json", j);
                   },
                   "pieces/C05.json: code: \"C55\" does not match the file name"},
        BrokenRule{"only one normal scene",
                   [](BrokenContent& t) {
                       auto j = t.Read("scenes.json");
                       // Two entries but one scene: the rule counts different scenes, not the
                       // length of the list.
                       j["listIndexScenesNormal"] = {0, 0};
                       t.Write("scenes.json", j);
                   },
                   "scenes.json: listIndexScenesNormal: needs at least two different scenes"},
        BrokenRule{
            "menu start on an obstacle",
            [](BrokenContent& t) {
                auto j = t.Read("scenes.json");
                j["scenes"][0]["codes"][0] = "A05";
                t.Write("scenes.json", j);
            },
            "scenes.json: scenes[0].codes[0]: the first piece of a normal scene must support the "
            "menu"}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in a case name, so "not JSON"
        // becomes "notJSON". Two labels that differ only in spaces or punctuation would collide.
        // The cast is needed because isalnum is undefined for negative char values.
        std::string name = info.param.what;
        std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        return name;
    });

// Covers a folder that doesn't exist and then a folder without its scene table. The second step
// deletes the file only from this test's copy.
TEST_F(BrokenContent, missingFolderAndTableAreReported) {
    EXPECT_NE(CheckContent((dir_ / "nowhere").string()).find("no such folder"), std::string::npos);
    fs::remove(dir_ / "scenes.json");
    EXPECT_NE(Check().find("scenes.json: (top): missing"), std::string::npos);
}

}  // namespace
}  // namespace velmora::content
