/*
 * Checks before an operation that the setup's source and target folders exist, asking through the
 * host whether to drop a lost source or to create a missing target. It also turns a broken folder
 * rule into a full message and a one-line form. Questions and notices both go through
 * Interaction::Ask.
 */
#include "engine/FolderChecks.h"

#include "engine/FolderRules.h"
#include "engine/OperationHost.h"
#include "engine/TargetFailure.h"
#include "folders/FolderQueries.h"
#include "setup/ProgramText.h"
#include "setup/Setup.h"

namespace tarnwell {
namespace {

constexpr const char* kCreateFolderTitle = "Create folder";

MessageAnswer AskYesNo(Interaction& interaction, const std::string& text, const std::string& title,
                       MessageAnswer defaultAnswer) {
    const Message question = YesNoQuestion(text, title, defaultAnswer);
    return interaction.Ask(question);
}

void Notify(Interaction& interaction, const std::string& text, const std::string& title,
            MessageIcon icon) {
    // The answer to a notice is ignored, because Ask is only used here to show it.
    const Message notice = Notice(text, title, icon);
    interaction.Ask(notice);
}

}  // namespace

bool CheckSourceFolderExists(Setup& setup, OperationHost& host, const std::string& title) {
    if (setup.SourceFolder.empty()) return false;
    if (FolderExists(setup.SourceFolder)) return true;
    // The default answer is No, so dismissing the question keeps the source in the setup.
    if (AskYesNo(host, GetText(36) + "\n\n" + GetText(81), title, MessageAnswer::No) ==
        MessageAnswer::Yes) {
        setup.SourceFolder.clear();
        host.RefreshFolderDisplays();
    }
    // Cleared on every path where the source is missing, whether or not it was dropped.
    host.ClearSetupFileDisplay();
    return false;
}

bool EnsureTargetFolderExists(Setup& setup, OperationHost& host, bool ask,
                              bool multipleBackupInProgress) {
    bool exists = false;
    if (setup.TargetFolder.empty()) {
        exists = false;
    } else if (FolderExists(setup.TargetFolder)) {
        exists = true;
    } else if (ask) {
        // The default here is Yes, unlike the source question. On No the target stays missing and
        // false comes back with no further notice.
        if (AskYesNo(host, GetText(43) + "\n\n" + GetText(403), kCreateFolderTitle,
                     MessageAnswer::Yes) == MessageAnswer::Yes) {
            int error = 0;
            // CreateFolderPath fills error, which TargetFailure turns into the text after the
            // fixed first line.
            exists = CreateFolderPath(setup.TargetFolder, &error);
            if (!exists) {
                Notify(host,
                       "Cannot create the target folder.\n" +
                           TargetFailure("the folder could not be made", error),
                       kCreateFolderTitle, MessageIcon::Exclamation);
            }
        }
    } else {
        Notify(host, GetText(43), "", MessageIcon::Information);
    }
    // Runs on every path, an empty target included.
    if (!multipleBackupInProgress) host.ClearSetupFileDisplay();
    return exists;
}

bool FolderRulesPass(const Setup& setup, bool withTarget, std::string& text, std::string& line) {
    const FolderRuleBreak broken =
        CheckRunFolders(setup.SourceFolder, setup.TargetFolder, withTarget);
    if (broken == FolderRuleBreak::None) return true;
    text = FolderRuleText(broken, setup.SourceFolder, setup.TargetFolder);
    line = text;
    // Each blank-line break becomes ": ", so "X\n\nY" turns into "X: Y". The search resumes at the
    // replaced spot, which no longer holds a newline.
    for (std::size_t at = line.find("\n\n"); at != std::string::npos; at = line.find("\n\n", at))
        line.replace(at, 2, ": ");
    return false;
}

bool CheckFoldersExist(Setup& setup, OperationHost& host, const std::string& title,
                       bool multipleBackupInProgress) {
    // The target is only checked, and possibly created, after the source has passed.
    if (!CheckSourceFolderExists(setup, host, title)) return false;
    return EnsureTargetFolderExists(setup, host, true, multipleBackupInProgress);
}

}  // namespace tarnwell
