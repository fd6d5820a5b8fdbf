/*
 * Builds the main window's fixed choice lists anew on each call, looking the program texts up
 * through GetText each time.
 */
#include "setup/SetupLists.h"

#include <algorithm>

#include "setup/ProgramText.h"

namespace tarnwell {

std::vector<std::string> PercentList() {
    std::vector<std::string> list;
    for (int step = 1; step <= kPercentCount; ++step)
        list.push_back(std::to_string(step * 10) + "%");
    return list;
}

std::vector<ModifiedSinceEntry> ModifiedSinceList() {
    std::string fourWeeks = GetText(358);
    // The fifth entry is text 358 with each '2' turned into '4', paired with 27 days.
    std::replace(fourWeeks.begin(), fourWeeks.end(), '2', '4');
    return {{GetText(353), -1},
            {GetText(356), 2},
            {GetText(357), 6},
            {GetText(358), 13},
            {std::move(fourWeeks), 27}};
}

std::string ModifiedSinceText(int index) {
    // Any out-of-range index, including the -1 the reader allows for no selection, gives ""
    // instead of indexing the list.
    if (index < 0 || index >= kModifiedSinceCount) return "";
    return ModifiedSinceList()[static_cast<std::size_t>(index)].text;
}

}  // namespace tarnwell
