// Backups and checks of a seeded tree, run once with the walk reading every
// folder and making every copy itself, and then with readers ahead of it and
// with copies made ready by other threads: the report, every question and its
// order, the counters and the target tree must be the same, through read
// errors, older and smaller files, a full disk and a cancel in the middle.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/OperationRunner.h"
#include "platform/FileFaults.h"
#include "platform/FileStatus.h"
#include "report/NumberFormat.h"
#include "report/Report.h"
#include "setup/ProgramText.h"
#include "setup/Setup.h"
#include "support/FakeClock.h"
#include "support/FakeDiskSpace.h"
#include "support/FileFaultScope.h"
#include "support/RecordingReportView.h"
#include "support/ScopedMount.h"
#include "support/ScriptedOperationHost.h"
#include "support/TempTree.h"

namespace tarnwell::test {
namespace {

namespace fs = std::filesystem;

constexpr std::time_t kFileTime = 1700000000;

// What one run showed and left: compared whole between the two runs.
struct RunOutcome {
    std::int16_t result = 0;
    std::string text;
    std::vector<std::string> messages;  // title and text of each, in order
    std::vector<std::string> olderFileQuestions;
    std::string counters;
    std::map<std::string, std::string> target;  // relative path: kind, mode, time, bytes
    int copiesMadeAhead = 0;  // temporaries made by another thread than the walk's
};

// The target tree as it is: every entry with its kind, permission bits,
// modification time and contents (a link's text).
std::map<std::string, std::string> Snapshot(const std::string& root) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string path = entry.path().string();
        struct stat status {};
        lstat(path.c_str(), &status);
        std::string described = std::to_string(status.st_mode) + " ";
        if (S_ISLNK(status.st_mode)) {
            described += "-> " + fs::read_symlink(path).string();
        } else if (S_ISREG(status.st_mode)) {
            described += std::to_string(status.st_mtim.tv_sec) + "." +
                         std::to_string(status.st_mtim.tv_nsec) + " ";
            std::ifstream in(path, std::ios::binary);
            described += std::string(std::istreambuf_iterator<char>(in), {});
        }
        entries[path.substr(root.size())] = described;
    }
    return entries;
}

struct ComparisonCase {
    const char* name;
    OperationKind kind;
    bool fullDisk = false;           // the target is a small tmpfs that fills up
    int cancelAfterLines = 0;        // the person cancels once the report has this many lines
    int heldDescriptors = 0;         // a small descriptor budget (0: the default)
    const char* fileExtension = "";  // only files of this extension
    bool namedTemporariesOnly = false;  // the target has no unnamed temporaries (a FUSE drive)
};

