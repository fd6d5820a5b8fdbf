#include "engine/FolderReadAhead.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "platform/Descriptor.h"
#include "platform/FolderHandle.h"

namespace tarnwell {
namespace {

FolderIdentity IdentityOf(int descriptor) {
    struct stat status {};
    if (fstat(descriptor, &status) != 0) return {};
    return {status.st_dev, status.st_ino, true};
}

// What the walk does not look at, or what was not read: neither there nor an error.
bool WasRead(const FileInfo& info) {
    return info.exists || info.error != 0;
}

std::string WithoutLastSlash(const std::string& relative) {
    return relative.empty() ? relative : relative.substr(0, relative.size() - 1);
}

// How often the calling thread has slept inside a call (on the disk, say).
long TimesWaited() {
    rusage usage{};
    return getrusage(RUSAGE_THREAD, &usage) == 0 ? usage.ru_nvcsw : 0;
}

}  // namespace

int DefaultReadAheadThreads() {
    if (const char* set = std::getenv("TARNWELL_READ_AHEAD_THREADS"); set && *set)
        return std::clamp(std::atoi(set), 0, 8);
    // Twice the processors: on a cold cache a reader mostly waits for the
    // disk, and more of them keep its queue full.
    return std::clamp(2 * static_cast<int>(std::thread::hardware_concurrency()), 2, 8);
}

FolderReadAhead::FolderReadAhead(ReadAheadRules rules) : rules_(std::move(rules)) {
    rules_.sourceRoot = fcntl(rules_.sourceRoot, F_DUPFD_CLOEXEC, 0);
    if (rules_.targetRoot >= 0) rules_.targetRoot = fcntl(rules_.targetRoot, F_DUPFD_CLOEXEC, 0);
    if (rules_.sourceRoot < 0) return;
    busyReaders_ = static_cast<int>(std::thread::hardware_concurrency()) + 1;
    waiting_.insert(entries_.try_emplace(WalkPosition{}).first);
    try {
        for (int i = 0; i < rules_.threads; ++i) threads_.emplace_back([this, i] { Work(i); });
    } catch (const std::system_error&) {
        // Fewer threads than asked for; with none the walk reads every folder itself.
        if (threads_.empty()) {
            waiting_.clear();
            entries_.clear();
        }
    }
}

FolderReadAhead::~FolderReadAhead() {
    {
        const std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
    }
    readerWork_.notify_all();
    diskWait_.notify_all();
    for (std::thread& thread : threads_) thread.join();
    if (rules_.sourceRoot >= 0) close(rules_.sourceRoot);
    if (rules_.targetRoot >= 0) close(rules_.targetRoot);
}

bool FolderReadAhead::Next(int index, WalkPosition& position, Entry& entry) {
    std::unique_lock<std::mutex> hold(lock_);
    bool woken = false;  // by a wake-up meant for any reader
    for (;;) {
        if (stopping_) return false;
        if (index >= busyReaders_ && !waitedOnDisk_) {
            // Going to sleep until the disk is waited for again: the wake-up
            // goes on to a reader that reads now.
            if (woken) readerWork_.notify_one();
            woken = false;
            diskWait_.wait(hold);
            continue;
        }
        const auto next = waiting_.empty() ? entries_.end() : *waiting_.begin();
        // The first folder of all is the one the walk needs next: it is read
        // whatever is ahead.
        const bool room = Room() > 0;
        if (next != entries_.end() && (room || next == entries_.begin())) {
            waiting_.erase(waiting_.begin());
            next->second.state = State::Reading;
            next->second.folder = std::make_shared<ReadAheadFolder>();
            next->second.folder->relative = next->second.relative;
            ++ahead_;
            position = next->first;
            entry = next->second;
            return true;
        }
        readerWork_.wait(hold);
        woken = true;
    }
}

std::size_t FolderReadAhead::Room() const {
    if (ahead_ >= kFoldersAhead || filesAhead_ >= kFilesAhead) return 0;
    return kFoldersAhead - ahead_;
}

void FolderReadAhead::WakeReaders(std::size_t count) {
    // The number asked for, not threads_, which the constructor may still be filling.
    if (count >= static_cast<std::size_t>(rules_.threads)) {
        readerWork_.notify_all();
        return;
    }
    for (std::size_t i = 0; i < count; ++i) readerWork_.notify_one();
}

void FolderReadAhead::Work(int index) {
    WalkPosition position;
    Entry entry;
    while (Next(index, position, entry)) {
        ReadAheadFolder& folder = *entry.folder;
        auto self = std::make_shared<Ancestry>();
        self->parent = entry.parent;
        const long waitsBefore = TimesWaited();
        const bool walked = Read(folder, entry.parent.get(), *self);
        const bool waited = TimesWaited() != waitsBefore;
        // The subfolders the walk will enter, decided before the lock.
        std::vector<std::pair<std::uint32_t, std::string>> subfolders;
        if (walked && (folder.relative.empty() || rules_.deeperSubfolders)) {
            const std::string parentPath = rules_.sourceFolder + folder.relative;
            const std::size_t count =
                std::min(folder.contents.subfolders.Size(), kSubfoldersWaiting);
            for (std::size_t i = 0; i < count; ++i) {
                const char* name = folder.contents.subfolders[i];
                const std::string path = parentPath + name + "/";
                if (rules_.entersSubfolder(path, parentPath, name))
                    subfolders.emplace_back(static_cast<std::uint32_t>(i),
                                            folder.relative + name + "/");
            }
        }
        std::size_t wake = 0;
        {
            const std::lock_guard<std::mutex> hold(lock_);
            if (waited && !waitedOnDisk_) diskWait_.notify_all();
            waitedOnDisk_ = waited;
            const auto found = entries_.find(position);
            // Dropped meanwhile: the walk is past it.
            if (found == entries_.end() || found->second.folder != entry.folder) {
                WakeReaders(1);
                continue;
            }
            found->second.state = State::Read;
            filesAhead_ += std::min(folder.contents.files.Size(), kFilesAhead);
            WalkPosition below = position;
            below.push_back(0);
            for (auto& [index, relative] : subfolders) {
                below.back() = index;
                const auto child = entries_.try_emplace(below).first;
                child->second.relative = std::move(relative);
                child->second.parent = self;
                if (child->second.state == State::Waiting) waiting_.insert(child);
            }
            // Readers for the new folders, as far as there is room for them.
            wake = std::min(subfolders.size() + 1, Room());
        }
        folderRead_.notify_one();
        WakeReaders(wake);
    }
}

bool FolderReadAhead::Read(ReadAheadFolder& folder, const Ancestry* parent, Ancestry& self) const {
    const std::string path = rules_.sourceFolder + folder.relative;
    const int opened =
        OpenFolderBeneath(rules_.sourceRoot, WithoutLastSlash(folder.relative), path, true);
    if (opened < 0) return false;
    const Descriptor source(opened);
    self.identity = IdentityOf(source.Get());
    if (!self.identity.known) return false;
    // The walk enters neither the target folder nor a folder that repeats one above it.
    if (rules_.targetIdentity.known && self.identity == rules_.targetIdentity) return false;
    for (const Ancestry* above = parent; above; above = above->parent.get()) {
        if (above->identity == self.identity) return false;
    }
    folder.contents = ReadFolderAt(source.Get(), path,
                                   !parent || parent->identity.device != self.identity.device);
    if (folder.contents.virtualFs) return false;
    folder.source = self.identity;
    if (folder.relative.empty() && rules_.sourceFilesExcluded) return true;
    ReadFiles(folder, source.Get(), false);
    if (rules_.targetRoot < 0 || folder.sourceFiles.empty()) return true;
    const int target = OpenFolderBeneath(rules_.targetRoot, WithoutLastSlash(folder.relative),
                                         rules_.targetFolder + folder.relative, false);
    if (target < 0) return true;
    const Descriptor targetFolder(target);
    folder.target = IdentityOf(targetFolder.Get());
    if (folder.target.known) ReadFiles(folder, targetFolder.Get(), true);
    return true;
}

void FolderReadAhead::ReadFiles(ReadAheadFolder& folder, int descriptor, bool target) const {
    const NameList& files = folder.contents.files;
    if (files.Size() > kFilesAhead) return;
    std::vector<FileInfo>& infos = target ? folder.targetFiles : folder.sourceFiles;
    infos.resize(files.Size());
    std::string path = rules_.sourceFolder + folder.relative;
    const std::size_t folderLength = path.size();
    for (std::size_t i = 0; i < files.Size(); ++i) {
        if (stopping_) return;
        const char* name = files[i];
        if (target) {
            // The target's status of the files whose source was read.
            if (!WasRead(folder.sourceFiles[i])) continue;
        } else if (rules_.looksAtFile) {
            path.resize(folderLength);
            path += name;
            if (!rules_.looksAtFile(path, name)) continue;
        }
        infos[i] = ReadFileInfoAt(descriptor, name);
    }
}

std::shared_ptr<ReadAheadFolder> FolderReadAhead::Take(const WalkPosition& position,
                                                       const std::string& relative,
                                                       const std::function<bool()>& keepWaiting) {
    std::unique_lock<std::mutex> hold(lock_);
    const auto drop = [this](Entries::iterator entry) {
        if (entry->second.state == State::Waiting) {
            waiting_.erase(entry);
        } else {
            --ahead_;
        }
        if (entry->second.state == State::Read)
            filesAhead_ -= std::min(entry->second.folder->contents.files.Size(), kFilesAhead);
        return entries_.erase(entry);
    };
    for (auto entry = entries_.begin(); entry != entries_.end() && entry->first < position;)
        entry = drop(entry);
    std::shared_ptr<ReadAheadFolder> taken;
    auto found = entries_.find(position);
    if (found != entries_.end() && found->second.relative == relative) {
        // The folder waited for is read whatever is ahead, when it is not being read yet.
        if (found->second.state == State::Waiting) WakeReaders(1);
        const auto read = [&] { return found->second.state == State::Read; };
        while (!folderRead_.wait_for(hold, std::chrono::milliseconds(20), read)) {
            hold.unlock();
            const bool wait = keepWaiting();
            hold.lock();
            if (!wait) break;
        }
        if (read()) taken = found->second.folder;
    }
    if (found != entries_.end()) drop(found);
    // Readers that ran out of room are woken once there is room for a few
    // folders each, not for every folder taken: each wake-up costs a switch.
    if (const std::size_t room = Room(); room >= kRoomBatch) WakeReaders(room);
    return taken;
}

}  // namespace tarnwell
