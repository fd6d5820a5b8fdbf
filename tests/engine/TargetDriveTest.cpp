// The target drive during a run: reasons in the error lines, a target that
// disappears, a drive that is not mounted, and the flush at the end.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>

#include "DeleteFixture.h"
#include "EngineFixture.h"
#include "engine/TargetWriteback.h"
#include "platform/FileStatus.h"
#include "support/FileFaultScope.h"

namespace tarnwell::test {
namespace {

// An errno value to inject, paired with the system's text for it that the error line must quote.
struct Failure {
    int error;
    const char* reason;
};

// Three errors a target drive can give; each must appear with its reason, marked as happening on
// the target.
const Failure kFailures[] = {{EROFS, "Read-only file system"},
                             {ENOSPC, "No space left on device"},
                             {EACCES, "Permission denied"}};

class TargetDrive : public EngineTest {};

TEST_F(TargetDrive, AFolderThatCannotBeMadeSaysWhyOnWhichSide) {
    for (const Failure& failure : kFailures) {
        SCOPED_TRACE(failure.reason);
        // Clears the text on each round, so a pass proves that this reason's own line was written.
        report.ClearText();
        Source("docs/a.txt", "a");
        setup.IncludedSubfolders = {"docs"};
        // While fault lives, every folder creation fails with this error, so docs cannot be made
        // on the target.
        FileFaultScope fault(FailCall(FileCall::MakeFolder, failure.error));
        ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
        // The expected line names the target path with docs/ and the errno text, marked as the
        // target side.
        EXPECT_TRUE(TextHas(GetText(165) + target + "docs/ (on the target: the folder could " +
                            "not be made: " + failure.reason + ")"))
            << Text();
        // One folder that could not be made counts as one error, and the run still ends normally.
        EXPECT_EQ(runner.Record().ErrorCount, 1);
        // The last message shown through the host quotes the reason as well.
        EXPECT_NE(host.Shown().back().text.find(failure.reason), std::string::npos);
    }
}

TEST_F(TargetDrive, AnInputOutputErrorStopsTheRunAsARemovedDrive) {
    Source("a.txt", "a");
    Source("docs/b.txt", "b");
    Source("more/c.txt", "c");
    setup.IncludedSubfolders = {"docs", "more"};
    // EIO on folder creation is treated as a lost drive rather than as a single failed folder.
    FileFaultScope fault(FailCall(FileCall::MakeFolder, EIO));
    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles, true), kRunDone);
    // a.txt sits at the top of the source, so it was copied before the first subfolder was tried.
    EXPECT_TRUE(BackedUp("a.txt"));
    EXPECT_TRUE(TextHas("The target folder " + target +
                        " can no longer be reached: is the drive still connected?"))
        << Text();
    EXPECT_TRUE(TextHas("Input/output error"));
    // The run is marked cancelled, yet Run still returns kRunDone.
    EXPECT_TRUE(runner.Record().Cancelled);
    EXPECT_EQ(runner.Record().ErrorCount, 1);
    // Stopped at once: the second folder was not tried.
    EXPECT_EQ(fault.calls[FileCall::MakeFolder], 1);
    // After the drive is judged gone, no flush of it is attempted.
    EXPECT_EQ(fault.calls[FileCall::SyncFileSystem], 0);
}

TEST_F(TargetDrive, ATargetRemovedDuringTheRunStopsItWithoutMakingAnyFolder) {
    Source("a.txt", "a");
    Source("docs/b.txt", "b");
    Source("docs/deep/c.txt", "c");
    setup.IncludedSubfolders = {"docs"};
    // Subfolders of docs are included as well, so docs/deep would also need a folder.
    setup.IncludeSubfolders = 1;
    // The target goes while the first copy is being made.
    bool removed = false;
    // The handler returns 0 for every call, so nothing fails by injection; the loss is real,
    // because the target is deleted during the run.
    FileFaultScope fault([&](FileCall call, const std::string&) {
        // removed makes the deletion happen only on the first SetTimes call.
        if (call == FileCall::SetTimes && !removed) {
            removed = true;
            std::filesystem::remove_all(target);
        }
        return 0;
    });
    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles, true), kRunDone);
    EXPECT_TRUE(removed);
    EXPECT_FALSE(std::filesystem::exists(target));
    // Once the target is gone, no folder creation is even tried, so docs is never made inside a
    // missing target.
    EXPECT_EQ(fault.calls[FileCall::MakeFolder], 0);
    EXPECT_TRUE(TextHas("is the drive still connected?")) << Text();
    EXPECT_TRUE(runner.Record().Cancelled);
    // At least one error is expected, since the file whose copy lost its target may add its own
    // error.
    EXPECT_GE(runner.Record().ErrorCount, 1);
}

