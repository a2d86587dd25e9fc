/*
 * Pins the text form in which player names travel: a list is joined with semicolons and split
 * again with empty pieces kept, and a typed name is reduced to characters that cannot upset that
 * form, or refused with nullopt.
 */
#include "game/multiplayer/online_names.h"

#include <gtest/gtest.h>

namespace velmora::game::online_names {
namespace {

TEST(OnlineNames, listTravelsAsOneStringWithEveryPieceKept) {
    EXPECT_EQ(ExportDataArray({"Ann", "Bob"}), "Ann;Bob");
    EXPECT_EQ(ExportDataArray({}), "");
    EXPECT_EQ(ImportDataArray("Ann;Bob"), (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(ImportDataArray("Ann;;B;"), (std::vector<std::string>{"Ann", "", "B", ""}));
    // An empty list does not come back empty: it exports as "", which imports as one empty name.
    EXPECT_EQ(ImportDataArray(""), (std::vector<std::string>{""}));
}

TEST(OnlineNames, typedNamesAreTrimmedAndKeptInSavableCharacters) {
    EXPECT_EQ(CleanTyped("  Ann  "), "Ann");
    EXPECT_EQ(CleanTyped("Ann Lee"), "AnnLee");
    // The ë goes as a whole, both of its UTF-8 bytes, while the digit and the hyphen stay.
    EXPECT_EQ(CleanTyped("Zoë-9"), "Zo-9");
    EXPECT_EQ(CleanTyped(std::string(40, 'a')), std::string(32, 'a'));
    EXPECT_EQ(CleanTyped("   "), std::nullopt);
    EXPECT_EQ(CleanTyped(""), std::nullopt);
    EXPECT_EQ(CleanTyped("Ann;Bob"), std::nullopt);  // would split into two players
    EXPECT_EQ(CleanTyped("ナナ"), std::nullopt);
}

}  // namespace
}  // namespace velmora::game::online_names
