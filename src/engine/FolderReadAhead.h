#pragma once
// Reads the folders of a walk ahead of it, on threads of its own: each
// folder's listing, the status of each of its files that the walk will look
// at, and the status of the same names in the target's counterpart. The walk
// takes each folder's reading in its own order, checks that it is of the
// folder it opened itself (device and inode, on both sides) and otherwise
// reads the folder itself, so what it decides is what it would decide alone;
// it only no longer waits for each status in turn.
//
// Folders are opened below the two root descriptors by their path relative to
// them, refusing a link at every step (openat2 with RESOLVE_NO_SYMLINKS and
// RESOLVE_BENEATH), and are closed once read. Work ahead is bounded: a fixed
// number of folders and files read and not yet taken. A virtual file system
// is not read, the target folder and a folder repeating one above it are not
// entered, as in the walk.

#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/FolderContents.h"
#include "platform/FileStatus.h"

namespace tarnwell {

// A folder's place in the walk's order: the index of each subfolder, in its
// parent's listing, on the way from the source folder to it.
using WalkPosition = std::vector<std::uint32_t>;

struct FolderIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool known = false;
    bool operator==(const FolderIdentity&) const = default;
};

// One folder as the readers found it.
struct ReadAheadFolder {
    std::string relative;  // below the source folder, ending in "/" ("" for itself)
    FolderIdentity source;
    FolderContents contents;
    // Per file of contents.files; not read (neither exists nor error): the
    // walk does not look at it, or the folder has too many files to read ahead.
    std::vector<FileInfo> sourceFiles;
    // The target's counterpart, when it could be opened, and its files' status.
    FolderIdentity target;
    std::vector<FileInfo> targetFiles;
};

struct ReadAheadRules {
    int threads = 2;
    std::string sourceFolder;  // ends in "/"
    std::string targetFolder;  // ends in "/"
    int sourceRoot = -1;       // descriptors the reader duplicates
    int targetRoot = -1;       // -1: the target side is not read
    FolderIdentity targetIdentity;
    bool sourceFilesExcluded = false;  // the source folder's own files are not looked at
    bool deeperSubfolders = false;     // subfolders below the source folder's are walked
    // Whether the walk looks at the file (full path, name; empty: at every
    // file) and enters the subfolder (full path ending in "/", its parent's
    // path, name). Called from the reading threads: they only read what they
    // decide on.
    std::function<bool(const std::string&, std::string_view)> looksAtFile;
    std::function<bool(const std::string&, const std::string&, const char*)> entersSubfolder;
};

class FolderReadAhead {
  public:
    // Starts reading at the source folder. Without openat2 nothing is read
    // and every Take returns null.
    explicit FolderReadAhead(ReadAheadRules rules);
    ~FolderReadAhead();
    FolderReadAhead(const FolderReadAhead&) = delete;
    FolderReadAhead& operator=(const FolderReadAhead&) = delete;

    // The reading of the folder at `position` (`relative` as above), waiting
    // for it when it is under way and calling keepWaiting() every 20 ms
    // meanwhile (false gives up); null when it was not read ahead. Every
    // reading before it in the walk's order is dropped: the walk is past it.
    std::shared_ptr<ReadAheadFolder> Take(const WalkPosition& position, const std::string& relative,
                                          const std::function<bool()>& keepWaiting);

    // Folders read ahead at once and not yet taken, and their files (more
    // files than this in one folder are left to the walk to stat).
    static constexpr std::size_t kFoldersAhead = 256;
    static constexpr std::size_t kFilesAhead = 16384;
    // Room, in folders, that wakes readers who ran out of it.
    static constexpr std::size_t kRoomBatch = kFoldersAhead / 8;
    // Subfolders of one folder that wait to be read (the rest are left to the walk).
    static constexpr std::size_t kSubfoldersWaiting = 1024;

  private:
    // The folders from the source folder down to one, for the loop check.
    struct Ancestry {
        FolderIdentity identity;
        std::shared_ptr<const Ancestry> parent;
    };
    enum class State { Waiting, Reading, Read };
    struct Entry {
        State state = State::Waiting;
        std::string relative;
        std::shared_ptr<const Ancestry> parent;
        std::shared_ptr<ReadAheadFolder> folder;  // from Reading on
    };
    using Entries = std::map<WalkPosition, Entry>;
    struct ByPosition {
        bool operator()(Entries::iterator a, Entries::iterator b) const {
            return a->first < b->first;
        }
    };

    // Reader `index` (from 0).
    void Work(int index);
    // The next folder to read, in the walk's order; false when stopping.
    bool Next(int index, WalkPosition& position, Entry& entry);
    // Reads the folder; false when it is not walked (no reading, no subfolders).
    bool Read(ReadAheadFolder& folder, const Ancestry* parent, Ancestry& self) const;
    void ReadFiles(ReadAheadFolder& folder, int descriptor, bool target) const;
    // Folders that may still be read ahead (on the lock).
    std::size_t Room() const;
    // Wakes as many waiting readers as there may be new folders (or room) for.
    void WakeReaders(std::size_t count);

    ReadAheadRules rules_;
    mutable std::mutex lock_;
    // Readers wait for a folder to read, the walk for the folder it takes:
    // each is woken only for what it waits for.
    std::condition_variable readerWork_;
    std::condition_variable folderRead_;
    Entries entries_;
    // The entries still waiting, in the walk's order: the next one to read
    // is found without passing over those being read or read.
    std::set<Entries::iterator, ByPosition> waiting_;
    std::size_t ahead_ = 0;  // folders being read or read and not yet taken
    std::size_t filesAhead_ = 0;
    // Readers that read while folders come from memory: more than the
    // processors only switch between each other. The others sleep until a
    // reading has to wait for the disk, and read while readings do, to keep
    // the disk's queue full.
    int busyReaders_ = 1;
    bool waitedOnDisk_ = false;
    std::condition_variable diskWait_;
    std::atomic<bool> stopping_{false};
    std::vector<std::thread> threads_;
};

// Threads that read ahead by default: TARNWELL_READ_AHEAD_THREADS when set
// (0 to 8; 0 reads nothing ahead), else two per processor, from two to eight.
int DefaultReadAheadThreads();

}  // namespace tarnwell
