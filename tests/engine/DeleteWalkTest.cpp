// The walk that deletes the target's files: which files and folders go,
// links, wiping, failures and the pause after the first folder.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "DeleteFixture.h"
#include "setup/ProgramText.h"
#include "support/FileFaultScope.h"

namespace tarnwell::test {
namespace {

using DeleteWalkTest = DeleteTest;

// The bytes an open descriptor still reaches after its file lost every name.
std::string ContentsOf(int descriptor) {
    // Reads through the descriptor, so it works after every name of the file was removed; failures
    // return marker text that no expected contents match.
    struct stat status {};
    if (fstat(descriptor, &status) != 0) return "<fstat failed>";
    std::string contents(static_cast<std::size_t>(status.st_size), '?');
    if (pread(descriptor, contents.data(), contents.size(), 0) != status.st_size)
        return "<short read>";
    return contents;
}

// Also true for an empty string.
bool AllZero(const std::string& bytes) {
    return bytes.find_first_not_of('\0') == std::string::npos;
}

// Opens read-only on construction and closes on destruction; fd is negative if the open failed.
struct Descriptor {
    explicit Descriptor(const std::string& path) : fd(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~Descriptor() {
        if (fd >= 0) close(fd);
    }
    int fd;
};

struct ExtensionCase {
    const char* extension;
    std::vector<const char*> gone;
    std::vector<const char*> kept;
    // Lines expected in the report, each after "{target folder}"; a line for the target folder
    // itself starts with spaces.
    std::vector<const char*> reported;     // folder lines, after "{target folder}"
    // Folders that must have no line; the check adds a trailing space, so "deep/" does not match
    // the line of "deep/x/".
    std::vector<const char*> notReported;  // folders that must have no line
    const char* deletedLine;
};

class DeleteByExtension : public DeleteTest, public ::testing::WithParamInterface<ExtensionCase> {};

// Six files over the target, one subfolder and two nested ones, plus a folder that is empty
// beforehand; each case checks what goes, what stays and the report's lines.
TEST_P(DeleteByExtension, DeletesOnlyQualifyingFilesAndRemovesTheFoldersItEmpties) {
    const ExtensionCase& c = GetParam();
    for (const char* file :
         {"a.txt", "b.doc", "docs/only.doc", "deep/x/y.txt", "mixed/c.txt", "mixed/d.doc"})
        Target(file);
    tree.MakeFolder("tgt/empty/before");
    setup.FileExtension = c.extension;

    ASSERT_EQ(DeleteUnattended(), kRunDone) << message;
    for (const char* path : c.gone) EXPECT_FALSE(Stands(path)) << path;
    for (const char* path : c.kept) EXPECT_TRUE(Stands(path)) << path;
    // The target folder itself stays, and so do folders that were empty before.
    EXPECT_TRUE(Stands(""));
    EXPECT_TRUE(Stands("empty/before"));
    for (const char* line : c.reported)
        EXPECT_TRUE(TextHas(std::string("{target folder}") + line)) << line << "\n" << Text();
    for (const char* folder : c.notReported)
        EXPECT_FALSE(TextHas(std::string("{target folder}") + folder + " ")) << folder;
    EXPECT_TRUE(TextHas("target folder = " + target + "\r\n")) << Text();
    EXPECT_TRUE(
        TextHas(std::string("\r\n\r\n") + c.deletedLine + "\r\nNo file deletion errors.\r\n"))
        << Text();
}

INSTANTIATE_TEST_SUITE_P(
    Filters, DeleteByExtension,
    ::testing::Values(ExtensionCase{"",
                                    {"a.txt", "b.doc", "docs", "deep", "mixed"},
                                    {},
                                    {"docs/  One file deleted.", "deep/x/  One file deleted.",
                                     "mixed/  Both deleted.", "  Both deleted."},
                                    {"deep/"},
                                    "Number of files deleted: 6"},
                      ExtensionCase{"txt",
                                    {"a.txt", "deep", "mixed/c.txt"},
                                    {"b.doc", "docs/only.doc", "mixed/d.doc"},
                                    {"deep/x/  One file deleted.", "mixed/  One file deleted."},
                                    {"docs/", "deep/"},
                                    "Number of files deleted: 3"}),
    [](const ::testing::TestParamInfo<ExtensionCase>& info) {
        // An empty extension is named All, since gtest needs a non-empty name.
        return *info.param.extension ? std::string(info.param.extension) : std::string("All");
    });

// Deletes the two links themselves and sub/own.txt, three in all; the outside files and the linked
// folder's contents are untouched even with wiping on.
TEST_F(DeleteWalkTest, LinksAreDeletedAsLinksAndWhatTheyPointToIsLeftAlone) {
    tree.WriteFile("outside/keep/inner.txt", "inner");
    tree.WriteFile("outside/secret.txt", "secret");
    tree.MakeSymlink("tgt/folder-link", tree.Path("outside/keep"));
    tree.MakeSymlink("tgt/sub/file-link.txt", tree.Path("outside/secret.txt"));
    Target("sub/own.txt");

    ASSERT_EQ(DeleteUnattended(true), kRunDone) << message;
    EXPECT_FALSE(Stands("folder-link"));
    EXPECT_FALSE(Stands("sub"));
    EXPECT_TRUE(Stands(""));  // emptied, the target folder itself stays
    EXPECT_EQ(tree.ReadFile("outside/keep/inner.txt"), "inner");
    EXPECT_EQ(tree.ReadFile("outside/secret.txt"), "secret");
    // The linked folder was never walked.
    EXPECT_FALSE(TextHas("folder-link/")) << Text();
    EXPECT_FALSE(TextHas("Not overwritten")) << Text();
    EXPECT_TRUE(TextHas("Number of files deleted: 3")) << Text();
}

// Wiping zeroes a file whose names are all in the target, on the last name to go, but a file that
// also has a name outside the target is deleted without overwriting and is reported.
TEST_F(DeleteWalkTest, WipingOverwritesTheFilesOwnBytesButNotThoseOfNamesOutside) {
    for (const bool wipe : {false, true}) {
        SCOPED_TRACE(wipe ? "wipe" : "delete only");
        Target("secret.txt", std::string(5000, 'S'));
        // Two names in the target: the last one to go takes the wipe.
        Target("pair/one.txt", std::string(3000, 'P'));
        ASSERT_EQ(link(tree.Path("tgt/pair/one.txt").c_str(), tree.Path("tgt/two.txt").c_str()), 0);
        // A name outside the target keeps its bytes.
        const std::string witness = tree.WriteFile("outside/witness.txt", std::string(100, 'W'));
        ASSERT_EQ(link(witness.c_str(), tree.Path("tgt/shared.txt").c_str()), 0);
        // Descriptors opened before the run still reach the bytes after the names are gone, which
        // is how the wipe is seen.
        const Descriptor secret(tree.Path("tgt/secret.txt"));
        const Descriptor pair(tree.Path("tgt/pair/one.txt"));

        ASSERT_EQ(DeleteUnattended(wipe), kRunDone) << message;
        for (const char* name : {"secret.txt", "pair", "two.txt", "shared.txt"})
            EXPECT_FALSE(Stands(name)) << name;
        EXPECT_EQ(tree.ReadFile("outside/witness.txt"), std::string(100, 'W'));
        const std::string secretBytes = ContentsOf(secret.fd);
        const std::string pairBytes = ContentsOf(pair.fd);
        if (wipe) {
            // The wiped file keeps at least its 5000 bytes, all zero.
            EXPECT_GE(secretBytes.size(), 5000u);
            EXPECT_TRUE(AllZero(secretBytes));
            EXPECT_TRUE(AllZero(pairBytes));
            EXPECT_TRUE(TextHas("Not overwritten (it has other names, which keep its contents): " +
                                target + "shared.txt\r\n"))
                << Text();
        } else {
            EXPECT_EQ(secretBytes, std::string(5000, 'S'));
            EXPECT_EQ(pairBytes, std::string(3000, 'P'));
            EXPECT_FALSE(TextHas("Not overwritten")) << Text();
        }
        // Removes the outside name so the next round starts with a new witness file.
        std::remove(witness.c_str());
    }
}

TEST_F(DeleteWalkTest, AFileThatCannotBeOverwrittenIsStillDeletedAndSaidSo) {
    Target("locked.txt", "data");
    Target("free.txt", "data");
    const std::string locked = tree.Path("tgt/locked.txt");
    // Opening locked.txt for the overwrite fails; everything else proceeds.
    FileFaultScope fault([&](FileCall call, const std::string& path) {
        return call == FileCall::OpenFile && path == locked ? EACCES : 0;
    });
    ASSERT_EQ(DeleteUnattended(true), kRunDone) << message;
    EXPECT_FALSE(Stands("locked.txt"));
    // The note follows the target folder's line; free.txt was overwritten without trouble, so it
    // gets no note.
    EXPECT_TRUE(TextHas("  Both deleted.\r\n      Not overwritten (overwriting failed): " + locked))
        << Text();
    EXPECT_FALSE(TextHas("free.txt")) << Text();
}

// Seven files, every removal failing with EBUSY: after the sixth failure the run asks whether to
// stop, No goes on to seven failures and 28 removal calls, Yes stops at six and 24 calls.
TEST_F(DeleteWalkTest, EverySixthFailedDeletionAsksWhetherToStop) {
    const struct {
        MessageAnswer answer;
        int removeCalls;  // four attempts per file
        const char* summary;
    } cases[] = {
        {MessageAnswer::No, 7 * 4, "Number of errors when attempting to delete a file: 7"},
        {MessageAnswer::Yes, 6 * 4, "Number of errors when attempting to delete a file: 6"},
    };
    // The files survive the first case, so the second case meets the same seven.
    for (int i = 1; i <= 7; ++i) Target("f" + std::to_string(i) + ".txt");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.summary);
        host.interaction = ScriptedInteraction();
        host.interaction.QueueAnswer(c.answer);
        FileFaultScope fault(FailCall(FileCall::Remove, EBUSY));
        ASSERT_EQ(DeleteUnattended(), kRunDone) << message;

