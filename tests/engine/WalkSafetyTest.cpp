// The walks never go through a link, whatever is swapped in while they run
// and however deep: nothing outside the target is written or deleted, and the
// run reports what it met. Deep trees with few descriptors, a target reached
// through a bind mount, and source folders that refuse to be read.

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "DeleteFixture.h"
#include "support/FileFaultScope.h"
#include "support/Unprivileged.h"

namespace tarnwell::test {
namespace {

namespace fs = std::filesystem;

// `levels` folders named "d", one inside the other, ending in "/".
std::string Levels(int levels) {
    std::string path;
    for (int i = 0; i < levels; ++i) path += "d/";
    return path;
}

// Every file under the folder (relative path: contents); links as "-> text".
std::map<std::string, std::string> FilesUnder(const std::string& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string relative = entry.path().string().substr(root.size());
        if (entry.is_symlink()) {
            files[relative] = "-> " + fs::read_symlink(entry.path()).string();
        } else if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[relative] = std::string(std::istreambuf_iterator<char>(in), {});
        }
    }
    return files;
}

int OpenDescriptors() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

// The walk's engine with a folder outside both trees that a link swapped into
// the target points at.
class WalkSafety : public DeleteTest {
  public:
    WalkSafety() {
        tree.WriteFile("outside/y/config", "root's own");
        tree.WriteFile("outside/f", "root's own");
        tree.WriteFile("outside/" + Levels(6) + "g", "root's own");
    }
    void TearDown() override { SetFileFault({}); }

    // Puts a link to the outside folder in the place of the target's folder
    // (relative to the target); the folder itself is moved aside within the target.
    void SwapTargetFolderForLink(const std::string& relative) {
        const std::string folder = target + relative;
        const std::string withoutSlash = folder.substr(0, folder.size() - 1);
        if (fs::is_directory(fs::symlink_status(withoutSlash)))
            fs::rename(withoutSlash, withoutSlash + "-moved");
        fs::create_directory_symlink(tree.Path("outside"), withoutSlash);
    }
    // Whether the operation's own walk runs (not the file-existence test before it).
    bool OperationWalks() const { return runner.kind != OperationKind::FileExistenceCheck; }
    bool OutsideUntouched() const { return FilesUnder(tree.Path("outside/")) == outsideBefore; }

    const std::map<std::string, std::string> outsideBefore = {
        {"y/config", "root's own"}, {"f", "root's own"}, {Levels(6) + "g", "root's own"}};
};

struct LinkInTargetCase {
    const char* name;
    bool duringWalk;  // swapped in while the source is walked, else there before the run
};

class BackupLinkInTarget : public WalkSafety,
                           public ::testing::WithParamInterface<LinkInTargetCase> {};

TEST_P(BackupLinkInTarget, AtDepth100NothingIsWrittenThroughIt) {
    // A link at depth 100 of the target (a backed-up link, or one swapped in)
    // where the source now has a folder: its files go nowhere, with an error.
    setup.IncludedSubfolders = {"d"};
    setup.IncludeSubfolders = 1;
    Source(Levels(100) + "y/config", "the user's");
    Source(Levels(110) + "g", "the user's");
    tree.MakeFolder("tgt/" + Levels(100));
    std::optional<FileFaultScope> swap;
    if (GetParam().duringWalk) {
        // Swapped when the walk itself gets there, not when a reader ahead does.
        runner.readAheadThreads = 0;
        const std::string trigger = source + Levels(100);
        swap.emplace([&, trigger](FileCall call, const std::string& path) {
            if (call == FileCall::OpenFolder && path == trigger && OperationWalks())
                SwapTargetFolderForLink(Levels(100));
            return 0;
        });
    } else {
        SwapTargetFolderForLink(Levels(100));
    }

    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles, true), kRunDone) << message;
    EXPECT_TRUE(OutsideUntouched());
    EXPECT_EQ(runner.Record().FilesCopied, 0);
    EXPECT_EQ(runner.Record().ErrorCount, 2);
    EXPECT_TRUE(TextHas(GetText(165) + target + Levels(100) + "y/")) << Text();
    EXPECT_TRUE(TextHas(GetText(165) + target + Levels(110))) << Text();
}

