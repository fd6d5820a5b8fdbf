// Which names a target cannot store, and which of a case pair is backed up.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/FolderContents.h"
#include "engine/TargetNames.h"
#include "support/TempTree.h"

namespace tarnwell::test {
namespace {

// Builds capabilities that refuse links, case differences, the listed characters, trailing dots
// and spaces, names that are not valid UTF-8, and files of 4 GiB or more; each refusing case below
// trips exactly one of these.
TargetCapabilities Exfat() {
    TargetCapabilities can;
    can.typeName = "exFAT";
    can.storesLinks = false;
    can.caseSensitive = false;
    can.forbiddenCharacters = "\\:*?\"<>|";
    can.storesTrailingDot = false;
    can.storesTrailingSpace = false;
    can.storesNonUtf8Names = false;
    can.below4GiB = true;
    return can;
}

// An existing regular file, one byte long by default, so only the two large-image cases depend on
// the length.
FileInfo Regular(std::int64_t length = 1) {
    FileInfo info;
    info.exists = true;
    info.kind = FileKind::Regular;
    info.length = length;
    return info;
}

// Each reason is the drive sentence plus one phrase. The two image sizes pin the limit: 4294967295
// bytes is stored and 4294967296 (exactly 4 GiB) is refused, so the limit is strict. The two-byte
// UTF-8 spelling passes, while the lone byte 0xE9 does not.
TEST(TargetNames, ReasonsInPlainWords) {
    struct Case {
        std::string name;
        FileInfo source;
        std::string reason;
    };
    FileInfo link = Regular();
    link.kind = FileKind::Symlink;
    const std::string drive = "the target drive (exFAT) cannot store ";
    const Case cases[] = {
        {"plain.txt", Regular(), ""},
        {"a:b.txt", Regular(), drive + "a name containing ':'"},
        {"why?", Regular(), drive + "a name containing '?'"},
        {"back\\slash", Regular(), drive + "a name containing '\\'"},
        {"notes.", Regular(), drive + "a name ending in a dot"},
        {"notes ", Regular(), drive + "a name ending in a space"},
        {"caf\xe9", Regular(), drive + "a name that is not valid UTF-8"},
        {"caf\xc3\xa9", Regular(), ""},
        {"link", link, drive + "symbolic links"},
        {"big.img", Regular(4294967295LL), ""},
        {"huge.img", Regular(4294967296LL), drive + "a file of 4 GiB or more"},
    };
    for (const Case& c : cases) EXPECT_EQ(UnstorableReason(Exfat(), c.name, c.source), c.reason);
    // A target that stores everything refuses nothing.
    for (const Case& c : cases) EXPECT_EQ(UnstorableReason({}, c.name, c.source), "") << c.name;
}

// KeptNameFor answers for the name that is left out, giving the name kept in its place. The kept
// name, and a name with no case partner such as "b", give an empty string. With no target
// descriptor (-1), the same name is kept whichever order the names were added in.
TEST(TargetNames, OneNameOfACasePairIsKeptTheSameInEveryOrder) {
    for (const bool reversed : {false, true}) {
        NameList names;
        for (const char* name : reversed
                                    ? std::vector<const char*>{"report.txt", "b", "Report.txt"}
                                    : std::vector<const char*>{"Report.txt", "b", "report.txt"})
            names.Add(name);
        CaseClashes clashes;
        clashes.Build(names, -1);
        EXPECT_EQ(clashes.KeptNameFor("report.txt"), "Report.txt");
        EXPECT_EQ(clashes.KeptNameFor("Report.txt"), "");
        EXPECT_EQ(clashes.KeptNameFor("b"), "");
    }
    EXPECT_EQ(CaseClashReason("Report.txt"),
              "differs only in case from Report.txt, which this target cannot tell apart");
}

// With a real target descriptor, Build looks at what is already stored. The existing "report.txt"
// backup makes the lower-case name the kept one, the opposite of the choice made with -1 above.
TEST(TargetNames, TheNameWhoseBackupIsThereKeepsIt) {
    TempTree tree;
    tree.WriteFile("target/report.txt", "backup of report.txt");
    NameList names;
    names.Add("Report.txt");
    names.Add("report.txt");
    // O_PATH with O_DIRECTORY opens the folder only as a handle for lookups, and fails if the path
    // is not a folder.
    const int target = open(tree.Path("target").c_str(), O_PATH | O_DIRECTORY);
    ASSERT_GE(target, 0);
    CaseClashes clashes;
    clashes.Build(names, target);
    // The descriptor is closed before the queries, so KeptNameFor works from what Build recorded
    // and needs no open target.
    close(target);
    EXPECT_EQ(clashes.KeptNameFor("Report.txt"), "report.txt");
    EXPECT_EQ(clashes.KeptNameFor("report.txt"), "");
}

}  // namespace
}  // namespace tarnwell::test
