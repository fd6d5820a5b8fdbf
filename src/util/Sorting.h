#pragma once
// Sorting a range of a list of names in place, by a key that ignores case by
// the program's own case folding (so accented capitals sort with their small
// letters). Equal keys may end in either order.

#include <string>
#include <vector>

namespace tarnwell {

// Sorts names[first..last] into ascending order of the key: the name from
// character position startPos on (1 = the whole name), lower-cased when
// ignoreCase. A range outside the list is cut to the list's bounds.
void SortStrings(std::vector<std::string>& names, int first, int last, bool ignoreCase,
                 int startPos);

// The recursive sort behind SortStrings; leaves names[first..last] in
// descending order of the key.
void QuickSort(std::vector<std::string>& names, int first, int last, bool ignoreCase, int startPos);

}  // namespace tarnwell
