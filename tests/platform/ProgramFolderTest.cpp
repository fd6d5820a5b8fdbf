/*
 * Checks how the program finds its own folder and its data folder. ExecutableFolder and
 * FindProgramDataFolder are compared with the canonical build output folder. FindDataFolder is run
 * against a temporary prefix/bin and prefix/share/tarnwell layout to show its search order: the
 * given folder first, then the share folder. When neither holds a regular file of that name, the
 * given folder comes back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/ProgramFolder.h"
#include "support/TempTree.h"

namespace tarnwell {
namespace {

using test::TempTree;

// Resolves links and relative parts so the result can be compared with the folders the functions
// return, which end in "/".
std::string CanonicalFolder(const std::string& folder) {
    return std::filesystem::canonical(folder).string() + "/";
}

TEST(ExecutableFolder, IsTheFolderOfTheRunningTest) {
    // The build puts the test executables into TARNWELL_BIN_DIR.
    EXPECT_EQ(ExecutableFolder(), CanonicalFolder(TARNWELL_BIN_DIR));
}

TEST(FindProgramDataFolder, FindsTheCatalogueCopiedBesideTheExecutables) {
    EXPECT_EQ(FindProgramDataFolder("tnw.dat"), CanonicalFolder(TARNWELL_BIN_DIR));
}

class FindDataFolderTest : public ::testing::Test {
  protected:
    TempTree tree;
    // Members are initialised in declaration order, so the tree exists before bin is made inside
    // it. share is only a path, created by the tests that write into it.
    std::string bin = tree.MakeFolder("prefix/bin/");
    std::string share = tree.Root() + "prefix/share/tarnwell/";
};

TEST_F(FindDataFolderTest, InstalledLayoutBesideTheExecutable) {
    tree.WriteFile("prefix/share/tarnwell/tnw.dat", "1\tone\n");
    EXPECT_EQ(FindDataFolder(bin, "tnw.dat"), share);
    // A folder given without its final "/" is found the same way.
    EXPECT_EQ(FindDataFolder(bin.substr(0, bin.size() - 1), "tnw.dat"), share);
}

TEST_F(FindDataFolderTest, ExecutableFolderComesFirst) {
    tree.WriteFile("prefix/bin/tnw.dat", "1\tone\n");
    tree.WriteFile("prefix/share/tarnwell/tnw.dat", "1\tone\n");
    EXPECT_EQ(FindDataFolder(bin, "tnw.dat"), bin);
}

TEST_F(FindDataFolderTest, OnlyARegularFileCounts) {
    tree.MakeFolder("prefix/bin/tnw.dat");
    tree.WriteFile("prefix/share/tarnwell/tnw.dat", "1\tone\n");
    // A folder named like the file is passed over, and the search goes on to the share folder.
    EXPECT_EQ(FindDataFolder(bin, "tnw.dat"), share);
}

TEST_F(FindDataFolderTest, NeitherPlaceHoldsTheFileGivesTheExecutableFolder) {
    tree.WriteFile("prefix/share/tarnwell/other.dat", "1\tone\n");
    EXPECT_EQ(FindDataFolder(bin, "tnw.dat"), bin);
    // An empty executable folder gives an empty result.
    EXPECT_EQ(FindDataFolder("", "tnw.dat"), "");
}

}  // namespace
}  // namespace tarnwell
