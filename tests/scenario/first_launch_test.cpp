/*
 * Runs the app whole and judges it by what it leaves behind. The Scenario tests launch the game
 * with a device id, then read the JSON state that comes back; dir_ holds the save file and any
 * script. The two launches of the first test must stay in order, since the second counts on what
 * the first saved. The content check calls RunVelmora directly and compares exit codes and exact
 * output text.
 */
#include "scenario_support.h"

namespace velmora::testing {
namespace {

TEST_F(Scenario, FirstLaunchGivesTheNewPlayerStateAndASecondLaunchCountsTwo) {
    // Long enough for the loading scene to hand over to the game scene.
    nlohmann::json first = Launch({"--device-id", "abc123xyz", "--quit-after", "5"});
    // Stops here on unparsable output, because indexing a discarded value throws.
    ASSERT_FALSE(first.is_discarded());
    const auto& m = first["modules"];
    EXPECT_EQ(m["totalScore"], 100);
    EXPECT_EQ(m["totalCoin"], 0);
    EXPECT_EQ(m["totalKey"], 0);
    EXPECT_EQ(m["totalSkis"], 5);
    EXPECT_EQ(m["totalHeadStart"], 3);
    EXPECT_EQ(m["totalScoreBooster"], 0);
    EXPECT_EQ(m["codeHeroUse"], "001");
    EXPECT_EQ(m["codeSkisUse"], "001");
    EXPECT_EQ(m["newMissions"], true);
    EXPECT_EQ(m["statusGame"], "menu");
    EXPECT_EQ(m["totalUseGame"], 1);
    // What the loading scene hands over survives the change to the game scene.
    EXPECT_EQ(m["listResources"], "ListResources");
    EXPECT_EQ(m["poolTerrains"], "PoolTerrains");
    EXPECT_EQ(m["poolOthers"], "PoolOthers");
    EXPECT_EQ(m["containMainGame"], "ContainMainGame");
    // Asserted rather than expected, since the next line indexes element 0.
    ASSERT_EQ(m["audioSource"].size(), 6u);
    EXPECT_FALSE(m["audioSource"][0].is_null());
    // The save store lives in the data folder, with both free-reward stamps.
    EXPECT_TRUE(std::filesystem::exists(dir_ / "save.sqlite"));
    bool skisStamp = false, keyStamp = false;
    for (auto& [key, value] : first["store"].items()) {
        // rfind with position 0 can match only at the start, so this is a prefix test and whatever
        // follows "GetSkis" in the key is ignored.
        skisStamp |= key.rfind("GetSkis", 0) == 0;
        keyStamp |= key.rfind("GetKey", 0) == 0;
    }
    EXPECT_TRUE(skisStamp && keyStamp) << first["store"].dump();

    nlohmann::json second = Launch({"--device-id", "abc123xyz", "--quit-after", "3"});
    EXPECT_EQ(second["modules"]["totalUseGame"], 2);
}

TEST_F(Scenario, ScriptsAwaitTheMenuAfterStartUp) {
    std::string script = (dir_ / "menu.txt").string();
    { std::ofstream(script) << "0 await statusGame menu 10\n+0.5 quit\n"; }
    nlohmann::json state = Launch({"--device-id", "abc123xyz", "--script", script});
    EXPECT_EQ(state["modules"]["statusGame"], "menu");
    // The await may last up to 10 seconds; a smaller end time shows that the menu ended it, not
    // the limit.
    EXPECT_LT(state["time"].get<double>(), 10);
}

}  // namespace
}  // namespace velmora::testing

namespace velmora::testing {
namespace {

TEST(CheckContent, TheBuiltInTrackPassesAndABrokenCopyNamesItsFault) {
    std::ostringstream out, err;
    EXPECT_EQ(app::RunVelmora({"--check-content"}, app::GameWiring(), out, err), 0) << err.str();
    EXPECT_EQ(out.str(), "content ok\n");

    auto dir =
        std::filesystem::temp_directory_path() / ("velmora-badtrack-" + std::to_string(::getpid()));
    // A leftover folder from an earlier process with the same id would make the copy fail on
    // existing files.
    std::filesystem::remove_all(dir);
    std::filesystem::copy(
        std::filesystem::path(VELMORA_SOURCE_DIR_FOR_TESTS) / "content/track/data", dir,
        std::filesystem::copy_options::recursive);
    std::ifstream in(dir / "scenes.json");
    nlohmann::json scenes = nlohmann::json::parse(in);
    in.close();
    scenes["scenes"][0]["codes"][0] = "ZZZ";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // check reads it.
    std::ofstream(dir / "scenes.json") << scenes.dump();
    std::ostringstream out2, err2;
    EXPECT_EQ(app::RunVelmora({"--check-content", dir.string()}, app::GameWiring(), out2, err2), 2);
    // The message gives the path of the edited entry, so changing another index above means
    // changing this text too.
    EXPECT_EQ(err2.str(),
              "velmora: scenes.json: scenes[0].codes[0]: no piece file has the code \"ZZZ\"\n");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace velmora::testing
