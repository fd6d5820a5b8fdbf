/*
 * Gives the path of the file that keeps the setup for the next run, in a subfolder named by
 * program text 310.
 */
#include "setup/NextRunFile.h"

#include "folders/FolderQueries.h"
#include "setup/ProgramText.h"

namespace tarnwell {

namespace {
constexpr int kAppDataSubfolderText = 310;
}

std::string NextRunFile() {
    return GetAppDataFilePath("tnw.usr", GetText(kAppDataSubfolderText));
}

}  // namespace tarnwell