INSTANTIATE_TEST_SUITE_P(Cases, BackupLinkInTarget,
                         ::testing::Values(LinkInTargetCase{"ThereBeforeTheRun", false},
                                           LinkInTargetCase{"SwappedInDuringTheWalk", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WalkSafety, ABackupFindsAHeldTargetFolderReplacedWhenItOpensItAgain) {
    // Few descriptors: the first branch below depth 101 makes the target's
    // folder at depth 100 give its descriptor back; it is swapped for a link
    // before the second branch needs it again.
    runner.heldDescriptorLimit = 4;
    // The walk's own openings are counted, not those of readers ahead.
    runner.readAheadThreads = 0;
    setup.IncludedSubfolders = {"d"};
    setup.IncludeSubfolders = 1;
    for (const char* branch : {"a/", "b/"}) Source(Levels(101) + branch + Levels(6) + "g", "new");
    int branchesOpened = 0;
    FileFaultScope swap([&](FileCall call, const std::string& path) {
        if (call == FileCall::OpenFolder && OperationWalks() &&
            (path == source + Levels(101) + "a/" || path == source + Levels(101) + "b/") &&
            ++branchesOpened == 2)
            SwapTargetFolderForLink(Levels(100));
        return 0;
    });

    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles, true), kRunDone) << message;
    EXPECT_TRUE(OutsideUntouched());
    EXPECT_EQ(branchesOpened, 2);
    EXPECT_EQ(runner.Record().FilesCopied, 1);
    EXPECT_GE(runner.Record().ErrorCount, 1);
}

TEST_F(WalkSafety, ADeletionNeverDeletesThroughALinkSwappedInAtDepth100) {
    // A folder not opened yet is swapped for a link: refused with an error.
    for (const char* branch : {"a/", "b/"}) Target(Levels(100) + branch + "f");
    int branchesOpened = 0;
    FileFaultScope swap([&](FileCall call, const std::string& path) {
        const std::string a = target + Levels(100) + "a/";
        const std::string b = target + Levels(100) + "b/";
        if (call == FileCall::OpenFolder && OperationWalks() && (path == a || path == b) &&
            ++branchesOpened == 1)
            SwapTargetFolderForLink(Levels(100) + (path == a ? "b/" : "a/"));
        return 0;
    });
    ASSERT_EQ(DeleteUnattended(true), kRunDone) << message;
    EXPECT_TRUE(OutsideUntouched());
    EXPECT_EQ(runner.Record().FilesDeleted, 1);
    EXPECT_EQ(runner.Record().DeleteErrorCount, 1);
    EXPECT_TRUE(TextHas("Error: Not a directory (" + target + Levels(100))) << Text();
}

TEST_F(WalkSafety, ADeletionFindsAHeldFolderReplacedWhenItOpensItAgain) {
    // The folder at depth 100 gives its descriptor back while its deep
    // subfolder is emptied; its own file is deleted after that, and by then
    // a link stands in its place.
    runner.heldDescriptorLimit = 4;
    Target(Levels(100) + "f");
    Target(Levels(100) + Levels(6) + "g");
    FileFaultScope swap([&](FileCall call, const std::string& path) {
        if (call == FileCall::OpenFolder && path == target + Levels(101) && OperationWalks())
            SwapTargetFolderForLink(Levels(100));
        return 0;
    });
    ASSERT_EQ(DeleteUnattended(), kRunDone) << message;
    EXPECT_TRUE(OutsideUntouched());
    EXPECT_EQ(runner.Record().FilesDeleted, 1);  // the deep one, in the moved folder
    EXPECT_EQ(runner.Record().DeleteErrorCount, 1);
    EXPECT_TRUE(TextHas("Error: it was replaced by something else during the run (" + target +
                        Levels(100) + ")"))
        << Text();
}

TEST_F(WalkSafety, DeepTreesNeedNoMoreDescriptorsThanTheLimit) {
    // Far more levels than descriptors: ancestors give theirs back and are
    // opened again for their next subfolder, for their files (deletion) and
    // for removing their emptied subfolders.
    runner.heldDescriptorLimit = 3;
    runner.readAheadThreads = 2;
    setup.IncludedSubfolders = {"d", "e"};
    setup.IncludeSubfolders = 1;
    for (int depth = 1; depth <= 40; depth += 3) {
        Source(Levels(depth) + "f" + std::to_string(depth), "x" + std::to_string(depth));
        Source(Levels(depth) + "e/g", "branch");
    }
    Source("e/h", "e");
    const int before = OpenDescriptors();
    int most = 0;
    FileFaultScope watch([&](FileCall call, const std::string&) {
        if (call == FileCall::OpenFolder) most = std::max(most, OpenDescriptors());
        return 0;
    });

    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles, true), kRunDone) << message;
    EXPECT_EQ(runner.Record().ErrorCount, 0) << Text();
    EXPECT_EQ(FilesUnder(target), FilesUnder(source));
    ASSERT_EQ(Run(OperationKind::CheckBackupState, true), kRunDone) << message;
    EXPECT_TRUE(TextHas("All files backed up.")) << Text();

    ASSERT_EQ(DeleteUnattended(), kRunDone) << message;
    EXPECT_TRUE(TextHas("No file deletion errors.")) << Text();
    EXPECT_TRUE(FilesUnder(target).empty());
    // Two trees of three, a copy's two, the listing's own, the background
    // count's one, and the readers' two roots and one folder of each side each.
    EXPECT_LE(most - before, 2 * 3 + 2 + 1 + 1 + 2 + 2 * 2);
    EXPECT_EQ(OpenDescriptors(), before);
}

