// What a copy does when the source changes under it, when a write or a close
// fails, with a sparse source, and with metadata the target cannot store.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "platform/FileCopyAtomic.h"
#include "platform/FileStatus.h"
#include "platform/FolderHandle.h"
#include "support/FileFaultScope.h"
#include "support/TempTree.h"

namespace tarnwell {
namespace {

using test::FileFaultScope;
using test::FolderEntries;
using test::NoUnnamedTemporaries;

// One MiB, the unit for the source length and the sparse layouts; the shift is done in int, so 1
// << 20 fits before widening to 64 bits.
constexpr std::int64_t kMiB = 1 << 20;

// Several chunks of the copy loop, so the source can change between them.
std::string Contents(std::size_t length, int seed) {
    std::string contents(length, '\0');
    // Each byte is ((i + seed) * 7) % 251, so seed 1 gives 7, 14, 21 for i = 0, 1, 2 and seed 2
    // gives 14, 21, 28; a different seed shifts the pattern, so contents written with a new seed
    // differ from the last.
    for (std::size_t i = 0; i < length; ++i) contents[i] = static_cast<char>((i + seed) * 7 % 251);
    return contents;
}

class CopyIntegrity : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each test starts from a source of 3 MiB + 5 bytes, off any MiB boundary, and a short
        // backup that a copy must replace.
        source = tree.WriteFile("src/file", Contents(3 * kMiB + 5, 1));
        backup = tree.WriteFile("dst/file", "old backup");
    }
    // The copy most tests run: the fixture's source path over the backup path.
    CopyOutcome Copy() { return CopyFileAtomically(source, backup, true); }
    // Appends to the source, as a program writing it meanwhile would.
    void Grow(const std::string& more) {
        // O_APPEND puts the bytes at the end whatever the copy has read so far, so the source only
        // grows.
        const int fd = open(source.c_str(), O_WRONLY | O_APPEND);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, more.data(), more.size()), static_cast<ssize_t>(more.size()));
        close(fd);
    }

    // Holds src/ and dst/; source and backup are the full paths SetUp got back from WriteFile.
    test::TempTree tree;
    std::string source, backup;
};

// Each way a copy moves its data: a copy made again after a change starts
// over at the start of its emptied temporary.
class ChangingSource : public CopyIntegrity,
                       public ::testing::WithParamInterface<test::DataPath> {};

// Each round has a fresh source of new contents and grows it during the first `changes` attempts;
// up to kCopyAttempts - 1 changes a later attempt succeeds, and at kCopyAttempts changes every
// attempt sees one and the copy is refused.
TEST_P(ChangingSource, IsCopiedAgainAndRefusedAfterThreeChanges) {
    for (int changes = 1; changes <= kCopyAttempts; ++changes) {
        tree.WriteFile("src/file", Contents(3 * kMiB + 5, changes));
        tree.WriteFile("dst/file", "old backup");
        // The source grows after the first chunk of each of the first `changes`
        // copies; the copy empties its temporary before each new one.
        int chunks = 0, changed = 0;
        FileFaultScope scope(
            test::ThroughDataPath(GetParam(), [&](FileCall call, const std::string&) {
                if (call == FileCall::WriteData) chunks = 0;
                if (call == FileCall::CopyData && ++chunks == 2 && changed < changes) {
                    ++changed;
                    Grow("+");
                }
                return 0;
            }));
        const CopyOutcome outcome = Copy();
        // Read after the copy, so it includes every "+" that Grow appended during this round.
        const std::string contents = tree.ReadFile("src/file");
        if (changes < kCopyAttempts) {
            EXPECT_EQ(outcome.error, 0) << changes << ": " << CopyFailureReason(outcome.error);
            EXPECT_EQ(tree.ReadFile("dst/file"), contents) << changes;
            // The backup must carry the source's current modification time, taken after the last
            // growth, not a time from an attempt that was given up.
            const FileInfo copy = ReadFileInfo(backup), now = ReadFileInfo(source);
            EXPECT_EQ(copy.modifiedSeconds, now.modifiedSeconds);
            EXPECT_EQ(copy.modifiedNanoseconds, now.modifiedNanoseconds);
        } else {
            // With every attempt torn, the error is blamed on the source and the old backup is
            // left untouched.
            EXPECT_EQ(outcome.error, kSourceChanged);
            EXPECT_EQ(outcome.side, CopySide::Source);
            EXPECT_EQ(CopyFailureReason(outcome.error), "changed while it was being copied");
            EXPECT_EQ(tree.ReadFile("dst/file"), "old backup");
        }
        // In either outcome, dst holds only the backup, with no temporary left beside it.
        EXPECT_EQ(FolderEntries(tree.Path("dst")), std::vector<std::string>{"file"});
    }
}

