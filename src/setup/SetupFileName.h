#pragma once
// Setup files are known by their extension alone: ".tnw", in any case.

#include <string>

#include "util/StringUtil.h"

namespace tarnwell {

// True when the file name `name` ends in ".tnw" after at least one character.
inline bool HasSetupFileName(const std::string& name) {
    return name.size() > 4 && ToLowerCase(name.substr(name.size() - 4)) == ".tnw";
}

}  // namespace tarnwell
