#pragma once
// A real temporary folder tree for tests, removed (without following links)
// when the object goes away.

#include <ctime>
#include <string>
#include <vector>

namespace tarnwell::test {

class TempTree {
public:
    TempTree();
    ~TempTree();
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    // The root folder, ending in "/".
    const std::string& Root() const { return root_; }
    // Root() followed by a relative path.
    std::string Path(const std::string& relative) const;

    // Creates the file (and its missing parent folders) with the given bytes.
    std::string WriteFile(const std::string& relative, const std::string& contents);
    std::string MakeFolder(const std::string& relative);
    std::string MakeSymlink(const std::string& relative, const std::string& linkText);
    std::string ReadFile(const std::string& relative) const;
    // Sets the last-write (and access) time to the second and nanosecond, UTC.
    void SetModified(const std::string& relative, std::time_t seconds, long nanoseconds = 0);

private:
    std::string root_;
};

// Seconds since the epoch of a UTC calendar time.
std::time_t UtcTime(int year, int month, int day, int hour, int minute, int second);

// The names in a folder, sorted.
std::vector<std::string> FolderEntries(const std::string& folder);

}  // namespace tarnwell::test