class ReadAheadComparison : public ::testing::TestWithParam<ComparisonCase> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(LoadProgramText(TARNWELL_BIN_DIR, "tnw.dat").ok);
        SetNumberSymbols({".", ","});
        MakeSource();
        // Read errors the same in both runs, whatever thread meets them: a
        // refused folder, a folder failing in the middle of its listing, and
        // files that cannot be opened.
        SetFileFault([this](FileCall call, const std::string& path) {
            if (call == FileCall::CreateTemporary && std::this_thread::get_id() != walkThread)
                ++copiesMadeAhead;
            if (GetParam().namedTemporariesOnly && NoUnnamedTemporaries(call, path))
                return EOPNOTSUPP;
            if (path.rfind(source, 0) != 0) return 0;
            const std::string relative = path.substr(source.size());
            if (call == FileCall::OpenFolder && relative == "d0/s0/s1/") return EACCES;
            if (call == FileCall::ReadFolder && relative == "d2/") return EIO;
            if (call == FileCall::OpenFile && relative.find("/secret") != std::string::npos)
                return EACCES;
            return 0;
        });
    }
    void TearDown() override { SetFileFault({}); }

    // Folders up to four deep with files of seeded sizes, times and names, a
    // link to a file and one to a folder.
    void MakeSource() {
        std::mt19937 random(20261213);
        std::vector<std::string> folders{""};
        for (std::size_t i = 0; i < folders.size(); ++i) {
            const std::string folder = folders[i];
            const int depth = static_cast<int>(std::count(folder.begin(), folder.end(), '/'));
            const int subfolders = depth == 0 ? 4 : depth < 4 ? static_cast<int>(random() % 4) : 0;
            for (int s = 0; s < subfolders; ++s)
                folders.push_back(folder + (depth == 0 ? "d" : "s") + std::to_string(s) + "/");
        }
        for (const std::string& folder : folders) {
            tree.MakeFolder("src/" + folder);
            const int files = static_cast<int>(random() % 9);
            for (int f = 0; f < files; ++f) {
                const std::string name =
                    folder + (random() % 11 == 0 ? "secret" : "f") + std::to_string(f) + ".txt";
                AddFile(name, random);
            }
        }
        tree.MakeSymlink("src/d0/link", "f0.txt");
        tree.MakeSymlink("src/d0/folderlink", "../d3");
        for (int d = 0; d < 4; ++d) setup.IncludedSubfolders.push_back("d" + std::to_string(d));
        setup.SourceFolder = source;
        setup.TargetFolder = target;
        setup.IncludeSubfolders = 1;
        setup.WarnIfEarlier = 1;
        setup.WarnIfSmaller = 1;
        setup.PercentIndex = 4;
    }

    // A source file, and what the target held of it before the run: nothing,
    // the same, an older version, a newer one, a much larger one, a read-only one.
    void AddFile(const std::string& relative, std::mt19937& random) {
        const std::string contents(random() % 3000, static_cast<char>('a' + random() % 26));
        const std::time_t modified = kFileTime - static_cast<std::time_t>(random() % 400) * 86400;
        tree.WriteFile("src/" + relative, contents);
        tree.SetModified("src/" + relative, modified);
        switch (random() % 6) {
            case 0:
                break;
            case 1:
                backups.push_back({relative, contents, modified, false});
                break;
            case 2:
                backups.push_back({relative, "old", modified - 86400, false});
                break;
            case 3:
                backups.push_back({relative, contents + "x", modified + 86400, false});
                break;
            case 4:
                backups.push_back({relative, contents + std::string(5000, 'z'), modified, false});
                break;
            default:
                backups.push_back({relative, "old", modified - 86400, true});
                break;
        }
    }

    void MakeTarget() {
        for (const Backup& backup : backups) {
            tree.WriteFile("tgt/" + backup.relative, backup.contents);
            tree.SetModified("tgt/" + backup.relative, backup.modified);
            if (backup.readOnly) chmod(tree.Path("tgt/" + backup.relative).c_str(), 0444);
        }
    }

    RunOutcome RunWith(int readAheadThreads, int copyAheadThreads) {
        const ComparisonCase& c = GetParam();
        std::optional<ScopedMount> disk;
        fs::remove_all(target);
        tree.MakeFolder("tgt/");
        if (c.fullDisk) {
            disk.emplace(ScopedMount::Tmpfs(target, 48 * 1024));
            if (!disk->Mounted()) return {};
        } else {
            MakeTarget();
        }

        tarnwell::Setup runSetup = setup;
        runSetup.FileExtension = c.fileExtension;
        ScriptedOperationHost host;
        RecordingReportView view;
        FakeDiskSpace space;
        Report report{view, host, space};
        FakeClock clock{kFileTime + 3600};
        OperationRunner runner{runSetup, host, report, clock, space};
        runner.swapListPath = tree.Path("no-swaps");
        runner.readAheadThreads = readAheadThreads;
        runner.copyAheadThreads = copyAheadThreads;
        runner.copiesAheadOfCachedData = true;
        copiesMadeAhead = 0;
        if (c.heldDescriptors > 0) runner.heldDescriptorLimit = c.heldDescriptors;
        for (int i = 0; i < 60; ++i)
            host.olderFileAnswers.push_back(i % 3 == 0 ? OlderFileAnswer::Skip
                                                       : OlderFileAnswer::Copy);
        // The walk lingers a little after each file, as a slower disk would
        // keep it, so that the threads get ahead of it and make copies ready
        // (it takes over the copies they have not started).
        if (copyAheadThreads > 0)
            view.onPumpEvents = [] { std::this_thread::sleep_for(std::chrono::microseconds(500)); };
        if (c.cancelAfterLines > 0) {
            // As if Cancel were pressed while the line is shown: the same
            // moment of the walk however long it waits for readers.
            view.onTextAppended = [&] {
                const std::string& text = report.Text();
                if (std::count(text.begin(), text.end(), '\n') >= c.cancelAfterLines)
                    runner.Cancel();
            };
        }

        RunOutcome outcome;
        runner.kind = c.kind;
        std::string message;
        outcome.result = runner.RunOperation(true, message);
        outcome.text = report.Text();
        for (const Message& shown : host.Shown())
            outcome.messages.push_back(shown.title + ": " + shown.text);
        for (const auto& [title, text] : host.olderFileQuestions)
            outcome.olderFileQuestions.push_back(title + ": " + text);
        const RunRecord& record = runner.Record();
        outcome.counters =
            std::to_string(record.FilesCopied) + " copied, " + std::to_string(record.NewFiles) +
            " new, " + std::to_string(record.ModifiedFiles) + " modified, " +
            std::to_string(record.ErrorCount) + " errors, " + std::to_string(record.FilesCounted) +
            " counted, " + std::to_string(record.FoldersCounted) + " folders" +
            (record.Cancelled ? ", cancelled" : "");
        outcome.target = Snapshot(target);
        outcome.copiesMadeAhead = copiesMadeAhead;
        return outcome;
    }

    struct Backup {
        std::string relative;
        std::string contents;
        std::time_t modified;
        bool readOnly;
    };

    TempTree tree;
    const std::string source = tree.MakeFolder("src/");
    const std::string target = tree.Path("tgt/");
    tarnwell::Setup setup;
    std::vector<Backup> backups;
    const std::thread::id walkThread = std::this_thread::get_id();
    int copiesMadeAhead = 0;  // counted by the fault, which the seam calls one at a time
};

