// A backup of a small tree, run once with a failure at each file-system call
// it makes in turn: whatever fails, every backup is either the old one (or
// none) or the complete new one, and every file left behind is reported and
// counted as an error.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/FileFaults.h"
#include "platform/FileStatus.h"
#include "setup/ProgramText.h"
#include "support/ScopedMount.h"

namespace tarnwell::test {
namespace {

// One file of the tree: what the source holds and the backup held before.
struct TreeFile {
    std::string relative;
    std::string contents;  // for a link, its text
    bool link = false;
    bool hadBackup = false;
};

std::string OldBackupOf(const TreeFile& file) {
    return "old " + file.relative;
}

// What is under a path: "" when nothing, "link:<text>" for a link, else the bytes.
std::string Found(const std::string& path) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) return "";
    if (S_ISLNK(status.st_mode)) return "link:" + std::filesystem::read_symlink(path).string();
    std::FILE* in = std::fopen(path.c_str(), "rb");
    std::string bytes;
    char buffer[65536];
    for (std::size_t n; in && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
        bytes.append(buffer, n);
    if (in) std::fclose(in);
    return bytes;
}

class CopyFaultSweep : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Some thousand small writes and removals: in memory where a mount is
        // allowed, so that the disk's journal does not set the pace.
        memory.emplace(ScopedMount::Tmpfs(tree.Root(), 64 << 20));
        tree.MakeFolder("src/");
        tree.MakeFolder("tgt/");
        setup.IncludedSubfolders = {"sub"};
        setup.IncludeSubfolders = 1;
        for (int i = 0; i < 20; ++i) Add("t" + std::to_string(i) + ".txt", i < 10, i);
        for (int i = 0; i < 24; ++i) Add("sub/s" + std::to_string(i) + ".dat", i < 8, i * 37);
        Add("sub/big.bin", true, 1 << 20);  // two chunks of a copy
        for (int i = 0; i < 4; ++i) Add("sub/deeper/d" + std::to_string(i), i < 2, i);
        files.push_back({"link", "t0.txt", true, false});
        tree.MakeSymlink("src/link", "t0.txt");
        ASSERT_EQ(files.size(), 50u);
    }
    void TearDown() override { SetFileFault({}); }

    void Add(const std::string& relative, bool hadBackup, std::size_t length) {
        const std::string contents = relative + std::string(length, 'x');
        Source(relative, contents);
        files.push_back({relative, contents, false, hadBackup});
    }

    // The target as it was before the backup: old backups of some files.
    void ResetTarget() {
        std::filesystem::remove_all(target);
        tree.MakeFolder("tgt/");
        for (const TreeFile& file : files)
            if (file.hadBackup) Backup(file.relative, OldBackupOf(file), kFileTime - 100 * 86400);
    }

    // Whether the report or a message names the file's failure: its copy
    // failure lines, or a failure of its folder (or one above) with the reason.
    bool FailureShown(const TreeFile& file) const {
        if (TextHas(GetText(79) + "\r\n" + source + file.relative + "\r\n")) return true;
        for (std::string folder = file.relative; !folder.empty();) {
            const std::size_t slash = folder.find_last_of('/', folder.size() - 2);
            folder = slash == std::string::npos ? "" : folder.substr(0, slash + 1);
            for (const std::string& side : {source + folder, target + folder}) {
                if (TextHas(GetText(165) + side)) return true;
                for (const Message& shown : host.Shown())
                    if (shown.text.find(side) != std::string::npos) return true;
                if (LineHasBoth(side, ErrorText(EIO))) return true;
            }
        }
        return false;
    }

    bool LineHasBoth(const std::string& first, const std::string& second) const {
        std::size_t start = 0;
        while (start < Text().size()) {
            std::size_t end = Text().find("\r\n", start);
            if (end == std::string::npos) end = Text().size();
            const std::string line = Text().substr(start, end - start);
            if (line.find(first) != std::string::npos && line.find(second) != std::string::npos)
                return true;
            start = end + 2;
        }
        return false;
    }

    // Checks the target after a run in which call k failed; `refused`: the
    // run did not start and said why in `message`.
    void CheckAfterFailure(int k, FileCall call, const std::string& path, bool refused) {
        SCOPED_TRACE("call " + std::to_string(k) + " (kind " +
                     std::to_string(static_cast<int>(call)) + ") on " + path);
        if (refused) {
            EXPECT_NE(message, "");
        }
        std::set<std::string> expected;
        for (const TreeFile& file : files) {
            const std::string now = Found(target + file.relative);
            const std::string copied = file.link ? "link:" + file.contents : file.contents;
            const std::string before = file.hadBackup ? OldBackupOf(file) : "";
            if (!now.empty()) expected.insert(file.relative);
            if (now == copied && !refused) continue;
            EXPECT_EQ(now, before) << file.relative << " is neither its old backup nor its source";
            if (refused) continue;
            EXPECT_GT(runner.Record().ErrorCount, 0) << file.relative << " left without an error";
            EXPECT_TRUE(FailureShown(file)) << file.relative << " not reported:\n" << Text();
        }
        // Nothing else in the target: no temporary, no stray file, except one
        // whose removal was the call that failed.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(target)) {
            if (entry.is_directory() && !entry.is_symlink()) continue;
            const std::string relative = entry.path().string().substr(target.size());
            if (call == FileCall::Remove && entry.path().string() == path) continue;
            EXPECT_TRUE(expected.count(relative)) << "stray " << relative;
        }
    }

    std::optional<ScopedMount> memory;
    std::vector<TreeFile> files;
};

TEST_F(CopyFaultSweep, AFailureAtAnyCallLosesNothingAndIsReported) {
    int calls = 0;
    ResetTarget();
    SetFileFault([&calls](FileCall, const std::string&) {
        ++calls;
        return 0;
    });
    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles, true), kRunDone) << message;
    SetFileFault({});
    ASSERT_EQ(runner.Record().ErrorCount, 0) << Text();
    ASSERT_EQ(runner.Record().FilesCopied, 50);
    ASSERT_GT(calls, 50 * 5);

    for (int k = 1;; ++k) {
        ASSERT_LE(k, calls + 1) << "the run makes more calls than it did without a failure";
        ResetTarget();
        int seen = 0;
        bool hit = false;
        FileCall failed{};
        std::string failedPath;
        SetFileFault([&](FileCall call, const std::string& path) {
            if (++seen != k) return 0;
            hit = true;
            failed = call;
            failedPath = path;
            return EIO;
        });
        message.clear();
        // Unattended, as from the command line: a check that fails refuses the run.
        const std::int16_t result = Run(OperationKind::BackupModifiedFiles, true);
        SetFileFault({});
        if (!hit) break;
        CheckAfterFailure(k, failed, failedPath, result != kRunDone);
        if (HasFailure()) break;  // one failing call tells enough
    }
}

}  // namespace
}  // namespace tarnwell::test
