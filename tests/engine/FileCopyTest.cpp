/*
 * Exercises CopyFileOver and CopyFileAtomically on a temporary tree. The tests check that a copy
 * keeps contents, mode bits, nanosecond times and byte-exact names, and that links are copied as
 * links. Injected faults, set through FileFaultScope or SetFileFault, either refuse the fast
 * kernel paths and unnamed temporaries to force the fallbacks, or fail one step of the copy. Each
 * fault test then checks that the old backup is intact and that no temporary remains in the target
 * folder. A forked child killed mid-copy and a copy run as an unprivileged user cover the
 * remaining paths, and RemoveStaleTemporaries is checked for clearing leftovers by name.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/FileAttributes.h"
#include "engine/FileCopy.h"
#include "platform/FileCopyAtomic.h"
#include "platform/FileStatus.h"
#include "platform/FolderHandle.h"
#include "support/FileFaultScope.h"
#include "support/TempTree.h"
#include "support/Unprivileged.h"

namespace tarnwell {
namespace {

using test::FileFaultScope;
using test::FolderEntries;
using test::NoUnnamedTemporaries;

// Three chunks of the copy loop, so a failure can strike in the middle.
std::string LargeContents() {
    // The contents are 3 MiB plus 123 bytes. The pattern repeats every 251 bytes, which divides no
    // power of two, so a chunk written at a wrong offset or written twice would not compare equal.
    std::string contents(3 * (1 << 20) + 123, '\0');
    for (std::size_t i = 0; i < contents.size(); ++i) contents[i] = static_cast<char>(i * 7 % 251);
    return contents;
}

class FileCopy : public ::testing::Test {
  protected:
    void SetUp() override {
        source = tree.WriteFile("src/file", "new contents");
        backup = tree.WriteFile("dst/file", "old backup");
    }
    // Always copies with overwrite allowed, over the backup made in SetUp.
    bool Copy() { return CopyFileOver(source, backup, errorText, true); }

    test::TempTree tree;
    std::string source, backup, errorText;
};

TEST_F(FileCopy, KeepsContentsPermissionsAndTimeToTheNanosecond) {
    ASSERT_EQ(chmod(source.c_str(), 0450), 0);
    tree.SetModified("src/file", test::UtcTime(2025, 6, 7, 8, 9, 10), 123456789);
    ASSERT_TRUE(Copy()) << errorText;
    EXPECT_EQ(errorText, "");
    EXPECT_EQ(tree.ReadFile("dst/file"), "new contents");
    const FileInfo copy = ReadFileInfo(backup);
    EXPECT_EQ(copy.mode, 0650u);  // the source's bits plus owner write
    EXPECT_EQ(copy.modifiedSeconds, test::UtcTime(2025, 6, 7, 8, 9, 10));
    EXPECT_EQ(copy.modifiedNanoseconds, 123456789);
    // Only "file" in the folder shows that no temporary was left beside it.
    EXPECT_EQ(FolderEntries(tree.Path("dst")), std::vector<std::string>{"file"});
}

TEST_F(FileCopy, CopiesIntoAnEmptyPlaceAndKeepsNamesByteForByte) {
    const std::string name = "caf\xe9 \xff.bin";  // not valid UTF-8
    const std::string from = tree.WriteFile("src/" + name, LargeContents());
    ASSERT_TRUE(CopyFileOver(from, tree.Path("dst/" + name), errorText, true)) << errorText;
    EXPECT_EQ(tree.ReadFile("dst/" + name), LargeContents());
}

TEST_F(FileCopy, ReplacesAReadOnlyBackupOnlyAfterItIsCleared) {
    ASSERT_EQ(chmod(backup.c_str(), 0444), 0);
    // While the backup is read-only, the copy fails with the system's text and leaves the old
    // contents in place.
    EXPECT_FALSE(Copy());
    EXPECT_EQ(errorText, "Permission denied");
    EXPECT_EQ(tree.ReadFile("dst/file"), "old backup");
    // Once the read-only mode is cleared, the same copy succeeds.
    ASSERT_TRUE(ClearReadOnly(backup));
    EXPECT_TRUE(Copy()) << errorText;
    EXPECT_EQ(tree.ReadFile("dst/file"), "new contents");
}

TEST_F(FileCopy, WithoutOverwriteAnExistingBackupStays) {
    EXPECT_FALSE(CopyFileOver(source, backup, errorText, false));
    // Without overwrite, an existing target is refused with the text for EEXIST, while a new name
    // is still created.
    EXPECT_EQ(errorText, "File exists");
    EXPECT_EQ(tree.ReadFile("dst/file"), "old backup");
    EXPECT_TRUE(CopyFileOver(source, tree.Path("dst/other"), errorText, false)) << errorText;
    EXPECT_EQ(tree.ReadFile("dst/other"), "new contents");
    EXPECT_EQ(FolderEntries(tree.Path("dst")), (std::vector<std::string>{"file", "other"}));
}

TEST_F(FileCopy, FailuresAreReportedWithTheSystemText) {
    EXPECT_FALSE(CopyFileOver(tree.Path("src/missing"), backup, errorText, true));
    EXPECT_EQ(errorText, "No such file or directory");
    EXPECT_FALSE(CopyFileOver(source, tree.Path("missing/file"), errorText, true));
    EXPECT_EQ(errorText, "No such file or directory");
    // A FIFO source is refused, and the backup is left untouched.
    ASSERT_EQ(mkfifo(tree.Path("src/fifo").c_str(), 0644), 0);
    EXPECT_FALSE(CopyFileOver(tree.Path("src/fifo"), backup, errorText, true));
    EXPECT_EQ(tree.ReadFile("dst/file"), "old backup");
}

TEST_F(FileCopy, FallsBackWhereTheKernelOrFileSystemCannotHelp) {
    tree.WriteFile("src/file", LargeContents());
    const FileFault faults[] = {
        // The kernel refuses its copy paths: sendfile, or read and write.
        test::ThroughDataPath(test::DataPath::SendFile),
        test::ThroughDataPath(test::DataPath::ReadWrite),
        NoUnnamedTemporaries,
    };
    for (const FileFault& fault : faults) {
        // Each pass restores the old backup, since the previous pass replaced it.
        tree.WriteFile("dst/file", "old backup");
        FileFaultScope scope(fault);
        ASSERT_TRUE(Copy()) << errorText;
        EXPECT_EQ(tree.ReadFile("dst/file"), LargeContents());
        EXPECT_EQ(FolderEntries(tree.Path("dst")), std::vector<std::string>{"file"});
        EXPECT_GE(scope.calls[FileCall::CopyData], 4);  // every chunk went through
    }
}

struct CopyFailure {
    const char* name;
    FileCall call;
    int failingCall;  // 1 = the first call of that kind
    // Set true to refuse unnamed temporaries, which sends the copy through a named one.
    bool namedTemporary;
};

void PrintTo(const CopyFailure& failure, std::ostream* out) {
    *out << failure.name;
}

class FailedCopy : public FileCopy, public ::testing::WithParamInterface<CopyFailure> {};

TEST_P(FailedCopy, LeavesTheOldBackupAndNoTemporary) {
    const CopyFailure& failure = GetParam();
    tree.WriteFile("src/file", LargeContents());
    int seen = 0;
    FileFaultScope scope([&](FileCall call, const std::string& path) {
        // When the row asks for the named path, unnamed temporaries are refused first. The && also
        // keeps seen counting only calls of the chosen kind, so the Nth such call fails with EIO.
        if (failure.namedTemporary && NoUnnamedTemporaries(call, path)) return EOPNOTSUPP;
        return call == failure.call && ++seen == failure.failingCall ? EIO : 0;
    });
    EXPECT_FALSE(Copy());
    EXPECT_EQ(errorText, ErrorText(EIO));
    EXPECT_EQ(tree.ReadFile("dst/file"), "old backup");
    // The failure must leave only the old backup, with any temporary either removed or never
    // linked in.
    EXPECT_EQ(FolderEntries(tree.Path("dst")), std::vector<std::string>{"file"});
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FailedCopy,
    ::testing::Values(CopyFailure{"OpenSource", FileCall::OpenFile, 1, false},
                      CopyFailure{"CreateTemporary", FileCall::CreateTemporary, 1, false},
                      CopyFailure{"NamedTemporary", FileCall::CreateTemporary, 1, true},
                      CopyFailure{"SecondChunk", FileCall::CopyData, 2, false},
                      CopyFailure{"SecondChunkNamed", FileCall::CopyData, 2, true},
                      CopyFailure{"Times", FileCall::SetTimes, 1, false},
                      CopyFailure{"TimesNamed", FileCall::SetTimes, 1, true},
                      CopyFailure{"LinkIn", FileCall::LinkIn, 1, false},
                      CopyFailure{"LinkInNamed", FileCall::LinkIn, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

// For each path, a child process copies the file and kills itself with SIGKILL at the second
// chunk, so no cleanup inside the copy can run. The parent then inspects what is left.
TEST_F(FileCopy, AKilledCopyLeavesTheOldBackup) {
    tree.WriteFile("src/file", LargeContents());
    for (const bool named : {false, true}) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int chunks = 0;
            // The fault is set only in the child, so the parent's later file calls are unaffected.
            SetFileFault([named, &chunks](FileCall call, const std::string& path) {
                if (named && NoUnnamedTemporaries(call, path)) return EOPNOTSUPP;
                if (call == FileCall::CopyData && ++chunks == 2) raise(SIGKILL);
                return 0;
            });
            std::string text;
            CopyFileOver(tree.Path("src/file"), tree.Path("dst/file"), text, true);
            // _exit skips gtest's and static destructors in the child. Reaching this line means
            // the kill never happened, which the WIFSIGNALED check then catches.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(tree.ReadFile("dst/file"), "old backup");
        // An unnamed temporary vanishes with the process; a named one is
        // removed by the next run.
        EXPECT_EQ(RemoveStaleTemporaries(tree.Path("dst")), named ? 1 : 0);
        EXPECT_EQ(FolderEntries(tree.Path("dst")), std::vector<std::string>{"file"});
    }
}

TEST_F(FileCopy, ALinkIsCopiedAsALink) {
    const std::string link = tree.MakeSymlink("src/link", "../elsewhere/target");
    tree.SetModified("src/link", test::UtcTime(2024, 2, 29, 12, 0, 0), 555);
    tree.WriteFile("outside", "not to be touched");
    // The backup is a link that points out of the target: it is replaced, not written through.
    tree.MakeSymlink("dst/link", "../outside");
    ASSERT_TRUE(CopyFileOver(link, tree.Path("dst/link"), errorText, true)) << errorText;
    // The link's own text is copied, not the file it points to.
    EXPECT_EQ(std::filesystem::read_symlink(tree.Path("dst/link")), "../elsewhere/target");
    const FileInfo copy = ReadFileInfo(tree.Path("dst/link"));
    EXPECT_EQ(copy.kind, FileKind::Symlink);
    EXPECT_EQ(copy.modifiedSeconds, test::UtcTime(2024, 2, 29, 12, 0, 0));
    EXPECT_EQ(copy.modifiedNanoseconds, 555);
    // The outside file is unchanged, so the old link was replaced rather than written through.
    EXPECT_EQ(tree.ReadFile("outside"), "not to be touched");

    // Over a regular backup, and failing half-way through.
    {
        // With setting times failing, the link copy is abandoned and the regular backup stays.
        FileFaultScope scope(test::FailCall(FileCall::SetTimes, EIO));
        EXPECT_FALSE(CopyFileOver(link, backup, errorText, true));
    }
    EXPECT_EQ(tree.ReadFile("dst/file"), "old backup");
    ASSERT_TRUE(CopyFileOver(link, backup, errorText, true)) << errorText;
    EXPECT_EQ(ReadFileInfo(backup).kind, FileKind::Symlink);
    // No temporary remains beside the two entries.
    EXPECT_EQ(FolderEntries(tree.Path("dst")), (std::vector<std::string>{"file", "link"}));
}

// The tests run as root; people do not. Before Linux 6.10 an ordinary user may
// not link a descriptor by itself, and the copy goes through /proc.
TEST_F(FileCopy, AnOrdinaryUsersCopiesAreLinkedIn) {
    // The tree root and src are opened to others, dst is made writable by all, and the source is
    // made readable by all, so the unprivileged process can reach each of them.
    test::OpenToOthers(tree.Root());
    test::OpenToOthers(tree.Path("src"));
    ASSERT_EQ(chmod(tree.Path("dst").c_str(), 0777), 0);
    ASSERT_EQ(chmod(source.c_str(), 0644), 0);
    // RunUnprivileged returns the lambda's string: "copied" on success, otherwise the error text
    // of the copy that failed.
    const std::string result = test::RunUnprivileged([&] {
        std::string text;
        // The && runs the second copy only if the first succeeded, so text holds the message of
        // whichever copy failed.
        const bool copied = CopyFileOver(source, tree.Path("dst/new"), text, false) &&
                            CopyFileOver(source, tree.Path("dst/newer"), text, false);
        return copied ? std::string("copied") : text;
    });
    EXPECT_EQ(result, "copied");
    EXPECT_EQ(tree.ReadFile("dst/new"), "new contents");
    EXPECT_EQ(tree.ReadFile("dst/newer"), "new contents");
}

// The walk's copy: both folders held open (the target's by an O_PATH
// descriptor), the source's lstat passed in, and what to do about a file
// under the target's name.
struct FolderCopyCase {
    const char* name;
    bool sourceIsLink;
    // targetThere places a regular old backup under the name first. error is the errno that
    // CopyFileAtomically must return, with 0 meaning success.
    bool targetThere;
    ExistingTarget existing;
    bool namedTemporary;
    int error;
};

void PrintTo(const FolderCopyCase& c, std::ostream* out) {
    *out << c.name;
}

class FolderCopy : public FileCopy, public ::testing::WithParamInterface<FolderCopyCase> {};

TEST_P(FolderCopy, LinksInOrReplacesAsAsked) {
    const FolderCopyCase& c = GetParam();
    if (c.sourceIsLink) {
        tree.MakeSymlink("src/entry", "../elsewhere");
    } else {
        tree.WriteFile("src/entry", "new contents");
        ASSERT_EQ(chmod(tree.Path("src/entry").c_str(), 0640), 0);
    }
    tree.SetModified("src/entry", test::UtcTime(2025, 1, 2, 3, 4, 5), 678);
    if (c.targetThere) tree.WriteFile("dst/entry", "old backup");
    const std::string sourcePath = tree.Path("src/entry");
    const std::string targetPath = tree.Path("dst/entry");

    FolderHandle target;
    // Open returns 0 on success, and the handle then supplies the target folder's descriptor.
    ASSERT_EQ(target.Open(tree.Path("dst")), 0);
    const int sourceFolder = open(tree.Path("src").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(sourceFolder, 0);
    int error = 0;
    {
        // The optional keeps the fault in force only until the copy returns.
        std::optional<FileFaultScope> scope;
        if (c.namedTemporary) scope.emplace(NoUnnamedTemporaries);
        // Each side is given as a folder descriptor, a name within that folder and a full path.
        // The source's lstat record is read here and passed in.
        error = CopyFileAtomically({sourceFolder, "entry", sourcePath}, ReadFileInfo(sourcePath),
                                   {target.Descriptor(), "entry", targetPath}, c.existing)
                    .error;
    }
    close(sourceFolder);

    EXPECT_EQ(error, c.error) << ErrorText(error);
    // Both outcomes must leave just the entry and the file from SetUp, so no temporary survives.
    EXPECT_EQ(FolderEntries(tree.Path("dst")), (std::vector<std::string>{"entry", "file"}));
    // On failure, the old backup must still be in place.
    if (error != 0) {
        EXPECT_EQ(tree.ReadFile("dst/entry"), "old backup");
        return;
    }
    const FileInfo copy = ReadFileInfo(targetPath);
    EXPECT_EQ(copy.modifiedSeconds, test::UtcTime(2025, 1, 2, 3, 4, 5));
    EXPECT_EQ(copy.modifiedNanoseconds, 678);
    if (c.sourceIsLink) {
        EXPECT_EQ(std::filesystem::read_symlink(targetPath), "../elsewhere");
    } else {
        EXPECT_EQ(tree.ReadFile("dst/entry"), "new contents");
        // 0640 already grants the owner write, so the mode comes through unchanged, unlike the
        // 0450 case above.
        EXPECT_EQ(copy.mode, 0640u);
    }
}

// A NotExpected target that turns out to be present is still replaced; only Refuse gives EEXIST
// and keeps the old backup.
INSTANTIATE_TEST_SUITE_P(
    Cases, FolderCopy,
    ::testing::Values(
        FolderCopyCase{"NewLinkedStraightIn", false, false, ExistingTarget::NotExpected, false, 0},
        // The file turned up after the caller looked: it is replaced.
        FolderCopyCase{"UnexpectedFileReplaced", false, true, ExistingTarget::NotExpected, false,
                       0},
        FolderCopyCase{"UnexpectedFileReplacedNamed", false, true, ExistingTarget::NotExpected,
                       true, 0},
        FolderCopyCase{"Replaced", false, true, ExistingTarget::Replace, false, 0},
        FolderCopyCase{"Refused", false, true, ExistingTarget::Refuse, false, EEXIST},
        FolderCopyCase{"RefusedNamed", false, true, ExistingTarget::Refuse, true, EEXIST},
        FolderCopyCase{"NewLink", true, false, ExistingTarget::NotExpected, false, 0},
        FolderCopyCase{"LinkOverUnexpectedFile", true, true, ExistingTarget::NotExpected, false,
                       0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileCopy, StaleTemporariesAreRecognisedByName) {
    // A regular file and a link both carrying kTemporaryPrefix are removed, giving a count of 2,
    // while an entry without that prefix stays.
    tree.WriteFile(std::string("dst/") + kTemporaryPrefix + "abc123", "left over");
    tree.MakeSymlink(std::string("dst/") + kTemporaryPrefix + "xyz", "file");
    tree.WriteFile("dst/.tarnwell-other", "kept");
    EXPECT_EQ(RemoveStaleTemporaries(tree.Path("dst/")), 2);
    EXPECT_EQ(FolderEntries(tree.Path("dst")),
              (std::vector<std::string>{".tarnwell-other", "file"}));
    // -1 marks a folder that could not be read.
    EXPECT_EQ(RemoveStaleTemporaries(tree.Path("missing")), -1);
}

}  // namespace
}  // namespace tarnwell