// Three instances, one per data path, named by DataPathName.
INSTANTIATE_TEST_SUITE_P(DataPaths, ChangingSource,
                         ::testing::Values(test::DataPath::KernelCopy, test::DataPath::SendFile,
                                           test::DataPath::ReadWrite),
                         [](const auto& info) { return test::DataPathName(info.param); });

// With no backup beforehand and a growth at every chunk of every attempt, the refused copy must
// leave dst empty, with neither a partial file nor a temporary.
TEST_F(CopyIntegrity, ATornCopyOfANewFileLeavesNothing) {
    ASSERT_EQ(unlink(backup.c_str()), 0);
    FileFaultScope scope([&](FileCall call, const std::string&) {
        if (call == FileCall::CopyData) Grow("more");
        return 0;
    });
    EXPECT_EQ(Copy().error, kSourceChanged);
    EXPECT_TRUE(FolderEntries(tree.Path("dst")).empty());
}

// A failed write or close: the old backup stays (or none), no temporary, and
// the failure names the side and the errno.
struct WriteFailure {
    // The instance name that PrintTo and the name generator print.
    const char* name;
    // The file call made to fail with `error`; every other call succeeds.
    FileCall call;
    int error;
    // When true, calls matched by NoUnnamedTemporaries fail with EOPNOTSUPP, so the copy has to
    // take its named-temporary path.
    bool namedTemporary;
    // Whether dst/file exists before the copy; it also selects ExistingTarget::Replace over
    // NotExpected.
    bool backupThere;
};

// Lets gtest print a failing parameter by its name instead of its bytes.
void PrintTo(const WriteFailure& failure, std::ostream* out) {
    *out << failure.name;
}

class FailedWrite : public CopyIntegrity, public ::testing::WithParamInterface<WriteFailure> {};

TEST_P(FailedWrite, KeepsTheOldBackupAndNamesTheTarget) {
    const WriteFailure& failure = GetParam();
    if (!failure.backupThere) {
        ASSERT_EQ(unlink(backup.c_str()), 0);
    }
    // Open folder handles so the copy runs through the overload that takes folder descriptors,
    // names and paths.
    FolderHandle sourceFolder, targetFolder;
    ASSERT_EQ(sourceFolder.Open(tree.Path("src")), 0);
    ASSERT_EQ(targetFolder.Open(tree.Path("dst")), 0);
    CopyOutcome outcome;
    {
        // The block ends the fault scope before the checks below read dst.
        FileFaultScope scope([&](FileCall call, const std::string& path) {
            if (failure.namedTemporary && NoUnnamedTemporaries(call, path)) return EOPNOTSUPP;
            return call == failure.call ? failure.error : 0;
        });
        outcome = CopyFileAtomically(
            {sourceFolder.Descriptor(), "file", source}, ReadFileInfo(source),
            {targetFolder.Descriptor(), "file", backup},
            failure.backupThere ? ExistingTarget::Replace : ExistingTarget::NotExpected);
    }
    // Whatever step fails, the injected errno comes back unchanged and is blamed on the target,
    // even for SetMode and for the close after the data is written.
    EXPECT_EQ(outcome.error, failure.error);
    EXPECT_EQ(outcome.side, CopySide::Target);
    if (failure.backupThere) {
        EXPECT_EQ(tree.ReadFile("dst/file"), "old backup");
        EXPECT_EQ(FolderEntries(tree.Path("dst")), std::vector<std::string>{"file"});
    } else {
        EXPECT_TRUE(FolderEntries(tree.Path("dst")).empty());
    }
}

