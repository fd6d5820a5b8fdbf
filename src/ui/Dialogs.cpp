/*
 * Routes every dialog request either to a real Qt dialog or, while a DialogScript exists, to that
 * script. The script's constructor sets the file-level activeScript pointer and its destructor
 * clears it, and each Dialogs method checks that pointer first. Scripted calls record what would
 * have been shown (messages, file-dialog requests, input prompts) and take their reply from the
 * front of the matching queue. When a queue is empty they fall back to the message's default
 * answer, or to an empty or missing result. Unscripted calls translate between the program's
 * message types and QMessageBox through the four mapping helpers.
 */
#include "ui/Dialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace tarnwell::ui {
namespace {

// Null whenever no DialogScript exists; each Dialogs method reads it to choose between a scripted
// reply and a real dialog.
DialogScript* activeScript = nullptr;

// MessageIcon::None, and any value outside the listed cases, gives a box with no icon.
QMessageBox::Icon IconOf(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Exclamation:
            return QMessageBox::Warning;
        case MessageIcon::Critical:
            return QMessageBox::Critical;
        case MessageIcon::Question:
            return QMessageBox::Question;
        case MessageIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// Picks the box's default button; a value outside the four answers falls back to Ok.
QMessageBox::StandardButton ButtonOf(MessageAnswer answer) {
    switch (answer) {
        case MessageAnswer::Ok:
            return QMessageBox::Ok;
        case MessageAnswer::Cancel:
            return QMessageBox::Cancel;
        case MessageAnswer::Yes:
            return QMessageBox::Yes;
        case MessageAnswer::No:
            return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButtons ButtonsOf(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::Ok:
            return QMessageBox::Ok;
        case MessageButtons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MessageButtons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case MessageButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// Translates what QMessageBox::exec returned; any button other than Yes, No or Cancel, Ok
// included, is read as Ok.
MessageAnswer AnswerOf(int button) {
    switch (button) {
        case QMessageBox::Yes:
            return MessageAnswer::Yes;
        case QMessageBox::No:
            return MessageAnswer::No;
        case QMessageBox::Cancel:
            return MessageAnswer::Cancel;
        default:
            return MessageAnswer::Ok;
    }
}

// Removes and returns the oldest queued reply, or returns `fallback` unchanged when the queue is
// empty.
template <typename T>
T TakeFront(std::deque<T>& queue, T fallback) {
    // The answer is moved into `fallback` rather than a new local: g++ 12 at -O2
    // takes a fresh std::optional<QString> for uninitialised (a false alarm).
    if (!queue.empty()) {
        fallback = std::move(queue.front());
        queue.pop_front();
    }
    return fallback;
}

// Shared by the open, save and folder dialogs: each records its request and draws from the one
// fileNames queue, so an empty queue gives the empty string the callers read as Cancel.
QString ScriptedFileName(FileDialogRequest request) {
    activeScript->fileDialogs.push_back(std::move(request));
    return TakeFront(activeScript->fileNames, QString());
}

}  // namespace

DialogScript::DialogScript() {
    activeScript = this;
}
DialogScript::~DialogScript() {
    activeScript = nullptr;
}
DialogScript* DialogScript::Active() {
    return activeScript;
}

MessageAnswer Dialogs::ShowMessage(QWidget* parent, const Message& message) {
    if (activeScript) {
        activeScript->messages.push_back(message);
        // A box with only an Ok button consumes no queued answer, so queued answers line up only
        // with boxes that offer a choice.
        if (message.buttons == MessageButtons::Ok) return MessageAnswer::Ok;
        return TakeFront(activeScript->answers, message.defaultAnswer);
    }
    QMessageBox box(IconOf(message.icon), QString::fromStdString(message.title),
                    QString::fromStdString(message.text), ButtonsOf(message.buttons), parent);
    box.setDefaultButton(ButtonOf(message.defaultAnswer));
    return AnswerOf(box.exec());
}

QString Dialogs::OpenFileName(QWidget* parent, const QString& title, const QString& filter) {
    if (activeScript) return ScriptedFileName({FileDialogRequest::Kind::Open, title, filter});
    return QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

QString Dialogs::SaveFileName(QWidget* parent, const QString& title, const QString& filter) {
    if (activeScript) return ScriptedFileName({FileDialogRequest::Kind::Save, title, filter});
    // The program asks its own overwrite question after adding the extension.
    return QFileDialog::getSaveFileName(parent, title, QString(), filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QString Dialogs::FolderName(QWidget* parent, const QString& title) {
    if (activeScript) return ScriptedFileName({FileDialogRequest::Kind::Folder, title, {}});
    return QFileDialog::getExistingDirectory(parent, title);
}

std::optional<QString> Dialogs::InputText(QWidget* parent, const QString& title,
                                          const QString& prompt, const QString& suggestion) {
    if (activeScript) {
        activeScript->inputPrompts.push_back(prompt);
        auto& inputs = activeScript->inputs;
        // An empty queue and a queued std::nullopt both mean Cancel; the nullopt entry is still
        // removed so the next input box gets the following entry.
        if (inputs.empty() || !inputs.front()) {
            if (!inputs.empty()) inputs.pop_front();
            return std::nullopt;
        }
        const QString text = *inputs.front();
        inputs.pop_front();
        return text;
    }
    // getText reports Cancel through `ok`, not through the returned text, so an accepted empty
    // string still comes back as a value.
    bool ok = false;
    const QString text =
        QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, suggestion, &ok);
    if (!ok) return std::nullopt;
    return text;
}

}  // namespace tarnwell::ui