TEST_F(TargetDrive, TheRunFlushesTheTargetOnceWhenItWroteAndSaysWhenThatFails) {
    Source("a.txt", "a");
    {
        // A handler that never fails but counts calls across three runs.
        FileFaultScope fault([](FileCall, const std::string&) { return 0; });
        ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
        // The first backup copied a.txt and flushed once.
        EXPECT_EQ(fault.calls[FileCall::SyncFileSystem], 1);
        // Nothing written, nothing to flush.
        ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
        // The second backup found nothing new, so the count stays at 1; a check writes nothing
        // either.
        EXPECT_EQ(fault.calls[FileCall::SyncFileSystem], 1);
        ASSERT_EQ(Run(OperationKind::CheckBackupState), kRunDone);
        EXPECT_EQ(fault.calls[FileCall::SyncFileSystem], 1);
    }
    // A new file makes the next backup write again, so a flush is due, and this time it fails with
    // EIO.
    Source("b.txt", "b");
    FileFaultScope fault(FailCall(FileCall::SyncFileSystem, EIO));
    report.ClearText();
    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
    // The failed flush counts as one error, and the run still finishes.
    EXPECT_EQ(runner.Record().ErrorCount, 1);
    EXPECT_TRUE(TextHas("could not be flushed to the drive of the target folder " + target +
                        " (Input/output error)"))
        << Text();
    // Flushed before the closing lines.
    EXPECT_LT(Text().find("flushed"), Text().find("Number of modified files"));
}

TEST_F(TargetDrive, TheDriveWritesWhileTheBackupCopiesManyFilesAndAFailureThenIsReportedAtTheEnd) {
    // Two sparse files: their lengths count, copying their holes costs nothing.
    for (const char* name : {"big1", "big2"}) {
        Source(name, "");
        // Each file is two thirds of kBytesBetween, so together they reach 4/3 of it, while the
        // file count of 2 stays below kFilesBetween.
        std::filesystem::resize_file(source + name, TargetWriteback::kBytesBetween * 2 / 3);
    }
    // Enough bytes but few files: the kernel writes large files meanwhile, and
    // only the run's own flush is made.
    int flushes = 0;
    {
        FileFaultScope fault([&](FileCall call, const std::string&) {
            if (call == FileCall::SyncFileSystem) ++flushes;
            return 0;
        });
        ASSERT_EQ(Run(OperationKind::BackupAllFiles), kRunDone);
    }
    // The bytes alone did not bring a flush during copying; only the run's own flush at the end
    // was made.
    EXPECT_EQ(flushes, 1);
    EXPECT_TRUE(BackedUp("big1"));

    // With as many files as well, a flush is made while the backup copies; it
    // fails, the run's own at the end does not.
    for (std::int64_t i = 2; i < TargetWriteback::kFilesBetween; ++i)
        Source("small" + std::to_string(i), "s");
    flushes = 0;
    // The first flush returns EIO and later ones return 0; because of the && short circuit,
    // ++flushes runs only for SyncFileSystem calls.
    FileFaultScope fault([&](FileCall call, const std::string&) {
        return call == FileCall::SyncFileSystem && ++flushes == 1 ? EIO : 0;
    });
    // The source now holds big1, big2 and small2 up to kFilesBetween - 1, which makes
    // kFilesBetween files, with the bytes already past their threshold.
    ASSERT_EQ(Run(OperationKind::BackupAllFiles), kRunDone);
    EXPECT_TRUE(BackedUp("big2"));
    EXPECT_TRUE(BackedUp("small2"));
    // Two flushes: the failed one during copying and the run's own at the end.
    EXPECT_EQ(flushes, 2);
    // The failure during copying is kept and counted as one error, even though the final flush
    // worked.
    EXPECT_EQ(runner.Record().ErrorCount, 1);
    EXPECT_TRUE(TextHas("could not be flushed to the drive of the target folder " + target +
                        " (Input/output error)"))
        << Text();
}

