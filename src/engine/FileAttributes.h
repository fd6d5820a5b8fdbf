#pragma once
// File attributes as far as Linux has them: read-only is the owner's write
// bit being clear; hidden (a leading dot) and system do not exist as
// attributes, so their operations succeed without doing anything. Links are
// never followed: a link is never read-only.

#include <string>

namespace tarnwell {

bool HasSystemAttribute(const std::string& path);
bool SetSystemAttribute(const std::string& path);
bool IsReadOnly(const std::string& path);
// True when the file is not read-only afterwards.
bool ClearReadOnly(const std::string& path);
// The same for the name in an open folder.
bool ClearReadOnlyIn(int folder, const char* name);
bool ClearReadOnlyAndHidden(const std::string& path);

}  // namespace tarnwell
