/*
 * Sorts a slice of names by a key cut from a character position and optionally lower-cased. Both
 * entry points clamp the range first; SortDescending partitions around a middle pivot into
 * descending order, and SortStrings then reverses the slice to get ascending order.
 */
#include "util/Sorting.h"

#include <algorithm>
#include <utility>

#include "util/StringUtil.h"

namespace tarnwell {
namespace {

std::string SortKey(const std::string& name, bool ignoreCase, int startPos) {
    // The byte length of the first startPos-1 characters is the key's offset: startPos 3 on
    // "Älpha" skips "Äl" (3 bytes), leaving "pha".
    const std::string tail = name.substr(SafeLeft(name, startPos - 1).size());
    return ignoreCase ? ToLowerCase(tail) : tail;
}

// Cuts [first, last] to the list's bounds; false when nothing is left to sort.
bool ClampRange(const std::vector<std::string>& names, int& first, int& last) {
    first = std::max(first, 0);
    last = std::min(last, static_cast<int>(names.size()) - 1);
    // Example: first -3, last 99 on five names gives 0..4; an empty list or a one-name range
    // returns false.
    return first < last;
}

void SortDescending(std::vector<std::string>& names, int first, int last, bool ignoreCase,
                    int startPos) {
    if (first >= last) return;
    // The pivot key is a copy, so the swaps below cannot change it.
    const std::string pivot = SortKey(names[first + (last - first) / 2], ignoreCase, startPos);
    int i = first;
    int j = last;
    while (i <= j) {
        while (i < last && SortKey(names[i], ignoreCase, startPos) > pivot) ++i;
        while (j > first && SortKey(names[j], ignoreCase, startPos) < pivot) --j;
        if (i <= j) {
            std::swap(names[i], names[j]);
            ++i;
            --j;
        }
    }
    SortDescending(names, first, j, ignoreCase, startPos);
    SortDescending(names, i, last, ignoreCase, startPos);
}

}  // namespace

void QuickSort(std::vector<std::string>& names, int first, int last, bool ignoreCase,
               int startPos) {
    if (!ClampRange(names, first, last)) return;
    SortDescending(names, first, last, ignoreCase, startPos);
}

void SortStrings(std::vector<std::string>& names, int first, int last, bool ignoreCase,
                 int startPos) {
    if (!ClampRange(names, first, last)) return;
    SortDescending(names, first, last, ignoreCase, startPos);
    std::reverse(names.begin() + first, names.begin() + last + 1);
}

}  // namespace tarnwell
