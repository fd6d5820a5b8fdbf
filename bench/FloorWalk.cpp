// The floor for an up-to-date check: walks the source tree once and stats each
// file on both sides, nothing more, the cheapest way the system allows: each
// folder is opened once on each side and read with getdents64, and each file
// is stat'ed by its name relative to the folder's descriptor. A backup of new
// and modified files that finds nothing to do cannot be much faster than this.
//
//   tarnwell-bench-floor SOURCE TARGET

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

long long differing = 0;
long long files = 0;

bool IsDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Walks the open source folder; target is its counterpart (-1 when missing).
// Both descriptors are closed here.
void Walk(int source, int target) {
    static char buffer[32 * 1024];
    std::vector<std::string> subfolders;
    for (;;) {
        const ssize_t got = getdents64(source, buffer, sizeof buffer);
        if (got <= 0) break;
        for (ssize_t offset = 0; offset < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + offset);
            offset += entry->d_reclen;
            const char* name = entry->d_name;
            if (IsDotOrDotDot(name)) continue;
            if (entry->d_type == DT_DIR) {
                subfolders.emplace_back(name);
                continue;
            }
            struct stat sourceInfo {
            }, targetInfo{};
            if (::fstatat(source, name, &sourceInfo, AT_SYMLINK_NOFOLLOW) != 0) continue;
            ++files;
            if (target < 0 || ::fstatat(target, name, &targetInfo, AT_SYMLINK_NOFOLLOW) != 0 ||
                targetInfo.st_size != sourceInfo.st_size ||
                targetInfo.st_mtim.tv_sec / 60 != sourceInfo.st_mtim.tv_sec / 60)
                ++differing;
        }
    }
    for (const std::string& name : subfolders) {
        const int from =
            ::openat(source, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (from < 0) continue;
        const int to = target < 0 ? -1
                                  : ::openat(target, name.c_str(),
                                             O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        Walk(from, to);
    }
    ::close(source);
    if (target >= 0) ::close(target);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE TARGET\n", argv[0]);
        return 2;
    }
    const int source = ::open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (source < 0) {
        std::perror(argv[1]);
        return 1;
    }
    Walk(source, ::open(argv[2], O_PATH | O_DIRECTORY | O_CLOEXEC));
    std::printf("%lld files, %lld differing\n", files, differing);
    return 0;
}
