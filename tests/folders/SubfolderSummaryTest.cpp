/*
 * Tests the text describing how many subfolders there are and how many are selected, or the
 * failure when there is no count, and when to offer including every subfolder of the included
 * ones.
 */
#include <gtest/gtest.h>

#include "folders/FolderQueries.h"
#include "folders/SubfolderSummary.h"
#include "support/TempTree.h"

namespace tarnwell {
namespace {

// A count of -1 selects the failure text by error code, and an unknown code gives "Error". For
// zero or one subfolder the included number is not shown.
TEST(SubfolderSummaryText, CountsSelectionAndFailures) {
    const struct {
        std::int32_t count;
        int error;
        std::size_t included;
        const char* expected;
    } cases[] = {
        {0, 0, 0, "There are no subfolders"},
        {1, 0, 1, "There is one subfolder"},
        {5, 0, 0, "There are 5 subfolders, none selected"},
        {5, 0, 2, "There are 5 subfolders, 2 selected"},
        {-1, kErrorAccessDenied, 0, "Permission denied"},
        {-1, kErrorPathNotFound, 3, "Path not found"},
        {-1, kErrorOtherBase + 5, 0, "Error"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SubfolderSummaryText(c.count, c.error, c.included), c.expected) << c.count;
}

TEST(IncludeAllSubfolders, OfferedWhenAnIncludedSubfolderHasSubfolders) {
    test::TempTree tree;
    tree.MakeFolder("src/flat");
    tree.MakeFolder("src/flat2");
    tree.MakeFolder("src/deep/inner");
    const std::string source = tree.Path("src/");

    EXPECT_FALSE(OfferIncludeAllSubfolders(source, {"flat"}));
    // The offer is made when an included subfolder itself has subfolders.
    EXPECT_TRUE(OfferIncludeAllSubfolders(source, {"deep"}));
    // One subfolder that cannot be read is offered; among several it is not.
    EXPECT_TRUE(OfferIncludeAllSubfolders(source, {"gone"}));
    EXPECT_FALSE(OfferIncludeAllSubfolders(source, {"flat", "gone", "flat2"}));
    // deep among two flat ones is still enough for the offer.
    EXPECT_TRUE(OfferIncludeAllSubfolders(source, {"flat", "flat2", "deep"}));

    // The caption switches wording at one and inserts the count otherwise.
    EXPECT_EQ(IncludeAllSubfoldersCaption(1), "Include all subfolders of this subfolder");
    EXPECT_EQ(IncludeAllSubfoldersCaption(3), "Include all subfolders of these 3 subfolders");
}

}  // namespace
}  // namespace tarnwell