TEST_P(ReadAheadComparison, ReadersAndCopiesAheadChangeNothingTheRunShowsOrLeaves) {
    const RunOutcome alone = RunWith(0, 0);
    if (GetParam().fullDisk && alone.text.empty())
        GTEST_SKIP() << "a small tmpfs cannot be mounted here";
    // The run met what it is meant to meet.
    EXPECT_NE(alone.text.find("Could not read the source folder " + source + "d0/s0/s1/"),
              std::string::npos)
        << alone.text;
    EXPECT_NE(alone.counters.find(" errors"), std::string::npos);
    if (GetParam().kind == OperationKind::BackupModifiedFiles && GetParam().cancelAfterLines == 0) {
        EXPECT_FALSE(alone.olderFileQuestions.empty());
    }
    if (GetParam().fullDisk) {
        EXPECT_NE(alone.text.find(ErrorText(ENOSPC)), std::string::npos);
    }
    if (GetParam().cancelAfterLines > 0) {
        EXPECT_NE(alone.counters.find("cancelled"), std::string::npos);
    }

    const bool copies = GetParam().kind != OperationKind::CheckBackupState;
    EXPECT_EQ(alone.copiesMadeAhead, 0);
    for (const auto& [readers, copiers] : {std::pair{1, 0}, {2, 0}, {4, 0}, {2, 1}, {2, 2}, {4, 4}}) {
        SCOPED_TRACE(std::to_string(readers) + " readers ahead, " + std::to_string(copiers) +
                     " threads making copies ready");
        const RunOutcome ahead = RunWith(readers, copiers);
        EXPECT_EQ(ahead.result, alone.result);
        EXPECT_EQ(ahead.text, alone.text);
        EXPECT_EQ(ahead.messages, alone.messages);
        EXPECT_EQ(ahead.olderFileQuestions, alone.olderFileQuestions);
        EXPECT_EQ(ahead.counters, alone.counters);
        EXPECT_EQ(ahead.target, alone.target);
        if (copiers > 0 && copies) {
            EXPECT_GT(ahead.copiesMadeAhead, 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadAheadComparison,
    ::testing::Values(
        ComparisonCase{"BackupModified", OperationKind::BackupModifiedFiles},
        ComparisonCase{"BackupAll", OperationKind::BackupAllFiles},
        ComparisonCase{"Check", OperationKind::CheckBackupState},
        ComparisonCase{"FullDisk", OperationKind::BackupAllFiles, true},
        ComparisonCase{"CancelledInTheMiddle", OperationKind::BackupModifiedFiles, false, 40},
        ComparisonCase{"FewDescriptors", OperationKind::BackupModifiedFiles, false, 0, 4},
        ComparisonCase{"OneExtension", OperationKind::BackupModifiedFiles, false, 0, 0, "txt"},
        ComparisonCase{"NamedTemporariesOnly", OperationKind::BackupModifiedFiles, false, 0, 0, "",
                       true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarnwell::test
