/*
 * Builds the runner and works out the values its walk depends on. PrepareRunContext resets the run
 * context and makes both folders end in "/". It then starts the free-space query on the target and
 * builds the subfolder rules before the filters. PrepareWalkContext reads the folders that
 * PrepareRunContext set, so it must run after it; it adds the values taken from the system, the
 * clock and the setup. ShowFreeSpace keeps the free-space label current during the walk.
 */
#include "engine/OperationRunner.h"

#include <cstdlib>

#include "engine/FileAttributes.h"
#include "engine/FileCompare.h"
#include "engine/FileCopy.h"
#include "engine/FilePaths.h"
#include "engine/FileTimes.h"
#include "engine/SwapFiles.h"
#include "platform/Clock.h"
#include "report/NumberFormat.h"
#include "report/Report.h"
#include "report/SizeFormat.h"
#include "setup/OperationTitle.h"
#include "setup/PathFilters.h"
#include "setup/ProgramText.h"
#include "setup/Setup.h"
#include "setup/SetupLists.h"
#include "util/DateTime.h"
#include "util/DiskSpace.h"

namespace tarnwell {

OperationRunner::OperationRunner(Setup& setup, OperationHost& host, Report& report, Clock& clock,
                                 DiskSpaceQuery& disk)
    : clearReadOnly([](const std::string& path) { return ClearReadOnly(path); }),
      setup_(setup),
      host_(host),
      report_(report),
      clock_(clock),
      disk_(disk),
      controls_(report, record_.Cancelled, record_.SuppressDetails),
      freeSpace_(disk) {}

void OperationRunner::PrepareWalkContext() {
    // realpath allocates the resolved path, which is freed right after it is copied; when it
    // fails, the unresolved source folder is used.
    if (char* real = realpath(run_.sourceFolder.c_str(), nullptr)) {
        run_.realSourceFolder = real;
        std::free(real);
        if (run_.realSourceFolder.back() != '/') run_.realSourceFolder += '/';
    } else {
        run_.realSourceFolder = run_.sourceFolder;
    }
    run_.swapFiles = ReadSwapFiles(swapListPath);
    run_.targetMountPoint = MountPointOf(run_.targetFolder);
    run_.todayJdn = TodayJdn(clock_.Now());
    const std::vector<ModifiedSinceEntry> periods = ModifiedSinceList();
    run_.modifiedSinceDays = -1;
    // Index 0, or an index outside the list, leaves -1; index 2 of a four-entry list takes that
    // entry's days.
    if (setup_.ModifiedSinceIndex > 0 &&
        setup_.ModifiedSinceIndex < static_cast<std::int16_t>(periods.size())) {
        run_.modifiedSinceDays = periods[static_cast<std::size_t>(setup_.ModifiedSinceIndex)].days;
    }
    run_.sizePercent = SizePercent(setup_);

    folderLine_.sourceFolder = setup_.SourceFolder;
    folderLine_.sourceHasSubfolders = record_.SourceHasSubfolders;
    folderLine_.targetFolder = setup_.TargetFolder;
}

void OperationRunner::PrepareRunContext() {
    // Each run starts from a default context, so nothing from an earlier run carries over.
    run_ = RunContext{};
    run_.sourceFolder = AddTrailingBackslash(setup_.SourceFolder);
    run_.targetFolder = AddTrailingBackslash(setup_.TargetFolder);
    run_.title = GetOperationTitle(kind, setup_);
    freeSpace_.Start(run_.targetFolder);
    // A default time point makes the next ShowFreeSpace call outside a folder's end due at once.
    freeSpaceShownAt_ = {};

    subfolderRules_ = SubfolderRules{};
    subfolderRules_.targetFolder = run_.targetFolder;
    subfolderRules_.userTrash = UserTrashFolder();
    for (const std::string& name : setup_.IncludedSubfolders) {
        // Included subfolder names are joined to the normalised source folder, giving full paths.
        subfolderRules_.includedFolders.push_back(run_.sourceFolder + name);
    }
    PrepareFilters();
}

void OperationRunner::ShowFreeSpace(bool folderEnd) {
    // A display only: refreshed a few times a second, and at a folder's end
    // when copies went to the target since the label last asked.
    constexpr std::chrono::milliseconds kInterval{250};
    const auto now = std::chrono::steady_clock::now();
    const bool due =
        folderEnd ? freeSpace_.CopiedSinceAnswer() : now - freeSpaceShownAt_ >= kInterval;
    if (!due) return;
    freeSpaceShownAt_ = now;
    double freeBytes = 0;
    const bool known = freeSpace_.Ask(now, freeBytes);
    report_.View().SetLabel(ProgressLabel::FreeSpace,
                            GetText(168) + " " + run_.targetMountPoint + " " +
                                (known ? FormatSize(freeBytes, false) : ""));
}

}  // namespace tarnwell
