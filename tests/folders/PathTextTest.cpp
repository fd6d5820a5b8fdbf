/*
 * Table tests of three path-text helpers: appending a single '/' separator, taking a file's
 * extension, and picking a path component counted from the end.
 */
#include <gtest/gtest.h>

#include "folders/PathText.h"

namespace tarnwell {
namespace {

// A run of trailing slashes collapses to one, a doubled slash inside stays, and an empty path
// stays empty.
TEST(EnsureTrailingBackslash, LeavesExactlyOneSeparator) {
    const struct {
        std::string path, expected;
    } cases[] = {
        {"", ""},
        {"/", "/"},
        {"///", "/"},
        {"/data", "/data/"},
        {"/data///", "/data/"},
        {"/a//b/", "/a//b/"},
    };
    for (const auto& c : cases) {
        std::string path = c.path;
        EnsureTrailingBackslash(path);
        EXPECT_EQ(path, c.expected) << c.path;
    }
}

// Lower-casing also lowers non-ASCII letters, as "ÉTÉ" gives "été". A dot in a folder name, or a
// dot that ends the name, gives no extension.
TEST(GetFileExtension, TakesTheLastDotOfTheLastComponent) {
    const struct {
        std::string path;
        bool lowerCase;
        std::string expected;
    } cases[] = {
        {"/x/Report.TXT", false, "TXT"},   {"/x/Report.TXT", true, "txt"},
        {"/a.b/readme", false, ""},        {"/x/archive.tar.gz", false, "gz"},
        {"/x/.profile", false, "profile"}, {"/x/name.", false, ""},
        {"/x/FOTO.ÉTÉ", true, "été"},      {"", false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetFileExtension(c.path, c.lowerCase), c.expected) << c.path;
}

// "/backup/docs/2024/" has three components: n=0 gives "2024" and n=2 gives "backup". n=3 equals
// the count, so it gives "" without setting outOfRange, while a larger n sets the flag.
TEST(GetPathComponentFromEnd, CountsFromTheEndBelowTheRoot) {
    const struct {
        std::string path;
        int n;
        std::string expected;
        bool outOfRange;
    } cases[] = {
        {"/backup/docs/2024/", 0, "2024", false},
        {"/backup/docs/2024/", 2, "backup", false},
        {"/backup/docs/2024", 1, "docs", false},
        {"/backup/docs/2024/", 3, "", false},  // n equal to the count
        {"/x/y", 5, "", true},
        {"/", 0, "", false},
        {"/", 1, "", true},
    };
    for (const auto& c : cases) {
        bool outOfRange = false;
        EXPECT_EQ(GetPathComponentFromEnd(c.path, c.n, outOfRange), c.expected)
            << c.path << " " << c.n;
        EXPECT_EQ(outOfRange, c.outOfRange) << c.path << " " << c.n;
    }
}

}  // namespace
}  // namespace tarnwell
