/*
 * Tests SettingsStore, which keeps each backslash-separated key as one .conf file below a base
 * folder and each value as a name=value line in that file. KeyFile turns a key into that path, or
 * into an empty text when a part could reach outside the base. RegSetStringValue and
 * RegGetStringValue both go through KeyFile and return a status text made of a number and a
 * message. The cases check escaping of any bytes, trimming of trailing control characters, and
 * refusal of key files that are unreadable, not regular or too large. Some cases change
 * permissions and run a step as an unprivileged user.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/SettingsStore.h"
#include "support/TempTree.h"
#include "support/Unprivileged.h"

namespace tarnwell {
namespace {

constexpr const char* kKey = "Software\\Oskerfield\\TNW";

class SettingsStoreTest : public ::testing::Test {
  protected:
    test::TempTree tree;
    SettingsStore store{tree.Path("store")};

    // Fills the output with a marker first, so the tests can see that a failed read empties it.
    // The value is passed out only when a pointer is given.
    std::string Get(const std::string& key, const std::string& name, std::string* value = nullptr) {
        std::string read = "not emptied";
        const std::string status = store.RegGetStringValue(key, name, read);
        if (value) *value = read;
        return status;
    }
    // Counts every entry of the folder, files and subfolders alike.
    int FilesIn(const std::string& relative) const {
        int count = 0;
        for ([[maybe_unused]] const auto& entry :
             std::filesystem::directory_iterator(tree.Path(relative)))
            ++count;
        return count;
    }
};

TEST_F(SettingsStoreTest, KeyIsOneFileNamedAfterItsParts) {
    EXPECT_EQ(store.KeyFile(kKey), tree.Path("store/Software/Oskerfield/TNW.conf"));
    EXPECT_EQ(store.KeyFile("TNW"), tree.Path("store/TNW.conf"));
    // Dots inside a part are kept; only a part that is exactly "." or ".." is refused.
    EXPECT_EQ(store.KeyFile("x..y\\.z"), tree.Path("store/x..y/.z.conf"));
    // A store without a base folder maps no key to a file.
    EXPECT_EQ(SettingsStore("").KeyFile("TNW"), "");
}

TEST_F(SettingsStoreTest, KeyTextsThatWouldLeaveTheStoreAreRefused) {
    // Each of these is refused: an empty part from a leading, trailing or doubled backslash, a "."
    // or ".." part, a slash, and an embedded NUL byte.
    for (const std::string& key : std::initializer_list<std::string>{
             "", "\\TNW", "TNW\\", "A\\\\B", "..", ".", "A\\..\\..\\B", "A\\.\\B", "A/B", "/etc",
             "..\\..\\outside", std::string("A\0B", 3)}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(store.KeyFile(key), "");
        EXPECT_EQ(store.RegSetStringValue(key, "name", "value"),
                  "22 Unable to create (or find) key.  Invalid argument");
        EXPECT_EQ(Get(key, "name"), "1 Key not found or is empty.");
    }
    // Refused keys leave nothing on disk, not even the store's base folder.
    EXPECT_FALSE(std::filesystem::exists(tree.Path("store")));
    EXPECT_FALSE(std::filesystem::exists(tree.Path("outside.conf")));
}

TEST_F(SettingsStoreTest, WriteCreatesTheKeyThenFindsIt) {
    // The success text tells whether the key file had to be created or already existed.
    EXPECT_EQ(store.RegSetStringValue(kKey, "Setup folder", "/home/a/setups/"),
              "0 New key created.  Success");
    EXPECT_EQ(store.RegSetStringValue(kKey, "Previous run", "2007-11-11 at 23:23"),
              "0 Key already exists.  Success");
    std::string value;
    EXPECT_EQ(Get(kKey, "Setup folder", &value), "0 OK");
    EXPECT_EQ(value, "/home/a/setups/");
    EXPECT_EQ(Get(kKey, "Previous run", &value), "0 OK");
    EXPECT_EQ(value, "2007-11-11 at 23:23");
    // Only the key file itself is left: no temporary beside it.
    EXPECT_EQ(FilesIn("store/Software/Oskerfield"), 1);
}

TEST_F(SettingsStoreTest, SettingAValueReplacesItAndKeepsTheOthers) {
    store.RegSetStringValue(kKey, "a", "1");
    store.RegSetStringValue(kKey, "b", "2");
    // Setting "a" again rewrites its value without touching "b".
    store.RegSetStringValue(kKey, "a", "3");
    std::string value;
    Get(kKey, "a", &value);
    EXPECT_EQ(value, "3");
    Get(kKey, "b", &value);
    EXPECT_EQ(value, "2");
}

TEST_F(SettingsStoreTest, NamesAndValuesWithAnyBytesComeBackUnchanged) {
    const std::string name = "we=ird\\name\nline";
    // The name and value hold '=', backslashes, line breaks, a carriage return and control and
    // high bytes. The file format must escape all of them to give them back unchanged.
    const std::string value = std::string("a=b\\c\\x41\nd\re\x01\x7f\xff\xfe", 16) + "\\";
    ASSERT_EQ(store.RegSetStringValue(kKey, name, value).substr(0, 1), "0");
    ASSERT_EQ(store.RegSetStringValue(kKey, "other", "x").substr(0, 1), "0");
    std::string read;
    EXPECT_EQ(Get(kKey, name, &read), "0 OK");
    EXPECT_EQ(read, value);
    // The '=' inside the stored name is not taken as the separator, so no value named "we" exists.
    EXPECT_EQ(Get(kKey, "we", &read), "3 Name not found.");
}

TEST_F(SettingsStoreTest, ReadStatuses) {
    store.RegSetStringValue(kKey, "present", "value");
    store.RegSetStringValue(kKey, "empty", "");
    struct Case {
        std::string key, name, status;
    };
    // A missing key gives status 1 even when the name is also empty. An empty stored value reads
    // as not found, and names match case-sensitively.
    for (const Case& c : std::initializer_list<Case>{
             {"", "present", "1 Key not found or is empty."},
             {"Software\\Other", "present", "1 Key not found or is empty."},
             {"Software\\Other", "", "1 Key not found or is empty."},
             {kKey, "", "2 Name not specified."},
             {kKey, "absent", "3 Name not found."},
             {kKey, "empty", "3 Name not found."},
             {kKey, "Present", "3 Name not found."},
             {kKey, "present", "0 OK"},
         }) {
        SCOPED_TRACE(c.key + " / " + c.name);
        std::string value;
        EXPECT_EQ(Get(c.key, c.name, &value), c.status);
        // Every failing status leaves the value empty, replacing the marker.
        EXPECT_EQ(value, c.status == "0 OK" ? "value" : "");
    }
}

TEST_F(SettingsStoreTest, TrailingControlCharactersAreDroppedOnRead) {
    struct Case {
        std::string stored, read;
    };
    // Only the trailing run of control characters is cut; line breaks inside the value and
    // trailing blanks or tabs stay. A value made only of control characters reads as empty yet
    // still with status 0, unlike a value stored empty, which is not found.
    for (const Case& c : std::initializer_list<Case>{
             {std::string("2007-11-11 at 23:23\0", 20), "2007-11-11 at 23:23"},
             {"2007-11-11 at 23:23\r\n", "2007-11-11 at 23:23"},
             {"a\nb\n\n", "a\nb"},
             {"\t trailing blank ", "\t trailing blank "},
             {"\r\n", ""},
         }) {
        SCOPED_TRACE(c.read);
        store.RegSetStringValue(kKey, "v", c.stored);
        std::string value;
        EXPECT_EQ(Get(kKey, "v", &value), "0 OK");
        EXPECT_EQ(value, c.read);
    }
}

TEST_F(SettingsStoreTest, HandWrittenKeyFileWithWindowsLineEnds) {
    // Lines without '=' are skipped and CRLF line ends are accepted. A backslash before '=' keeps
    // it in the name, giving "x=y".
    tree.WriteFile("store/TNW.conf", "junk line\r\nSetup folder=/data/setups/\r\nx\\=y=z\r\n");
    std::string value;
    EXPECT_EQ(Get("TNW", "Setup folder", &value), "0 OK");
    EXPECT_EQ(value, "/data/setups/");
    EXPECT_EQ(Get("TNW", "x=y", &value), "0 OK");
    EXPECT_EQ(value, "z");
}

TEST_F(SettingsStoreTest, KeyThatCannotBeReadIsNeitherReadNorReplaced) {
    tree.WriteFile("store/TNW.conf", "keep=this\n");
    // Others need to enter the tree and the store folder for the unprivileged step. Mode 0777 on
    // the store even lets them create files beside the key.
    test::OpenToOthers(tree.Root());
    test::OpenToOthers(tree.Path("store"));
    chmod(tree.Path("store").c_str(), 0777);
    // Mode 0 makes the key file unreadable to the unprivileged user.
    chmod(tree.Path("store/TNW.conf").c_str(), 0);
    const std::string statuses = test::RunUnprivileged([&] {
        std::string value;
        return store.RegGetStringValue("TNW", "keep", value) + "|" +
               store.RegSetStringValue("TNW", "new", "value");
    });
    // Reading fails as if the key were absent. Writing is refused rather than replacing a file
    // whose other values could not be read and kept.
    EXPECT_EQ(statuses,
              "1 Key not found or is empty.|13 Unable to create (or find) key.  Permission denied");
    // The file is made readable again so its untouched contents can be checked.
    chmod(tree.Path("store/TNW.conf").c_str(), 0644);
    EXPECT_EQ(tree.ReadFile("store/TNW.conf"), "keep=this\n");
}

// A key file is read only when it is a regular file of a sensible size: a
// FIFO is not waited on, and a huge file is neither held in memory nor
// replaced (its other values would be lost).
TEST_F(SettingsStoreTest, KeyFileThatIsAFifoOrHugeIsNeitherReadNorReplaced) {
    tree.MakeFolder("store");
    ASSERT_EQ(mkfifo(tree.Path("store/Fifo.conf").c_str(), 0600), 0);
    EXPECT_EQ(Get("Fifo", "name"), "1 Key not found or is empty.");
    EXPECT_EQ(store.RegSetStringValue("Fifo", "name", "v"),
              "22 Unable to create (or find) key.  Invalid argument");

    const std::string huge = tree.WriteFile("store/Huge.conf", "keep=this\n");
    ASSERT_EQ(truncate(huge.c_str(), 2 * 1024 * 1024), 0);
    EXPECT_EQ(Get("Huge", "keep"), "4 File too large");
    EXPECT_EQ(store.RegSetStringValue("Huge", "new", "value"),
              "27 Unable to create (or find) key.  File too large");
    // The huge file keeps its size, so it was not rewritten.
    EXPECT_EQ(std::filesystem::file_size(huge), 2u * 1024 * 1024);
}

TEST_F(SettingsStoreTest, FailedWriteIsNotReportedAsSuccess) {
    store.RegSetStringValue("TNW", "keep", "this");
    test::OpenToOthers(tree.Root());
    // A read-only store folder and a key file writable only by its owner leave the unprivileged
    // user no way to write.
    chmod(tree.Path("store").c_str(), 0555);
    chmod(tree.Path("store/TNW.conf").c_str(), 0644);
    const std::string status =
        test::RunUnprivileged([&] { return store.RegSetStringValue("TNW", "keep", "other"); });
    // "Unable to set value" marks a key that was found but could not be written, unlike the
    // key-creation failures above.
    EXPECT_EQ(status, "13 Unable to set value.  Permission denied");
    std::string value;
    EXPECT_EQ(Get("TNW", "keep", &value), "0 OK");
    EXPECT_EQ(value, "this");
    // The failed write leaves no extra file in the store folder.
    EXPECT_EQ(FilesIn("store"), 1);
    chmod(tree.Path("store").c_str(), 0755);
}

TEST_F(SettingsStoreTest, FolderThatCannotBeCreatedIsReported) {
    // A plain file where the Software folder belongs makes creating the key's folders fail with
    // "Not a directory".
    tree.WriteFile("store/Software", "a file where the key's folder belongs");
    EXPECT_EQ(store.RegSetStringValue(kKey, "name", "value"),
              "20 Unable to create (or find) key.  Not a directory");
}

}  // namespace
}  // namespace tarnwell
