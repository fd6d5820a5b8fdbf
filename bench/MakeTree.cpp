// Seeded generator of benchmark trees, and the "1% changed" step.
//
//   tarnwell-bench-tree make  DIR small|mixed|huge SEED
//   tarnwell-bench-tree touch DIR PERCENT SEED
//
// "small": about 30,000 small files in about 1,500 folders (20 top-level
// folders, three levels). "mixed": about 3,000 files of mixed sizes up to
// 100 MiB. "huge": "small" ten times over (about 300,000 files), to show that
// memory does not grow with the tree. "touch" shifts the last-write time of PERCENT% of the files by
// 7 minutes, which every tool counts as a change (not a whole half hour).

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& path, std::uint64_t size, std::mt19937_64& random) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        std::perror(path.c_str());
        std::exit(1);
    }
    // Random bytes for what the file holds, at most one block (repeated, with
    // a byte changed, for larger files).
    std::vector<char> block(static_cast<std::size_t>(std::min<std::uint64_t>(size, 1 << 20)));
    for (std::size_t i = 0; i < block.size(); i += 8) {
        const std::uint64_t bits = random();
        std::memcpy(block.data() + i, &bits, std::min<std::size_t>(8, block.size() - i));
    }
    while (size > 0) {
        const auto chunk = static_cast<std::size_t>(std::min<std::uint64_t>(size, block.size()));
        if (::write(fd, block.data(), chunk) != static_cast<ssize_t>(chunk)) {
            std::perror(path.c_str());
            std::exit(1);
        }
        size -= chunk;
        block[size % block.size()] ^= 1;  // no two files alike
    }
    ::close(fd);
}

std::uint64_t SmallSize(std::mt19937_64& random) {
    return std::uniform_int_distribution<std::uint64_t>(0, 16384)(random);
}

std::uint64_t MixedSize(std::mt19937_64& random) {
    // Mostly documents and photos, a few large media files up to 100 MiB.
    const double roll = std::uniform_real_distribution<double>(0, 1)(random);
    if (roll < 0.70) return std::uniform_int_distribution<std::uint64_t>(1, 256 << 10)(random);
    if (roll < 0.97) return std::uniform_int_distribution<std::uint64_t>(256 << 10, 8 << 20)(random);
    return std::uniform_int_distribution<std::uint64_t>(8 << 20, 100 << 20)(random);
}

void Make(const fs::path& root, const std::string& profile, std::mt19937_64& random) {
    const bool small = profile != "mixed";
    // small: 20 x 8 x 9 = 1,440 leaf folders (+ parents) x 20 files;
    // huge: 200 top-level folders of the same shape; mixed: 10 x 5 x 6 = 300
    // leaf folders x 10 files.
    const int top = profile == "huge" ? 200 : small ? 20 : 10;
    const int middle = small ? 8 : 5, leaf = small ? 9 : 6;
    const int filesPerFolder = small ? 20 : 10;
    for (int a = 0; a < top; ++a) {
        for (int b = 0; b < middle; ++b) {
            for (int c = 0; c < leaf; ++c) {
                const fs::path folder = root / ("dir" + std::to_string(a)) /
                                        ("sub" + std::to_string(b)) / ("leaf" + std::to_string(c));
                fs::create_directories(folder);
                for (int f = 0; f < filesPerFolder; ++f) {
                    const std::uint64_t size = small ? SmallSize(random) : MixedSize(random);
                    WriteFile(folder / ("file" + std::to_string(f) + ".dat"), size, random);
                }
            }
        }
    }
}

void Touch(const fs::path& root, int percent, std::mt19937_64& random) {
    std::uniform_int_distribution<int> pick(0, 99);
    int changed = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || pick(random) >= percent) continue;
        struct stat info {};
        if (::stat(entry.path().c_str(), &info) != 0) continue;
        timespec times[2] = {info.st_atim, info.st_mtim};
        times[1].tv_sec += 7 * 60;
        ::utimensat(AT_FDCWD, entry.path().c_str(), times, 0);
        ++changed;
    }
    std::printf("changed %d files\n", changed);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s make DIR small|mixed SEED | touch DIR PERCENT SEED\n",
                     argv[0]);
        return 2;
    }
    const std::string verb = argv[1];
    std::mt19937_64 random(std::strtoull(argv[4], nullptr, 10));
    if (verb == "make") {
        Make(argv[2], argv[3], random);
    } else if (verb == "touch") {
        Touch(argv[2], std::atoi(argv[3]), random);
    } else {
        return 2;
    }
    return 0;
}