TEST_F(TargetDrive, ADriveThatIsNotMountedIsRefusedUnattendedAndAskedAboutOtherwise) {
    // The runner treats the tree as the root and media as a place where drives are mounted, so a
    // folder under media on the root's own disk looks like a drive that is not mounted.
    runner.rootFolder = tree.Root();
    runner.mountBases = {tree.Path("media")};
    Source("a.txt", "a");
    setup.TargetFolder = tree.MakeFolder("media/usb/");
    // Unattended, the run refuses outright and copies nothing into the folder.
    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles, true), kRunTargetNotMounted);
    EXPECT_NE(message.find("is probably not connected or not mounted"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_empty(setup.TargetFolder));

    // A person is asked (after the report-file question); No leaves
    // everything as it is, Yes goes on.
    host.interaction.QueueAnswer(MessageAnswer::No);
    host.interaction.QueueAnswer(MessageAnswer::No);
    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
    EXPECT_TRUE(std::filesystem::is_empty(setup.TargetFolder));
    EXPECT_NE(host.Shown().back().text.find("Back up to the system disk all the same?"),
              std::string::npos);
    // The same answer to the report-file question, then Yes, so this time a.txt lands in the
    // folder under media.
    host.interaction.QueueAnswer(MessageAnswer::No);
    host.interaction.QueueAnswer(MessageAnswer::Yes);
    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
    EXPECT_TRUE(std::filesystem::exists(setup.TargetFolder + "a.txt"));

    // A target elsewhere on the same disk is the person's choice.
    setup.TargetFolder = tree.MakeFolder("backups/");
    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles, true), kRunDone);
}

TEST_F(TargetDrive, NewFoldersGetTheSourceFoldersPermissionBits) {
    Source("private/a.txt", "a");
    // 02750 sets the set-group-ID bit along with rwxr-x--- on the source folder.
    chmod(tree.Path("src/private").c_str(), 02750);
    setup.IncludedSubfolders = {"private"};
    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
    struct stat made {};
    ASSERT_EQ(stat((target + "private").c_str(), &made), 0);
    // Only the permission bits 0750 must reach the new target folder; the set-group-ID bit must
    // not.
    EXPECT_EQ(made.st_mode & 07777, 0750u);
}

class TargetDriveDelete : public DeleteTest {};

TEST_F(TargetDriveDelete, DeleteAndWipeFailuresSayWhyOnWhichSide) {
    for (const Failure& failure : kFailures) {
        SCOPED_TRACE(failure.reason);
        report.ClearText();
        // Target gives the file's path on the target side, and that path is what the error line
        // must name.
        const std::string path = Target("docs/a.txt");
        // While fault lives, every removal fails with this error.
        FileFaultScope fault(FailCall(FileCall::Remove, failure.error));
        ASSERT_EQ(DeleteUnattended(), kRunDone);
        EXPECT_TRUE(TextHas(GetText(105) + " " + path +
                            " (on the target: the file could not be deleted: " + failure.reason +
                            ")"))
            << Text();
    }
    report.ClearText();
    const std::string path = Target("docs/b.txt");
    // Opening files now fails with EIO; in this run the expected line says the overwriting failed
    // and that the file could not be written.
    FileFaultScope fault(FailCall(FileCall::OpenFile, EIO));
    ASSERT_EQ(DeleteUnattended(true), kRunDone);
    EXPECT_TRUE(TextHas("Not overwritten (overwriting failed): " + path +
                        " (on the target: it could not be written: Input/output error)"))
        << Text();
}

}  // namespace
}  // namespace tarnwell::test
