#include "setup/CommandLineRun.h"

#include <algorithm>
#include <cctype>

#include "util/DateTime.h"

namespace tarnwell {

bool CommandLineAsksShutdown(std::string_view commandLine) {
    std::string lower(commandLine);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("shutdown") != std::string::npos;
}

std::string CommandLineReportFile(const std::string& targetFolder, std::time_t now) {
    std::string stamp = DateTimeText(now, false, false);
    std::replace(stamp.begin(), stamp.end(), ':', '.');
    return targetFolder + "_Backup report " + stamp + ".txt";
}

}  // namespace tarnwell
