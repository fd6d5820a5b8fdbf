#pragma once
// A setup in plain words for `tarnwell-cli show`: one field a line, as
// "Name: value", in the order a person reads the main window.

#include <string>

namespace tarnwell {
struct Setup;
}

namespace tarnwell::cli {

std::string DescribeSetup(const Setup& setup);

}  // namespace tarnwell::cli
