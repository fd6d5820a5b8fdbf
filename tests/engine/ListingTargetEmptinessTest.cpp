// Whether the target is empty, in the main window's words, and the notice of
// the "Empty..." button.

#include <gtest/gtest.h>

#include "engine/TargetEmptiness.h"
#include "support/TempTree.h"

namespace tarnwell::test {
namespace {

TEST(TargetEmptinessTest, LabelFollowsTheFolderContents) {
    struct Case {
        const char* name;
        const char* file;    // created under the target when not null
        const char* folder;  // created under the target when not null
        bool isEmpty;
        const char* label;
    };
    const Case cases[] = {
        {"empty", nullptr, nullptr, true, "The target folder is empty."},
        {"one file", "a.txt", nullptr, false, "The target folder is not empty."},
        {"only an empty subfolder", nullptr, "sub", false, "The target folder is not empty."},
    };
    for (const Case& c : cases) {
        TempTree tree;
        const std::string target = tree.MakeFolder("target/");
        if (c.file) tree.WriteFile(std::string("target/") + c.file, "x");
        if (c.folder) tree.MakeFolder(std::string("target/") + c.folder);
        const TargetEmptiness shown = ShowTargetEmptiness(target);
        EXPECT_EQ(shown.isEmpty, c.isEmpty) << c.name;
        EXPECT_EQ(shown.word, "folder") << c.name;
        EXPECT_EQ(shown.label, c.label) << c.name;
    }
}

TEST(TargetEmptinessTest, MountPointIsADisk) {
    const TargetEmptiness shown = ShowTargetEmptiness("/");
    EXPECT_EQ(shown.word, "disk");
    EXPECT_FALSE(shown.isEmpty);
    EXPECT_EQ(shown.label, "The target disk is not empty.");

    const Message message = TargetNotEmptyMessage(shown, "Delete/wipe target files");
    EXPECT_EQ(message.title, "Target disk is not empty");
    EXPECT_EQ(message.text,
              "To empty the target disk click on the 'Delete/wipe target files' button.");
    EXPECT_EQ(message.buttons, MessageButtons::Ok);

    // A mount point below the root, written as an accepted folder path.
    EXPECT_EQ(ShowTargetEmptiness("/proc/").word, "disk");
}

TEST(TargetEmptinessTest, NoTargetClearsTheLabel) {
    const TargetEmptiness shown = ShowTargetEmptiness("");
    EXPECT_TRUE(shown.label.empty());
    EXPECT_FALSE(shown.isEmpty);
}

}  // namespace
}  // namespace tarnwell::test