        EXPECT_EQ(fault.calls[FileCall::Remove], c.removeCalls);
        ASSERT_EQ(host.Shown().size(), 1u);
        const Message& question = host.Shown()[0];
        EXPECT_EQ(question.title, GetText(110));
        EXPECT_EQ(question.buttons, MessageButtons::YesNo);
        // The question begins with text 105 and the path of a failed file, which starts with the
        // target folder followed by "f".
        EXPECT_EQ(question.text.rfind(GetText(105) + "\n" + target + "f", 0), 0u) << question.text;
        EXPECT_NE(question.text.find("\n\n" + GetText(106) + " 6.\n" + GetText(107)),
                  std::string::npos)
            << question.text;
        // Text 49 appears in the report only when the run was stopped.
        EXPECT_EQ(TextHas(GetText(49)), c.answer == MessageAnswer::Yes) << Text();
        EXPECT_TRUE(TextHas(c.summary)) << Text();
        EXPECT_TRUE(Stands("f1.txt"));
    }
}

TEST_F(DeleteWalkTest, AFolderThatCannotBeReadIsReportedAsAFailure) {
    Target("locked/kept.txt");
    Target("free.txt");
    // Only opening the locked folder fails; a path in the target carries its trailing slash.
    FileFaultScope fault([&](FileCall call, const std::string& path) {
        return call == FileCall::OpenFolder && path == target + "locked/" ? EACCES : 0;
    });
    ASSERT_EQ(DeleteUnattended(), kRunDone) << message;
    EXPECT_TRUE(Stands("locked/kept.txt"));
    EXPECT_FALSE(Stands("free.txt"));
    // The failure is reported with its errno text and the folder's path, and counts as one
    // deletion error.
    EXPECT_TRUE(TextHas("Error: Permission denied (" + target + "locked/)")) << Text();
    EXPECT_TRUE(TextHas("Number of errors when attempting to delete a file: 1")) << Text();
}

TEST_F(DeleteWalkTest, ReachesFoldersFarDownTheTree) {
    // A folder with files and subfolders there, deleted from after its subfolders.
    std::string level102;
    // 102 folder levels deep; g.txt lies three levels below f.txt, 105 deep.
    for (int i = 0; i < 102; ++i) level102 += "d/";
    Target(level102 + "f.txt");
    Target(level102 + "d/d/d/g.txt");
    ASSERT_EQ(DeleteUnattended(), kRunDone) << message;
    // Every folder it emptied went, up to the target folder.
    EXPECT_FALSE(Stands("d"));
    EXPECT_TRUE(Stands(""));
    EXPECT_TRUE(TextHas("Number of files deleted: 2\r\nNo file deletion errors.")) << Text();
}

// With PauseAfterFirstDelete set, a run pauses once after the first subfolder where files went,
// not after each, and not for the target folder itself.
TEST_F(DeleteWalkTest, PausesOnceAfterTheFirstSubfolderWithDeletions) {
    setup.PauseAfterFirstDelete = 1;
    const std::string pauseText = GetText(393) + "\n" + GetText(394);
    const auto pauses = [&] {
        int count = 0;
        // Counts every pause message shown across both runs; the first run must add none.
        for (const Message& shown : host.Shown()) count += shown.text == pauseText;
        return count;
    };
    // Deletions in the target folder itself do not pause.
    Target("top.txt");
    ASSERT_EQ(DeleteUnattended(), kRunDone) << message;
    EXPECT_EQ(pauses(), 0);
    EXPECT_EQ(view.pauseHolds, 0);

    Target("a/1.txt");
    Target("b/2.txt");
    ASSERT_EQ(DeleteUnattended(), kRunDone) << message;
    EXPECT_EQ(pauses(), 1);
    EXPECT_EQ(view.pauseHolds, 1);
}

}  // namespace
}  // namespace tarnwell::test