// A bind mount for the life of the object; skips the test where mounting is
// not allowed.
class BindMount {
  public:
    BindMount(const std::string& from, const std::string& onto) : onto_(onto) {
        if (mount(from.c_str(), onto.c_str(), nullptr, MS_BIND, nullptr) != 0) error = errno;
    }
    ~BindMount() {
        if (error == 0) umount2(onto_.c_str(), MNT_DETACH);
    }
    int error = 0;

  private:
    std::string onto_;
};

struct BindCase {
    const char* name;
    const char* from;  // bound onto "src/inner" (or "tgt/inner" for a deletion)
    bool deletion;
};

class BindMountedFolder : public WalkSafety, public ::testing::WithParamInterface<BindCase> {};

TEST_P(BindMountedFolder, IsNotWalkedAgain) {
    const BindCase& c = GetParam();
    Source("a.txt", "a");
    Target("old.txt");
    const std::string inner = tree.MakeFolder(c.deletion ? "tgt/inner" : "src/inner");
    BindMount mounted(tree.Path(c.from), inner);
    if (mounted.error != 0)
        GTEST_SKIP() << "mount --bind is not allowed here: " << std::strerror(mounted.error);
    setup.IncludeSubfolders = 1;
    setup.IncludedSubfolders = {"inner"};

    if (c.deletion) {
        ASSERT_EQ(DeleteUnattended(), kRunDone) << message;
        EXPECT_EQ(runner.Record().FilesDeleted, 1);
        EXPECT_FALSE(Stands("old.txt"));
        return;
    }
    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(Run(OperationKind::BackupAllFiles, true), kRunDone) << message;
        EXPECT_EQ(runner.Record().ErrorCount, 0) << Text();
        EXPECT_EQ(runner.Record().FilesCopied, 1);
    }
    EXPECT_EQ(FilesUnder(target),
              (std::map<std::string, std::string>{{"a.txt", "a"}, {"old.txt", "x"}}));
}

INSTANTIATE_TEST_SUITE_P(Cases, BindMountedFolder,
                         ::testing::Values(BindCase{"TheTargetInsideTheSource", "tgt", false},
                                           BindCase{"TheSourceInsideItself", "src", false},
                                           BindCase{"TheTargetInsideItself", "tgt", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WalkSafety, ASourceFolderThatRefusesToBeReadIsAnErrorAndNoCheckSaysAllBackedUp) {
    // Real permission bits, honoured by an unprivileged child.
    setup.IncludedSubfolders = {"locked", "open"};
    Source("locked/secret.txt", "s");
    Source("open/o.txt", "o");
    Backup("open/o.txt", "o");
    for (const std::string& folder : {tree.Root(), source, source + "open/"}) OpenToOthers(folder);
    ASSERT_EQ(chmod(target.c_str(), 0777), 0);
    ASSERT_EQ(chmod((source + "locked").c_str(), 0), 0);

    const std::string result = RunUnprivileged([&] {
        std::string seen;
        for (OperationKind kind :
             {OperationKind::CheckBackupState, OperationKind::BackupModifiedFiles}) {
            Run(kind, true);
            seen += std::to_string(runner.Record().ErrorCount) + "|" + Text() + "|";
        }
        return seen;
    });
    const std::string line =
        "      Could not read the source folder " + source + "locked/: Permission denied.";
    EXPECT_EQ(result.rfind("1|", 0), 0u) << result;
    EXPECT_NE(result.find(line), std::string::npos) << result;
    EXPECT_NE(result.find("Number of folders that could not be read: 1"), std::string::npos);
    EXPECT_EQ(result.find("All files backed up."), std::string::npos) << result;
    EXPECT_NE(result.find("|1|", 1), std::string::npos) << result;  // the backup counts it too
    EXPECT_NE(result.find(line, result.find(line) + 1), std::string::npos) << result;
}

}  // namespace
}  // namespace tarnwell::test
