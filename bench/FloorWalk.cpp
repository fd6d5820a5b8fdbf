// The floor for an up-to-date check: walks the source tree once and stats each
// file on both sides, nothing more. A backup of new and modified files that
// finds nothing to do cannot be much faster than this.
//
//   tarnwell-bench-floor SOURCE TARGET

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

namespace {

long long differing = 0;
long long files = 0;

void Walk(const std::string& source, const std::string& target) {
    DIR* folder = ::opendir(source.c_str());
    if (!folder) return;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        const std::string from = source + "/" + name, to = target + "/" + name;
        struct stat sourceInfo {}, targetInfo {};
        if (::fstatat(AT_FDCWD, from.c_str(), &sourceInfo, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISDIR(sourceInfo.st_mode)) {
            Walk(from, to);
            continue;
        }
        ++files;
        if (::fstatat(AT_FDCWD, to.c_str(), &targetInfo, AT_SYMLINK_NOFOLLOW) != 0 ||
            targetInfo.st_size != sourceInfo.st_size ||
            targetInfo.st_mtim.tv_sec / 60 != sourceInfo.st_mtim.tv_sec / 60)
            ++differing;
    }
    ::closedir(folder);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE TARGET\n", argv[0]);
        return 2;
    }
    Walk(argv[1], argv[2]);
    std::printf("%lld files, %lld differing\n", files, differing);
    return 0;
}
