// Backups onto real file systems mounted from images: what a target cannot
// store is named and not copied, a check afterwards finds nothing else to
// do, and a second backup copies nothing.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "EngineFixture.h"
#include "support/MountedImage.h"
#include "support/ScopedTimeZone.h"

namespace tarnwell::test {
namespace {

constexpr long long kFourGiB = 4294967296LL;

struct DriveCase {
    FileSystemKind kind;
    // Source files (relative) the target cannot store.
    std::set<std::string> notStorable;
};

const char* const kColon = "odd/colon:name.txt";
const char* const kQuestion = "odd/what?.txt";
const char* const kTrailingDot = "odd/trailing.";
const char* const kNotUtf8 = "odd/caf\xe9.txt";
const char* const kCaseLoser = "case/report.txt";
const char* const kLink = "link";
const char* const kSparse = "sparse.bin";
const char* const kTrailingHole = "tail-hole.bin";

class RealDrives : public EngineTest, public ::testing::WithParamInterface<DriveCase> {
  protected:
    // The tree of a home folder with the names and kinds that trouble drives.
    void MakeSourceTree(long long sparseLength) {
        setup.IncludedSubfolders = {"case", "odd"};
        setup.IncludeSubfolders = 1;
        // Odd seconds and nanoseconds: FAT keeps even seconds only.
        const std::time_t odd = UtcTime(2024, 3, 20, 10, 20, 31);
        for (const char* name : {"plain.txt", kColon, kQuestion, kTrailingDot, kNotUtf8,
                                 "case/Report.txt", kCaseLoser, "readonly.txt"}) {
            Source(name, std::string("contents of ") + name, odd);
            tree.SetModified(std::string("src/") + name, odd, 987654321);
        }
        chmod(tree.Path("src/readonly.txt").c_str(), 0444);
        tree.MakeSymlink("src/link", "plain.txt");
        const std::string sparse = tree.Path(std::string("src/") + kSparse);
        const int descriptor = open(sparse.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(descriptor, 0);
        ASSERT_EQ(pwrite(descriptor, "end", 3, sparseLength - 3), 3);
        close(descriptor);
        tree.SetModified(std::string("src/") + kSparse, odd);
        // Data, then a hole up to the end: a length some drivers will not set.
        const int tail = open(tree.Path(std::string("src/") + kTrailingHole).c_str(),
                              O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(tail, 0);
        ASSERT_EQ(write(tail, "start", 5), 5);
        ASSERT_EQ(ftruncate(tail, 3 * 1024 * 1024), 0);
        close(tail);
    }
    std::size_t SourceFiles() const { return 11; }

    void ExpectNamed(const std::set<std::string>& names) const {
        for (const std::string& name : names)
            EXPECT_TRUE(TextHas("Not backed up: " + source + name)) << name << "\n" << Text();
    }
};

TEST_P(RealDrives, WhatTheTargetCannotStoreIsNamedAndEverythingElseStaysBackedUp) {
    const DriveCase& drive = GetParam();
    MountedImage image(drive.kind);
    if (!image.Mounted()) GTEST_SKIP() << image.Failure();
    const bool fat = drive.kind == FileSystemKind::Fat32;
    MakeSourceTree(fat ? kFourGiB + 1 : 2 * 1024 * 1024);
    setup.TargetFolder = image.Path() + "backup/";
    std::filesystem::create_directory(setup.TargetFolder);
    const std::size_t refused = drive.notStorable.size();

    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone) << message;
    EXPECT_EQ(runner.Record().ErrorCount, 0) << Text();
    EXPECT_EQ(runner.Record().FilesNotStorable, static_cast<std::int32_t>(refused)) << Text();
    EXPECT_EQ(runner.Record().FilesCopied, static_cast<std::int32_t>(SourceFiles() - refused));
    ExpectNamed(drive.notStorable);
    // The name kept of the case pair holds its own contents, not the other's.
    std::ifstream kept(setup.TargetFolder + "case/Report.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "contents of case/Report.txt");
    if (fat) {
        EXPECT_FALSE(std::filesystem::exists(setup.TargetFolder + kSparse));
    }
    std::ifstream tail(setup.TargetFolder + kTrailingHole, std::ios::binary);
    std::string tailData(std::istreambuf_iterator<char>(tail), {});
    EXPECT_EQ(tailData.size(), 3u * 1024 * 1024);
    EXPECT_EQ(tailData.substr(0, 6), std::string("start") + '\0');

    // Later, in another zone and across a change to summer time.
    ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    report.ClearText();
    ASSERT_EQ(Run(OperationKind::CheckBackupState), kRunDone);
    EXPECT_EQ(runner.Record().ModifiedFiles, 0) << Text();
    EXPECT_EQ(runner.Record().NewFiles, static_cast<std::int32_t>(refused)) << Text();
    ExpectNamed(drive.notStorable);

    report.ClearText();
    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
    EXPECT_EQ(runner.Record().FilesCopied, 0) << Text();
    EXPECT_EQ(runner.Record().ErrorCount, 0) << Text();
}

// FAT keeps local times, converted by its driver in the driver's zone; exFAT
// keeps the offset with them. A backup stays up to date when the drive comes
// back in summer time, and when this program's zone changes too.
class DaylightSaving : public EngineTest, public ::testing::WithParamInterface<FileSystemKind> {};

TEST_P(DaylightSaving, ABackupStaysUpToDateWhenTheClockMovesAnHour) {
    MountedImage image(GetParam(), "CET-1");
    if (!image.Mounted()) GTEST_SKIP() << image.Failure();
    // Odd seconds and nanoseconds: FAT rounds them to two seconds.
    Source("winter.txt", "w", UtcTime(2024, 1, 15, 9, 59, 59));
    tree.SetModified("src/winter.txt", UtcTime(2024, 1, 15, 9, 59, 59), 999999999);
    Source("summer.txt", "s", UtcTime(2024, 7, 15, 23, 59, 31));
    setup.TargetFolder = image.Path();
    ASSERT_EQ(Run(OperationKind::BackupAllFiles, true), kRunDone);
    ASSERT_EQ(runner.Record().FilesCopied, 2) << Text();

    ASSERT_TRUE(image.Remount("CEST-2")) << image.Failure();
    ScopedTimeZone zone("CEST-2");
    report.ClearText();
    ASSERT_EQ(Run(OperationKind::CheckBackupState), kRunDone);
    EXPECT_TRUE(TextHas("All files backed up.")) << Text();
    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles, true), kRunDone);
    EXPECT_EQ(runner.Record().FilesCopied, 0) << Text();
}

INSTANTIATE_TEST_SUITE_P(FileSystems, DaylightSaving,
                         ::testing::Values(FileSystemKind::Exfat, FileSystemKind::Fat32),
                         [](const ::testing::TestParamInfo<FileSystemKind>& info) {
                             return KindName(info.param);
                         });

const std::set<std::string> kNothing;

INSTANTIATE_TEST_SUITE_P(
    FileSystems, RealDrives,
    ::testing::Values(
        DriveCase{FileSystemKind::Ext4, kNothing}, DriveCase{FileSystemKind::Xfs, kNothing},
        DriveCase{FileSystemKind::Btrfs, kNothing}, DriveCase{FileSystemKind::Tmpfs, kNothing},
        DriveCase{FileSystemKind::Exfat, {kColon, kQuestion, kNotUtf8, kCaseLoser, kLink}},
        DriveCase{FileSystemKind::Ntfs, {kNotUtf8}},
        DriveCase{FileSystemKind::Fat32,
                  {kColon, kQuestion, kNotUtf8, kCaseLoser, kLink, kSparse}}),
    [](const ::testing::TestParamInfo<DriveCase>& info) { return KindName(info.param.kind); });

}  // namespace
}  // namespace tarnwell::test
