/*
 * Exercises the registry-style helpers on a SettingsStore for the current user, whose folder comes
 * from XDG_CONFIG_HOME pointed into a temporary tree. SaveToRegistry and RestoreFromRegistry write
 * and read one named value under a key that is appended to Software\Oskerfield. They report
 * failures through a scripted interaction only when asked to. RecordPreviousRun stores the current
 * time as local "date at hh:mm" text and returns whatever was stored before; a stored text shorter
 * than a date counts as absent.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/SettingsStore.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedTimeZone.h"
#include "support/ScriptedInteraction.h"
#include "support/TempTree.h"

namespace tarnwell {
namespace {

constexpr const char* kRunKey = "Software\\Oskerfield\\TNW";
constexpr const char* kRunName = "Previous run";

class ProgramSettingsTest : public ::testing::Test {
  protected:
    test::TempTree tree;
    test::ScopedEnvironment config{"XDG_CONFIG_HOME", tree.Path("config")};
    // Declared after config so the environment variable is already set when the store reads it.
    SettingsStore store = SettingsStore::ForCurrentUser();
    test::ScriptedInteraction interaction;
};

TEST_F(ProgramSettingsTest, TheUsersStoreLiesInTheConfigurationFolder) {
    EXPECT_EQ(store.Folder(), tree.Path("config") + "/Oskerfield/");
    ASSERT_TRUE(
        SaveToRegistry(store, "\\TNW", "Setup folder", "/home/a/setups/", true, interaction));
    // The key "\TNW" lands under Software/Oskerfield as one file, with one name=value line per
    // entry.
    EXPECT_EQ(tree.ReadFile("config/Oskerfield/Software/Oskerfield/TNW.conf"),
              "Setup folder=/home/a/setups/\n");
}

TEST_F(ProgramSettingsTest, SavedValueIsRestored) {
    ASSERT_TRUE(
        SaveToRegistry(store, "\\TNW", "Setup folder", "/home/a/setups/", true, interaction));
    std::string value = "old";
    EXPECT_TRUE(RestoreFromRegistry(store, "\\TNW", "Setup folder", value, true, "", interaction));
    EXPECT_EQ(value, "/home/a/setups/");
    // A successful restore shows no message.
    EXPECT_TRUE(interaction.shown.empty());
}

TEST_F(ProgramSettingsTest, MissingValueGivesTheDefaultAndAMessageOnlyWhenAsked) {
    std::string value = "old";
    EXPECT_FALSE(
        RestoreFromRegistry(store, "\\TNW", "Setup folder", value, false, "", interaction));
    // A failed read overwrites the value with the default, here empty, so "old" does not survive.
    EXPECT_EQ(value, "");
    EXPECT_TRUE(interaction.shown.empty());

    EXPECT_FALSE(
        RestoreFromRegistry(store, "\\TNW", "Setup folder", value, true, "/default/", interaction));
    EXPECT_EQ(value, "/default/");
    ASSERT_EQ(interaction.shown.size(), 1u);
    // The message lists the key, the name, the emptied value and the default.
    EXPECT_EQ(interaction.shown[0].text,
              "Error restoring from registry:\nstrKey=\\TNW\nstrName=Setup folder\nstrValue=\n"
              "strDefaultValueOnError=/default/");
    EXPECT_EQ(interaction.shown[0].icon, MessageIcon::None);
}

TEST_F(ProgramSettingsTest, FailedSaveShowsTheKeyAsPassedOnlyWhenAsked) {
    // Appended to the program's key, "\..\.." would climb out of the store, so the save is refused
    // without writing anything.
    EXPECT_FALSE(SaveToRegistry(store, "\\..\\..", "Setup folder", "/x/", false, interaction));
    EXPECT_TRUE(interaction.shown.empty());
    EXPECT_FALSE(SaveToRegistry(store, "\\..\\..", "Setup folder", "/x/", true, interaction));
    ASSERT_EQ(interaction.shown.size(), 1u);
    EXPECT_EQ(interaction.shown[0].text,
              "Error saving to registry:\nstrKey=\\..\\..\nstrName=Setup folder\nstrValue=/x/");
    EXPECT_EQ(interaction.shown[0].buttons, MessageButtons::Ok);
}

TEST_F(ProgramSettingsTest, FirstRunHasNoPreviousRunAndTheSecondSeesTheFirst) {
    const std::time_t first = test::UtcTime(2007, 11, 11, 23, 23, 59);
    EXPECT_EQ(RecordPreviousRun(store, kRunKey, kRunName, first), "");
    // Each call returns the time stored by the call before it, cut to minutes. 23:23:59 gives
    // 23:23 rather than 23:24, and two hours on, 00:23:59 on the 12th gives 00:23.
    EXPECT_EQ(RecordPreviousRun(store, kRunKey, kRunName, first + 3600), "2007-11-11 at 23:23");
    EXPECT_EQ(RecordPreviousRun(store, kRunKey, kRunName, first + 7200), "2007-11-12 at 00:23");
}

TEST_F(ProgramSettingsTest, PreviousRunIsInLocalTime) {
    // EST5 is five hours behind UTC, so 04:23 UTC on the 12th is 23:23 on the 11th. The first call
    // stores it and the second returns it.
    test::ScopedTimeZone zone("EST5");
    const std::time_t now = test::UtcTime(2007, 11, 12, 4, 23, 0);
    RecordPreviousRun(store, kRunKey, kRunName, now);
    EXPECT_EQ(RecordPreviousRun(store, kRunKey, kRunName, now), "2007-11-11 at 23:23");
}

TEST_F(ProgramSettingsTest, StoredValuesTooShortForADateCountAsAbsent) {
    struct Case {
        std::string stored, previous;
    };
    // Once trailing control characters are dropped, a nine-character text such as "2007-11-1" is
    // too short and gives an empty previous run. Ten or more characters come back as stored.
    for (const Case& c : std::initializer_list<Case>{
             {"2007-11-1", ""},
             {"2007-11-11", "2007-11-11"},
             {"2007-11-1\r\n", ""},
             {"2007-11-11 at 23:23\r\n", "2007-11-11 at 23:23"},
             {std::string("2007-11-11 at 23:23\0", 20), "2007-11-11 at 23:23"},
         }) {
        SCOPED_TRACE(c.stored);
        store.RegSetStringValue(kRunKey, kRunName, c.stored);
        EXPECT_EQ(RecordPreviousRun(store, kRunKey, kRunName, test::UtcTime(2026, 3, 5, 9, 7, 3)),
                  c.previous);
        std::string now;
        store.RegGetStringValue(kRunKey, kRunName, now);
        // Whatever was stored, each call replaces it with the current time.
        EXPECT_EQ(now, "2026-03-05 at 09:07");
    }
}

TEST_F(ProgramSettingsTest, EmptyKeyNameNeitherReadsNorWrites) {
    EXPECT_EQ(RecordPreviousRun(store, "", kRunName, test::UtcTime(2026, 3, 5, 9, 7, 3)), "");
    std::string value;
    EXPECT_EQ(store.RegGetStringValue("", kRunName, value), "1 Key not found or is empty.");
    // An empty key name is refused before anything is created, so not even the store's folder
    // appears.
    EXPECT_FALSE(std::filesystem::exists(tree.Path("config/Oskerfield")));
}

}  // namespace
}  // namespace tarnwell
