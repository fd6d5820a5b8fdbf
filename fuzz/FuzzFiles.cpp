/*
 * Makes one temporary folder per process on the first FuzzFolder call, keeps its path in a
 * function-local static for later calls, and removes the folder with all it holds at normal exit;
 * WriteInput replaces a file with one input's bytes.
 */
#include "FuzzFiles.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tarnwell::fuzz {

namespace {

std::string& Folder() {
    static std::string folder;
    return folder;
}

void RemoveFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
}

}  // namespace

const std::string& FuzzFolder() {
    if (Folder().empty()) {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/tarnwell-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        // The trailing slash lets callers append a file name directly.
        Folder() = pattern + "/";
        std::atexit(RemoveFolder);
    }
    return Folder();
}

bool WriteInput(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    // An empty input skips fwrite, so a zero-byte file still counts as written.
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

}  // namespace tarnwell::fuzz
