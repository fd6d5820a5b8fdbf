#pragma once
// A disk-space query whose answers the test sets: a fixed amount of free
// bytes, a per-path answer, or failure. Records every path asked about.

#include <functional>
#include <string>
#include <vector>

#include "util/DiskSpace.h"

namespace tarnwell::test {

class FakeDiskSpace : public DiskSpaceQuery {
  public:
    int GetDiskFreeSpace(const std::string& path, double& free, double& total) override {
        queries.push_back(path);
        if (fail) return -1;
        free = freeBytesOf ? freeBytesOf(path) : freeBytes;
        total = totalBytes;
        return 0;
    }

    // The answer for every path unless freeBytesOf is set.
    double freeBytes = 1e12;
    double totalBytes = 2e12;
    // When set, the free bytes for the given path (e.g. a target that fills up
    // while the report file's disk does not).
    std::function<double(const std::string& path)> freeBytesOf;
    // Every query fails (-1), out values untouched.
    bool fail = false;
    std::vector<std::string> queries;
};

}  // namespace tarnwell::test
