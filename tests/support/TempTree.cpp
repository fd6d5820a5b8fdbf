/*
 * Creates a uniquely named folder under TMPDIR, or under /tmp when TMPDIR is unset or empty, and
 * builds absolute paths by appending relative names to that root, which ends in a slash.
 * WriteFile, MakeSymlink and MakeFolder create any missing parent folders first and return the
 * full path; ReadFile and SetModified act on entries that already exist. The destructor adds owner
 * permissions to each real folder it can reach, then removes the whole tree, ignoring every error.
 * UtcTime and FolderEntries are free helpers that build timestamps and list folder contents in a
 * fixed order for comparisons.
 */
#include "support/TempTree.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tarnwell::test {
namespace fs = std::filesystem;

TempTree::TempTree() {
    const char* base = std::getenv("TMPDIR");
    // mkdtemp replaces the six trailing X characters in place, so the pattern must be a writable
    // buffer; data() of a non-const string provides one.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/tarnwell-test-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    // The trailing slash lets Path join without a separator, e.g. the created folder plus
    // "src/a.txt" gives ".../tarnwell-test-XXXXXX/src/a.txt" with the X's already replaced.
    root_ = pattern + "/";
}

TempTree::~TempTree() {
    std::error_code ignored;
    // Tests may leave read-only folders behind; make them removable first.
    for (auto it = fs::recursive_directory_iterator(root_, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        // Permissions are added while the iterator stands on a folder's entry, before increment
        // descends into it, so a folder left without read or search bits can still be entered.
        // Symlinks are skipped so nothing outside the tree is changed.
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    // remove_all removes a symlink itself and not what it points to, so links leading out of the
    // tree delete only the link.
    fs::remove_all(root_, ignored);
}

// Plain concatenation: relative should not begin with "/", since the root already ends in one.
std::string TempTree::Path(const std::string& relative) const { return root_ + relative; }

std::string TempTree::WriteFile(const std::string& relative, const std::string& contents) {
    const std::string path = Path(relative);
    // For a top-level name the parent is the root, which already exists, so create_directories
    // does nothing.
    fs::create_directories(fs::path(path).parent_path());
    // trunc replaces an existing file, and binary keeps bytes such as "\r\n" unchanged, which the
    // help viewer's line-end test depends on.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents;
    // The state is checked after writing, so both a failed open and a failed write throw.
    if (!out) throw std::runtime_error("cannot write " + path);
    return path;
}

std::string TempTree::MakeFolder(const std::string& relative) {
    const std::string path = Path(relative);
    fs::create_directories(path);
    return path;
}

std::string TempTree::MakeSymlink(const std::string& relative, const std::string& linkText) {
    const std::string path = Path(relative);
    fs::create_directories(fs::path(path).parent_path());
    // linkText is stored as given and need not name anything that exists; the call fails if path
    // already exists.
    if (symlink(linkText.c_str(), path.c_str()) != 0)
        throw std::runtime_error("cannot link " + path);
    return path;
}

std::string TempTree::ReadFile(const std::string& relative) const {
    // A missing file is not an error here: nothing is copied and an empty string is returned.
    std::ifstream in(Path(relative), std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

void TempTree::SetModified(const std::string& relative, std::time_t seconds, long nanoseconds) {
    // Both entries, access time then modification time, get the same value.
    const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    // AT_SYMLINK_NOFOLLOW changes the times of a link itself rather than those of its target.
    if (utimensat(AT_FDCWD, Path(relative).c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
        throw std::runtime_error("cannot set time of " + relative);
}

// timegm reads the fields as UTC whatever TZ says, e.g. (2026, 3, 7, 9, 5, 0) becomes tm_year 126
// and tm_mon 2 before conversion.
std::time_t UtcTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    return timegm(&fields);
}

// Throws when folder cannot be opened; sorting makes results independent of the order in which the
// file system lists entries.
std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace tarnwell::test
