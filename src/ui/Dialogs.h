#pragma once
// Every message box, file dialog, folder picker and input box of the program
// goes through here. Tests install a DialogScript that answers them and keeps
// what was shown, so no real modal dialog blocks a test.

#include <QString>
#include <deque>
#include <optional>
#include <vector>

#include "platform/Interaction.h"

class QWidget;

namespace tarnwell::ui {

struct FileDialogRequest {
    enum class Kind { Open, Save, Folder } kind = Kind::Open;
    QString title;
    QString filter;
};

class Dialogs {
  public:
    // A message box with the message's title, text, icon, buttons and default button.
    static MessageAnswer ShowMessage(QWidget* parent, const Message& message);
    // The chosen path, or an empty string when the user cancelled.
    static QString OpenFileName(QWidget* parent, const QString& title, const QString& filter);
    static QString SaveFileName(QWidget* parent, const QString& title, const QString& filter);
    static QString FolderName(QWidget* parent, const QString& title);
    // The text entered, or nothing when the user cancelled.
    static std::optional<QString> InputText(QWidget* parent, const QString& title,
                                            const QString& prompt, const QString& suggestion);
};

// While one exists, dialogs are answered from its queues instead of being
// shown. An empty queue answers a message with its default button, a file
// dialog or input box with Cancel.
class DialogScript {
  public:
    DialogScript();
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    static DialogScript* Active();

    std::deque<MessageAnswer> answers;
    std::deque<QString> fileNames;  // for open, save and folder dialogs alike
    std::deque<std::optional<QString>> inputs;

    std::vector<Message> messages;               // every message shown, in order
    std::vector<FileDialogRequest> fileDialogs;  // every file or folder dialog
    std::vector<QString> inputPrompts;
};

}  // namespace tarnwell::ui
