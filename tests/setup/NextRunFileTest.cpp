/*
 * Points XDG_CONFIG_HOME at a folder that does not exist yet and checks that NextRunFile returns
 * tnw.usr inside a subfolder named by program text 310, which it creates.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "setup/NextRunFile.h"
#include "setup/ProgramText.h"
#include "support/ScopedEnvironment.h"
#include "support/TempTree.h"

namespace tarnwell {
namespace {

TEST(NextRunFileTest, LiesInTheProgramsConfigurationFolderWhichItCreates) {
    // The expected path is built from GetText(310), so the catalogue must load first.
    ASSERT_TRUE(LoadProgramText(TARNWELL_SOURCE_DIR "/data", "tnw.dat").ok);
    test::TempTree tree;
    test::ScopedEnvironment config("XDG_CONFIG_HOME", tree.Path("fresh/config"));
    EXPECT_EQ(NextRunFile(), tree.Path("fresh/config/") + GetText(310) + "/tnw.usr");
    EXPECT_TRUE(std::filesystem::is_directory(tree.Path("fresh/config/") + GetText(310)));
}

}  // namespace
}  // namespace tarnwell