// Nine steps: close, data writes, temporary creation and mode setting, each with and without a
// backup, and with named or unnamed temporaries.
INSTANTIATE_TEST_SUITE_P(
    Steps, FailedWrite,
    ::testing::Values(WriteFailure{"CloseReplacing", FileCall::CloseFile, EIO, false, true},
                      WriteFailure{"CloseLinkedStraightIn", FileCall::CloseFile, EIO, false, false},
                      WriteFailure{"CloseNamed", FileCall::CloseFile, EIO, true, true},
                      WriteFailure{"CloseNamedNew", FileCall::CloseFile, ENOSPC, true, false},
                      WriteFailure{"DataNoSpace", FileCall::CopyData, ENOSPC, false, true},
                      WriteFailure{"DataQuota", FileCall::CopyData, EDQUOT, true, false},
                      WriteFailure{"DataIo", FileCall::CopyData, EIO, false, false},
                      WriteFailure{"ReadOnlyDrive", FileCall::CreateTemporary, EROFS, false, true},
                      WriteFailure{"ModeIo", FileCall::SetMode, EIO, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CopyIntegrity, AnUnreadableSourceIsTheSourcesFault) {
    // A fresh fault scope per errno; both EACCES and EIO on opening the source are the source's
    // failure.
    for (const int error : {EACCES, EIO}) {
        FileFaultScope scope(test::FailCall(FileCall::OpenFile, error));
        const CopyOutcome outcome = Copy();
        EXPECT_EQ(outcome.error, error);
        EXPECT_EQ(outcome.side, CopySide::Source);
    }
    // A path that does not exist fails with the real ENOENT, with no fault injected, and is still
    // the source's failure.
    const CopyOutcome missing = CopyFileAtomically(tree.Path("src/gone"), backup, true);
    EXPECT_EQ(missing.error, ENOENT);
    EXPECT_EQ(missing.side, CopySide::Source);
    EXPECT_EQ(tree.ReadFile("dst/file"), "old backup");
}

// A sparse file: its data where it was, its holes still holes, its length.
struct SparseCase {
    const char* name;
    std::int64_t length;
    // Offsets must be in ascending order: the hole check below takes the next entry as the end of
    // the hole.
    std::vector<std::int64_t> dataAt;  // 64 KiB of data at each offset
};

void PrintTo(const SparseCase& c, std::ostream* out) {
    *out << c.name;
}

class SparseCopy : public CopyIntegrity,
                   public ::testing::WithParamInterface<std::tuple<SparseCase, test::DataPath>> {};

TEST_P(SparseCopy, KeepsTheHoles) {
    const SparseCase& c = std::get<0>(GetParam());
    // Each data piece is 64 KiB, written with seed 1, 2, ... in the order of dataAt.
    constexpr std::size_t kPiece = 64 * 1024;
    {
        // O_TRUNC empties the fixture's source, then ftruncate sets the length without writing, so
        // everything outside the pieces is a hole.
        const int fd = open(source.c_str(), O_WRONLY | O_TRUNC);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(ftruncate(fd, c.length), 0);
        int seed = 0;
        for (const std::int64_t at : c.dataAt) {
            const std::string piece = Contents(kPiece, ++seed);
            ASSERT_EQ(pwrite(fd, piece.data(), kPiece, at), static_cast<ssize_t>(kPiece));
        }
        close(fd);
    }
    {
        // Only the data path is chosen; no call fails.
        FileFaultScope path(test::ThroughDataPath(std::get<1>(GetParam())));
        ASSERT_EQ(Copy().error, 0);
    }
    struct stat copy {};
    ASSERT_EQ(stat(backup.c_str(), &copy), 0);
    EXPECT_EQ(copy.st_size, c.length);
    // st_blocks counts 512-byte units; the allowance is the data plus 1 MiB, e.g. 4 * 64 KiB + 1
    // MiB = 1.25 MiB for a 4 GiB file, and 1 MiB for OnlyAHole.
    EXPECT_LE(copy.st_blocks * 512, static_cast<std::int64_t>(c.dataAt.size() * kPiece + kMiB));

    const int fd = open(backup.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    std::string read(kPiece, '\0');
    for (std::size_t i = 0; i < c.dataAt.size(); ++i) {
        const std::int64_t at = c.dataAt[i];
        ASSERT_EQ(pread(fd, read.data(), kPiece, at), static_cast<ssize_t>(kPiece));
        // Piece i was written with seed i + 1, since seed was pre-incremented.
        EXPECT_EQ(read, Contents(kPiece, static_cast<int>(i) + 1)) << at;
        // The hole up to the next data reads as zeros, at its start and half-way.
        const std::int64_t holeStart = at + static_cast<std::int64_t>(kPiece);
        // A hole runs from the end of this piece to the next piece, or to the file's length after
        // the last one.
        const std::int64_t next = i + 1 < c.dataAt.size() ? c.dataAt[i + 1] : c.length;
        for (const std::int64_t hole : {holeStart, (holeStart + next) / 2}) {
            // Skips probes with no hole to read, e.g. the last piece of FourGiBHoldingOneMiB at 4
            // GiB - 64 KiB ends exactly at the length, so holeStart equals next.
            if (hole >= next) continue;
            // Starts at 1 so the check fails unless the read really stored a zero.
            char byte = 1;
            ASSERT_EQ(pread(fd, &byte, 1, hole), 1);
            EXPECT_EQ(byte, 0) << hole;
        }
    }
    close(fd);
}

// Three layouts times three data paths: nine instances.
INSTANTIATE_TEST_SUITE_P(
    Layouts, SparseCopy,
    ::testing::Combine(::testing::Values(SparseCase{"FourGiBHoldingOneMiB",
                                                    4LL << 30,
                                                    {0, 1 << 30, 3LL << 30,
                                                     (4LL << 30) - 64 * 1024}},
                                         SparseCase{"EndsInAHole", 100 * kMiB, {5 * kMiB}},
                                         SparseCase{"OnlyAHole", 8 * kMiB, {}}),
                       ::testing::Values(test::DataPath::KernelCopy, test::DataPath::SendFile,
                                         test::DataPath::ReadWrite)),
    [](const auto& info) {
        // Names such as EndsInAHole_ followed by the data path's name.
        return std::string(std::get<0>(info.param).name) + "_" +
               test::DataPathName(std::get<1>(info.param));
    });

// Permission bits or owners the target cannot store leave the copy in place.
struct MetadataRefusal {
    const char* name;
    FileCall call;
    int error;
};

void PrintTo(const MetadataRefusal& c, std::ostream* out) {
    *out << c.name;
}

class MetadataNotKept : public CopyIntegrity,
                        public ::testing::WithParamInterface<MetadataRefusal> {};

TEST_P(MetadataNotKept, KeepsTheCopyAndSaysWhat) {
    const MetadataRefusal& c = GetParam();
    // Only root can give a file to another owner, so the owner refusals are run only as root.
    if (c.call == FileCall::SetOwner && geteuid() != 0) GTEST_SKIP() << "owners are kept as root";
    CopyOutcome outcome;
    {
        FileFaultScope scope(test::FailCall(c.call, c.error));
        outcome = Copy();
    }
    // A refused mode or owner is not a copy failure: the copy stands with the same bytes, and only
    // the flag for the refused call is set.
    ASSERT_EQ(outcome.error, 0) << CopyFailureReason(outcome.error);
    EXPECT_EQ(outcome.modeNotKept, c.call == FileCall::SetMode);
    EXPECT_EQ(outcome.ownerNotKept, c.call == FileCall::SetOwner);
    EXPECT_EQ(tree.ReadFile("dst/file"), tree.ReadFile("src/file"));
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, MetadataNotKept,
    ::testing::Values(MetadataRefusal{"ModeNoSys", FileCall::SetMode, ENOSYS},        // fusefat
                      MetadataRefusal{"ModeNotPermitted", FileCall::SetMode, EPERM},  // vfat
                      MetadataRefusal{"ModeNotSupported", FileCall::SetMode, EOPNOTSUPP},
                      MetadataRefusal{"ModeInvalid", FileCall::SetMode, EINVAL},
                      MetadataRefusal{"OwnerNotPermitted", FileCall::SetOwner, EPERM},
                      MetadataRefusal{"OwnerNoSys", FileCall::SetOwner, ENOSYS}),
    [](const auto& info) { return std::string(info.param.name); });

// Expected modes are the source's permission bits without setuid, setgid or sticky, plus the owner
// write bit: 0400 becomes 0600 and 0000 becomes 0200.
TEST_F(CopyIntegrity, BitsAreNeverWiderThanTheSourcesAndRootKeepsTheOwner) {
    const struct {
        unsigned source;
        unsigned copy;
    } cases[] = {{04755, 0755}, {02770, 0770}, {01777, 0777},
                 {0600, 0600},  {0400, 0600},  {0000, 0200}};
    const bool root = geteuid() == 0;
    for (const auto& c : cases) {
        ASSERT_EQ(chmod(source.c_str(), c.source), 0);
        if (root) {
            // Owner and group numbers need not exist as accounts; only their preservation is
            // checked.
            ASSERT_EQ(chown(source.c_str(), 12345, 23456), 0);
        }
        ASSERT_EQ(Copy().error, 0);
        const FileInfo copy = ReadFileInfo(backup);
        EXPECT_EQ(copy.mode, c.copy) << std::oct << c.source;
        if (root) {
            EXPECT_EQ(copy.owner, 12345u);
            EXPECT_EQ(copy.group, 23456u);
        }
    }
    // The link names "file" relatively, so it resolves to the source beside it.
    const std::string link = tree.MakeSymlink("src/link", "file");
    if (root) {
        // lchown gives the link itself an owner, 3456, different from the 12345 of the file it
        // names.
        ASSERT_EQ(lchown(link.c_str(), 3456, 4567), 0);
    }
    ASSERT_EQ(CopyFileAtomically(link, tree.Path("dst/link"), true).error, 0);
    if (root) {
        // The copy is expected to report the link's own owner, 3456, not the file's.
        EXPECT_EQ(ReadFileInfo(tree.Path("dst/link")).owner, 3456u);
    }
}

}  // namespace
}  // namespace tarnwell
