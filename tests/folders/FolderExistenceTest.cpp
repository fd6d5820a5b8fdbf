/*
 * Checks the folder query functions against a fresh temporary tree that SetUp builds for each
 * test. The tree holds a real folder with a file, symlinks to the folder, to the file and to
 * nothing, and a named pipe. Table-driven cases cover FolderExists and FileExists. Other tests
 * check that the write probe leaves no file behind, that a full disk is reported as full, that a
 * permission refusal is reported, how folders are created one level or many levels at a time, and
 * how the configuration folder is chosen from XDG_CONFIG_HOME and HOME. Tests that need permission
 * bits to matter open the folders to others and run the query through RunUnprivileged.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "folders/FolderQueries.h"
#include "support/ScopedMount.h"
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
        // A named pipe gives an entry that is neither a folder, a regular file nor a link; the
        // ASSERT makes a failed mkfifo a fatal SetUp failure, so the test body does not run
        // against a partial tree.
        ASSERT_EQ(mkfifo(tree.Path("fifo").c_str(), 0644), 0);
    }
    test::TempTree tree;
};

// The cases show that surrounding spaces are trimmed, that a trailing slash is accepted, and that
// a link to a folder is false even with a trailing slash, so the link itself is examined rather
// than its target.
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
    // Streaming the path into the failure message names the case that failed.
    for (const auto& c : cases) EXPECT_EQ(FolderExists(c.path), c.expected) << c.path;
}

// Any link counts as a file, even a dangling one or one to a folder, while a folder and a named
// pipe do not, so the entry's own kind decides.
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

// The names in a folder, sorted.
std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    // directory_iterator gives no set order and leaves out "." and "..", so sorting is what lets
    // two listings be compared.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A writable folder gives false and clears errText from "stale" to empty. A missing folder gives
// true with the system's error text, and an empty path also counts as protected.
TEST_F(FolderExistence, WriteProtectionProbeLeavesNothingBehind) {
    std::string errText = "stale";
    EXPECT_FALSE(IsWriteProtected(tree.Path("folder"), errText));
    EXPECT_EQ(errText, "");
    // The folder still holds only its own file, so the probe removed what it wrote.
    EXPECT_EQ(NamesIn(tree.Path("folder")), std::vector<std::string>{"file.txt"});

    EXPECT_TRUE(IsWriteProtected(tree.Path("missing"), errText));
    EXPECT_EQ(errText, "No such file or directory");
    EXPECT_TRUE(IsWriteProtected("", errText));
}

// The probe makes a file of a new name and removes only that: a backed-up file
// of the old fixed name, or of the probe's own prefix, stays as it is.
TEST_F(FolderExistence, WriteProbeKeepsEveryFileOfTheUser) {
    // The third name has the probe prefix, this process's id and a zero counter, which is the
    // shape of a probe's own name, yet it must survive the probe.
    const std::vector<std::string> names = {
        "file.txt", "klasdjfdskjfkjkwjkweoewiroew.txt",
        std::string(kWriteProbePrefix) + std::to_string(getpid()) + "-0000000000000000.txt"};
    for (const std::string& name : names) tree.WriteFile("folder/" + name, "mine");
    // Three runs through a path with a trailing slash each return 0, meaning the write succeeded.
    for (int run = 0; run < 3; ++run) EXPECT_EQ(ProbeFolderWrite(tree.Path("folder/")), 0);
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    // Exactly the three user files remain, and the content check below shows none was overwritten.
    EXPECT_EQ(NamesIn(tree.Path("folder")), sorted);
    for (const std::string& name : names) EXPECT_EQ(tree.ReadFile("folder/" + name), "mine");
}

// A full disk is reported as full, not as read-only, and the probe file does
// not stay behind on it.
TEST_F(FolderExistence, WriteProbeOnAFullDiskSaysItIsFull) {
    const std::string small = tree.MakeFolder("small");
    // A 64 KiB tmpfs is mounted on the new folder so that it can be filled; where mounting is not
    // possible the test is skipped with the reason.
    const test::ScopedMount disk = test::ScopedMount::Tmpfs(small, 64 * 1024);
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    {
        std::FILE* filler = std::fopen((small + "/filler").c_str(), "wb");
        ASSERT_NE(filler, nullptr);
        const std::string block(4096, 'x');
        // Each 4096-byte block is flushed at once so that ENOSPC shows up in this loop rather than
        // sitting in the stdio buffer; the loop ends at the first short write or failed flush.
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() &&
               std::fflush(filler) == 0) {
        }
        std::fclose(filler);
    }
    // ProbeFolderWrite returns an errno value; ENOSPC is not a refusal, while EROFS and EACCES
    // are.
    const int error = ProbeFolderWrite(small);
    EXPECT_EQ(error, ENOSPC);
    EXPECT_FALSE(IsWriteRefusal(error));
    // Only the filler remains, so a probe file that could not be written is not left behind.
    EXPECT_EQ(NamesIn(small), std::vector<std::string>{"filler"});
    EXPECT_TRUE(IsWriteRefusal(EROFS));
    EXPECT_TRUE(IsWriteRefusal(EACCES));
}

TEST_F(FolderExistence, AFolderOthersCannotWriteIsWriteProtected) {
    test::OpenToOthers(tree.Root());
    test::OpenToOthers(tree.Path("folder"));
    const std::string result = test::RunUnprivileged([&] {
        std::string errText;
        // std::to_string on a bool promotes it to int, which gives "1" for protected.
        return std::to_string(IsWriteProtected(tree.Path("folder"), errText)) + " " + errText;
    });
    EXPECT_EQ(result, "1 Permission denied");
}

TEST(FolderCreation, CreateFolderMakesOneLevel) {
    test::TempTree tree;
    // CreateFolder makes only the last level. It is false when the folder already exists, when its
    // parent is missing, or when the path is empty.
    EXPECT_TRUE(CreateFolder(tree.Path("new")));
    EXPECT_TRUE(FolderExists(tree.Path("new")));
    EXPECT_FALSE(CreateFolder(tree.Path("new")));  // exists already
    EXPECT_FALSE(CreateFolder(tree.Path("missing/new")));
    EXPECT_FALSE(CreateFolder(""));
}

TEST(FolderCreation, CreateFolderPathMakesEveryMissingLevel) {
    test::TempTree tree;
    tree.MakeFolder("a");
    // Only b and c are missing under the existing a, and both are made. A repeat succeeds, a
    // relative path is refused, and a plain file in the way makes it fail.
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
    // "0" means false, and the missing ro/b shows that nothing was made below the first level this
    // user could not write.
    EXPECT_EQ(result, "0");
    EXPECT_FALSE(FolderExists(tree.Path("ro/b")));
}

// Sets or unsets an environment variable for the life of the object.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is saved only when the variable is set, so the destructor knows whether to
        // restore it or to unset it; a null value unsets the variable.
        if (const char* old = std::getenv(name)) old_ = old, hadOld_ = true;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // Runs in reverse order of construction, so nested ScopedEnv objects of the same name unwind
    // correctly.
    ~ScopedEnv() { hadOld_ ? setenv(name_, old_.c_str(), 1) : unsetenv(name_); }

  private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* name_;
    std::string old_;
    bool hadOld_ = false;
};

TEST(SpecialFolders, AppDataIsTheUserConfigurationFolder) {
    ScopedEnv home("HOME", "/home/someone");
    {
        ScopedEnv config("XDG_CONFIG_HOME", "/custom/config");
        EXPECT_EQ(GetSpecialFolderPath(kAppDataFolderId), "/custom/config");
        // An id other than the app data one gives an empty string.
        EXPECT_EQ(GetSpecialFolderPath(5), "");
    }
    {
        ScopedEnv config("XDG_CONFIG_HOME", "relative/config");
        // A relative XDG_CONFIG_HOME is ignored and HOME/.config is used, the same result as when
        // it is unset below.
        EXPECT_EQ(GetSpecialFolderPath(kAppDataFolderId), "/home/someone/.config");
    }
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(GetSpecialFolderPath(kAppDataFolderId), "/home/someone/.config");
}

TEST(SpecialFolders, AppDataFilePathCreatesTheMissingFolders) {
    test::TempTree tree;
    // setenv copies the value into the environment, so the temporary string from Path may die
    // after this line.
    ScopedEnv config("XDG_CONFIG_HOME", tree.Path("fresh/config").c_str());
    // The result joins the configuration folder, the application folder and the file name, and the
    // call creates the missing "fresh/config/Tarnwell" on the way.
    EXPECT_EQ(GetAppDataFilePath("tnw.usr", "Tarnwell"),
              tree.Path("fresh/config/Tarnwell/tnw.usr"));
    EXPECT_TRUE(FolderExists(tree.Path("fresh/config/Tarnwell")));
}

}  // namespace
}  // namespace tarnwell
