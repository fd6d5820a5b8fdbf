#pragma once
// The file that keeps the setup for the next run.

#include <string>

namespace tarnwell {

// <application-data folder>/<program text 310>/tnw.usr, creating the folder
// when missing; "" when the application-data folder is unknown.
std::string NextRunFile();

}  // namespace tarnwell
