#pragma once
// The checks before an operation that the source folder still exists and that
// the target folder exists, offering to clear a lost source from the setup and
// to create a missing target with all its missing levels.

#include <string>

namespace tarnwell {

struct Setup;
class OperationHost;

// True when the source folder exists. A missing one is reported (texts 36 and
// 81) with the offer to clear it from the setup; false for an empty source too.
bool CheckSourceFolderExists(Setup& setup, OperationHost& host, const std::string& title);

// True when the target folder exists or was created. A missing target is
// offered for creation under "Create folder" when `ask`, otherwise reported
// (text 43). A multiple backup in progress leaves the setup-file display alone.
bool EnsureTargetFolderExists(Setup& setup, OperationHost& host, bool ask,
                              bool multipleBackupInProgress);

// The folder rules every run passes (FolderRules.h), for the setup's folders
// however it was loaded: false when one is broken, with the message for a
// person in `text` and a one-line form for the list of failed setups in `line`.
bool FolderRulesPass(const Setup& setup, bool withTarget, std::string& text, std::string& line);

// CheckSourceFolderExists, then (only when it passed) EnsureTargetFolderExists
// with asking.
bool CheckFoldersExist(Setup& setup, OperationHost& host, const std::string& title,
                       bool multipleBackupInProgress);

}  // namespace tarnwell
