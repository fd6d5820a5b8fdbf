// Every input kept for fuzzing (the seed corpus and the crashers found, under
// fuzz/corpus/<target>/ and fuzz/crashers/<target>/) run through its target
// once, so that a fixed fault stays fixed in the ordinary build.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzTargets.h"

namespace tarnwell::fuzz {
namespace {

namespace fs = std::filesystem;

// Pairs a corpus folder name with the entry function that must return true for each kept input.
struct Target {
    const char* name;
    bool (*run)(const std::uint8_t*, std::size_t);
};

class CorpusReplay : public ::testing::TestWithParam<Target> {};

// Collects the regular files of both the corpus and the crashers folders under the source tree; a
// missing folder is skipped, so the list may be empty.
std::vector<fs::path> KeptInputs(const std::string& target) {
    std::vector<fs::path> inputs;
    for (const char* kind : {"corpus", "crashers"}) {
        const fs::path folder = fs::path(TARNWELL_SOURCE_DIR) / "fuzz" / kind / target;
        if (!fs::is_directory(folder)) continue;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file()) inputs.push_back(entry.path());
    }
    return inputs;
}

TEST_P(CorpusReplay, EveryKeptInputHoldsItsChecks) {
    const Target& target = GetParam();
    const std::vector<fs::path> inputs = KeptInputs(target.name);
    // An empty list fails the test, but the loop below then simply runs nothing.
    EXPECT_FALSE(inputs.empty()) << "no seed corpus for " << target.name;
    for (const fs::path& input : inputs) {
        std::ifstream file(input, std::ios::binary);
        // The whole file is read in binary mode as raw bytes, with no newline translation.
        const std::string bytes{std::istreambuf_iterator<char>(file), {}};
        EXPECT_TRUE(target.run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()))
            << input;
    }
}

// The name lambda gives each instance its target's name as the test name.
INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplay,
                         ::testing::Values(Target{"setup_file", FuzzSetupFile},
                                           Target{"next_run_file", FuzzNextRunFile},
                                           Target{"text_catalogue", FuzzTextCatalogue},
                                           Target{"settings_store", FuzzSettingsStore}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarnwell::fuzz
