/*
 * Checks the pure rules the walk uses to choose what it visits. These are whole-folder path
 * containment, recycle-bin names, and the subfolder rule that leaves out bins, the target folder
 * and the user's trash while keeping to included folders. The file checks cover where the trash
 * lives according to the environment, the modified-within-days window, and the reading of
 * swap-file paths from a swaps listing. None of these touch the disk except ReadSwapFiles.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/SwapFiles.h"
#include "engine/WalkFilters.h"

namespace tarnwell {
namespace {

// A trailing slash is optional on either side, and several trailing slashes count as one.
// excludeEqual turns an exact match into false. An empty base contains every absolute path, as "/"
// does, while an empty path is within only an empty base, and only when equality is allowed.
TEST(IsPathWithin, ComparesWholeFoldersExactly) {
    struct Case {
        const char* path;
        const char* base;
        bool excludeEqual;
        bool within;
    };
    const Case cases[] = {
        {"/src/docs/", "/src/docs/", false, true},
        {"/src/docs", "/src/docs/", false, true},
        {"/src/docs/", "/src/docs", true, false},
        {"/src/docs/2024/", "/src/docs", true, true},
        {"/src/docsets/", "/src/docs", false, false},  // a prefix of the name is not within
        {"/src/Docs/", "/src/docs", false, false},     // case counts
        {"/src/", "/src/docs", false, false},
        {"/src//docs//", "/src//docs", true, false},  // trailing slashes count as one
        {"/", "/", false, true},
        {"/", "//", true, false},
        {"/src/", "/", true, true},
        {"src/", "/", false, false},
        {"", "/src/", false, false},
        {"/src/", "", true, true},
        {"", "", false, true},
        {"", "", true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsPathWithin(c.path, c.base, c.excludeEqual), c.within)
            << c.path << " in " << c.base;
    }
}

// RECYCLED, RECYCLER and $RECYCLE.BIN match in any case, while .Trash must keep its exact case. A
// ".Trash-" suffix must be followed by digits, so ".Trash-" and ".Trash-me" are refused.
TEST(IsRecycleBinName, KnowsWindowsAndLinuxBins) {
    for (const char* name : {"RECYCLED", "recycled", "RECYCLER", "$RECYCLE.BIN", "$Recycle.Bin",
                             ".Trash", ".Trash-1000", ".Trash-0"}) {
        EXPECT_TRUE(IsRecycleBinName(name)) << name;
    }
    for (const char* name : {"Recycled stuff", ".trash", ".Trash-", ".Trash-me", "Trash", "bin"}) {
        EXPECT_FALSE(IsRecycleBinName(name)) << name;
    }
}

// A bin name is skipped only at the top of a mount point and walked elsewhere. The target folder
// itself is skipped but its subfolders are not, while the user trash is skipped along with
// everything under it. A folder outside every included folder, such as music, is not walked, but
// "/home/u/.local/share/" is, because it lies under the included "/home/u/.local".
TEST(ShouldWalkSubfolder, SkipsBinsTargetAndTrashAndKeepsToIncludedFolders) {
    SubfolderRules rules;
    rules.targetFolder = "/data/backup/";
    rules.userTrash = "/home/u/.local/share/Trash/";
    rules.includedFolders = {"/data/docs", "/data/RECYCLED", "/data/backup", "/home/u/.local"};
    struct Case {
        const char* path;
        const char* name;
        bool parentIsMountPoint;
        bool walked;
    };
    const Case cases[] = {
        {"/data/docs/", "docs", false, true},
        {"/data/docs/deep/", "deep", false, true},
        {"/data/music/", "music", false, false},       // not included
        {"/data/RECYCLED/", "RECYCLED", true, false},  // a bin at the top of a mount
        {"/data/RECYCLED/", "RECYCLED", false, true},  // an ordinary folder elsewhere
        {"/data/docs/.Trash-1000/", ".Trash-1000", true, false},
        {"/data/backup/", "backup", false, false},  // the target itself
        {"/data/backup/old/", "old", false, true},  // only the target folder itself is left out
        {"/home/u/.local/share/Trash/", "Trash", false, false},
        {"/home/u/.local/share/Trash/files/", "files", false, false},
        {"/home/u/.local/share/", "share", false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShouldWalkSubfolder(c.path, c.name, c.parentIsMountPoint, rules), c.walked)
            << c.path;
    }
}

// The environment is process-wide state, so both variables are saved first and put back at the end
// to keep other tests unaffected.
TEST(UserTrashFolder, FollowsXdgDataHomeThenHome) {
    const char* savedData = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    const std::string data = savedData ? savedData : "";
    const std::string home = savedHome ? savedHome : "";

    setenv("XDG_DATA_HOME", "/xdg/data", 1);
    // XDG_DATA_HOME wins when set, and "Trash/" is appended with a closing slash.
    EXPECT_EQ(UserTrashFolder(), "/xdg/data/Trash/");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/someone", 1);
    // Without XDG_DATA_HOME, the trash falls back to HOME followed by "/.local/share/Trash/".
    EXPECT_EQ(UserTrashFolder(), "/home/someone/.local/share/Trash/");

    if (savedData) setenv("XDG_DATA_HOME", data.c_str(), 1);
    if (savedHome)
        setenv("HOME", home.c_str(), 1);
    else
        unsetenv("HOME");
}

// Days are whole day numbers. A limit of -1 means no limit. With a limit of 2, a file 2 days back
// is within and one 3 days back is not. A day after today counts as within, and day 0 is outside
// even a 27-day limit.
TEST(ModifiedWithinDays, CountsWholeDaysBackFromToday) {
    constexpr std::int32_t today = 2460000;
    struct Case {
        std::int32_t fileDay;
        std::int16_t days;
        bool within;
    };
    const Case cases[] =
        {
            {today - 1000, -1, true},  // no limit
            {today, 2, true},         {today - 2, 2, true},   {today - 3, 2, false},
            {today - 6, 6, true},     {today - 10, 6, false}, {today + 1, 6, true},
            {0, 27, false},  // a time that could not be read is outside every period
        };
    for (const Case& c : cases) {
        EXPECT_EQ(ModifiedWithinDays(c.fileDay, today, c.days), c.within)
            << (today - c.fileDay) << " days back, limit " << c.days;
    }
}

// The header line and the partition entry are dropped, and only "file" entries are kept. The octal
// escape \040 in a path becomes a space. A swaps file that cannot be read gives an empty list
// rather than an error.
TEST(ParseSwapFiles, KeepsFilesAndUndoesEscapes) {
    const std::string text =
        "Filename\t\t\t\tType\t\tSize\t\tUsed\t\tPriority\n"
        "/dev/sda2                               partition\t8388604\t\t0\t\t-2\n"
        "/swapfile                               file\t\t2097148\t\t0\t\t-3\n"
        "/data/my\\040swap                        file\t\t1024\t\t0\t\t-4\n";
    EXPECT_EQ(ParseSwapFiles(text), (std::vector<std::string>{"/swapfile", "/data/my swap"}));
    EXPECT_TRUE(ReadSwapFiles("/nonexistent/swaps").empty());
}

}  // namespace
}  // namespace tarnwell
