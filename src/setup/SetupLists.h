#pragma once
// The fixed lists of the main window: percentages for the smaller-file
// warning, the modified-since choices and the recycle-bin folder names.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwell {

inline constexpr int kPercentCount = 9;
// "10%", "20%", ..., "90%".
std::vector<std::string> PercentList();

struct ModifiedSinceEntry {
    std::string text;
    // Files dated at most this many days before today are considered; -1 = no limit.
    std::int16_t days;
};

inline constexpr int kModifiedSinceCount = 5;
// Program texts 353, 356, 357, 358 and 358 with every "2" turned into "4",
// with the day values -1, 2, 6, 13 and 27. The texts are looked up when called.
std::vector<ModifiedSinceEntry> ModifiedSinceList();
// The text of entry `index`, or "" when no entry is selected (or none exists).
std::string ModifiedSinceText(int index);

// Entry 0 is empty; the others are refused as source or target folder.
inline constexpr std::array<std::string_view, 4> kRecycleBinNames = {"", "RECYCLED", "RECYCLER",
                                                                     "$RECYCLE.BIN"};

}  // namespace tarnwell
