#pragma once
// Pure path-text operations ("/" is the separator; no disk access).

#include <string>
#include <string_view>

namespace tarnwell {

// Removes every trailing "/" and appends exactly one; "" stays "", "/" stays "/".
void EnsureTrailingBackslash(std::string& path);
// The text after the last "." of the last component, without the dot; "" when
// that component has none. Lower-cased by the program's case folding on request.
std::string GetFileExtension(std::string_view path, bool lowerCase);
// Component n counted from the end (0 = last) of the path after its leading "/";
// n beyond the count sets outOfRange and gives "", n equal to the count (or
// negative) gives "" and leaves outOfRange alone.
std::string GetPathComponentFromEnd(std::string_view path, int n, bool& outOfRange);

}  // namespace tarnwell
