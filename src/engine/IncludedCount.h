#pragma once
// A count, in a thread of its own, of the files and bytes a setup includes
// and of the files its source tree leaves out because their subfolders are
// not included. It feeds the confirmation before a backup and the progress
// of the walk, so it never holds either up: it reads the tree with its own
// descriptors (no link followed, no virtual file system entered, the target
// folder and trash left out, as the walk does), publishes its figures as it
// goes and stops as soon as it is asked to.

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "engine/WalkFilters.h"

namespace tarnwell {

struct Setup;

// What decides which files count: the walk's rules, worked out from a setup.
struct IncludedCountRules {
    std::string sourceFolder;  // ends in "/"
    SubfolderRules subfolders;
    bool deeperSubfolders = false;     // the included subfolders' own subfolders too
    bool sourceFilesExcluded = false;  // the source folder's own files are left out
    std::string fileExtension;
    std::vector<std::string> excludedPaths;
    // Every folder below is counted, as the deletion walks the whole target.
    bool everyFolder = false;

    static IncludedCountRules For(const Setup& setup,
                                  const std::vector<std::string>& excludedPaths);
    // The files a deletion takes: those of the target tree that match the
    // file extension.
    static IncludedCountRules ForDeletion(const Setup& setup);
};

// The figures so far; `complete` once the whole tree was counted.
struct IncludedCountFigures {
    bool complete = false;
    std::int64_t files = 0;
    double bytes = 0;
    // Files that pass the file filters but lie in folders the walk does not
    // enter, and the topmost of those folders that hold any.
    std::int64_t leftOutFiles = 0;
    std::int32_t leftOutSubfolders = 0;
};

class IncludedCount {
  public:
    IncludedCount() = default;
    ~IncludedCount() { Stop(); }
    IncludedCount(const IncludedCount&) = delete;
    IncludedCount& operator=(const IncludedCount&) = delete;

    // Starts counting (an earlier count is stopped first).
    void Start(IncludedCountRules rules);
    // Asks the count to stop and waits for its thread; harmless when none runs.
    void Stop();
    // Whether a count was started and not stopped.
    bool Running() const { return thread_.joinable(); }
    // The figures published so far; safe from any thread.
    IncludedCountFigures Figures() const;

  private:
    struct Tally;
    void Count(IncludedCountRules rules);

    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> complete_{false};
    std::atomic<std::int64_t> files_{0};
    std::atomic<std::uint64_t> bytes_{0};
    std::atomic<std::int64_t> leftOutFiles_{0};
    std::atomic<std::int32_t> leftOutSubfolders_{0};
};

// "This setup includes 1,234 files (5.6 MB)." once the count is complete,
// "" before.
std::string IncludedFilesLine(const IncludedCountFigures& figures);
// "Not included: 295 files in 7 subfolders" ("1 file in 1 subfolder",
// "Not included: no files") once complete, "" before.
std::string NotIncludedLine(const IncludedCountFigures& figures);

}  // namespace tarnwell
