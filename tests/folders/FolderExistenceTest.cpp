#include <gtest/gtest.h>
#include <sys/stat.h>

#include "folders/FolderQueries.h"
#include "support/TempTree.h"
#include "support/Unprivileged.h"

namespace tarnwell {
namespace {

class FolderExistence : public ::testing::Test {
  protected:
    void SetUp() override {
        tree.WriteFile("folder/file.txt", "x");
        tree.MakeSymlink("link-to-folder", "folder");
        tree.MakeSymlink("link-to-file", "folder/file.txt");
        tree.MakeSymlink("dangling", "nowhere");
        ASSERT_EQ(mkfifo(tree.Path("fifo").c_str(), 0644), 0);
    }
    test::TempTree tree;
};

TEST_F(FolderExistence, FolderExistsOnlyForRealFolders) {
    const struct {
        std::string path;
        bool expected;
    } cases[] = {
        {tree.Path("folder"), true},
        {tree.Path("folder/"), true},
        {"  " + tree.Path("folder/") + " ", true},
        {"/", true},
        {tree.Path("link-to-folder"), false},
        {tree.Path("link-to-folder/"), false},
        {tree.Path("folder/file.txt"), false},
        {tree.Path("missing"), false},
        {"", false},
        {"   ", false},
    };
    for (const auto& c : cases) EXPECT_EQ(FolderExists(c.path), c.expected) << c.path;
}

TEST_F(FolderExistence, FileExistsForFilesAndLinks) {
    const struct {
        std::string path;
        bool expected;
    } cases[] = {
        {tree.Path("folder/file.txt"), true}, {tree.Path("link-to-file"), true},
        {tree.Path("dangling"), true},        {tree.Path("link-to-folder"), true},
        {tree.Path("folder"), false},         {tree.Path("fifo"), false},
        {tree.Path("missing"), false},        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(FileExists(c.path), c.expected) << c.path;
}

TEST_F(FolderExistence, WriteProtectionProbeLeavesNothingBehind) {
    std::string errText = "stale";
    EXPECT_FALSE(IsWriteProtected(tree.Path("folder"), errText));
    EXPECT_EQ(errText, "");
    EXPECT_FALSE(FileExists(tree.Path("folder/klasdjfdskjfkjkwjkweoewiroew.txt")));

    EXPECT_TRUE(IsWriteProtected(tree.Path("missing"), errText));
    EXPECT_EQ(errText, "No such file or directory");
    EXPECT_TRUE(IsWriteProtected("", errText));
}

TEST_F(FolderExistence, AFolderOthersCannotWriteIsWriteProtected) {
    test::OpenToOthers(tree.Root());
    test::OpenToOthers(tree.Path("folder"));
    const std::string result = test::RunUnprivileged([&] {
        std::string errText;
        return std::to_string(IsWriteProtected(tree.Path("folder"), errText)) + " " + errText;
    });
    EXPECT_EQ(result, "1 Permission denied");
}

TEST(FolderCreation, CreateFolderMakesOneLevel) {
    test::TempTree tree;
    EXPECT_TRUE(CreateFolder(tree.Path("new")));
    EXPECT_TRUE(FolderExists(tree.Path("new")));
    EXPECT_FALSE(CreateFolder(tree.Path("new")));  // exists already
    EXPECT_FALSE(CreateFolder(tree.Path("missing/new")));
    EXPECT_FALSE(CreateFolder(""));
}

TEST(FolderCreation, CreateFolderPathMakesEveryMissingLevel) {
    test::TempTree tree;
    tree.MakeFolder("a");
    EXPECT_TRUE(CreateFolderPath(tree.Path("a/b/c/")));
    EXPECT_TRUE(FolderExists(tree.Path("a/b/c")));
    EXPECT_TRUE(CreateFolderPath(tree.Path("a/b/c")));  // all there already
    EXPECT_FALSE(CreateFolderPath("relative/path/"));

    tree.WriteFile("plain", "x");
    EXPECT_FALSE(CreateFolderPath(tree.Path("plain/sub/")));
}

TEST(FolderCreation, CreateFolderPathStopsAtTheFirstRefusedLevel) {
    test::TempTree tree;
    tree.MakeFolder("ro");
    test::OpenToOthers(tree.Root());
    test::OpenToOthers(tree.Path("ro"));
    const std::string result = test::RunUnprivileged(
        [&] { return std::to_string(CreateFolderPath(tree.Path("ro/b/c/"))); });
    EXPECT_EQ(result, "0");
    EXPECT_FALSE(FolderExists(tree.Path("ro/b")));
}

// Sets or unsets an environment variable for the life of the object.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, hadOld_ = true;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { hadOld_ ? setenv(name_, old_.c_str(), 1) : unsetenv(name_); }

  private:
    const char* name_;
    std::string old_;
    bool hadOld_ = false;
};

TEST(SpecialFolders, AppDataIsTheUserConfigurationFolder) {
    ScopedEnv home("HOME", "/home/someone");
    {
        ScopedEnv config("XDG_CONFIG_HOME", "/custom/config");
        EXPECT_EQ(GetSpecialFolderPath(kAppDataFolderId), "/custom/config");
        EXPECT_EQ(GetSpecialFolderPath(5), "");
    }
    {
        ScopedEnv config("XDG_CONFIG_HOME", "relative/config");
        EXPECT_EQ(GetSpecialFolderPath(kAppDataFolderId), "/home/someone/.config");
    }
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(GetSpecialFolderPath(kAppDataFolderId), "/home/someone/.config");
}

TEST(SpecialFolders, AppDataFilePathCreatesTheMissingFolders) {
    test::TempTree tree;
    ScopedEnv config("XDG_CONFIG_HOME", tree.Path("fresh/config").c_str());
    EXPECT_EQ(GetAppDataFilePath("tnw.usr", "Tarnwell"),
              tree.Path("fresh/config/Tarnwell/tnw.usr"));
    EXPECT_TRUE(FolderExists(tree.Path("fresh/config/Tarnwell")));
}

}  // namespace
}  // namespace tarnwell
