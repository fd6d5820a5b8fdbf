/*
 * Builds the help viewer and reloads its file every time it becomes the active window. event()
 * forwards each WindowActivate to OnActivate, which reads the whole file, turns CRLF into LF and
 * passes the text through TextToShow before displaying it. ShowHelp places the window over the
 * main window, sets the path to HelpFilePath(), then shows and activates it, which in turn
 * triggers the read. A read failure or an empty file hides the viewer and is reported through
 * Dialogs as an exclamation message.
 */
#include "ui/HelpWindow.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstring>

#include "platform/ProgramFolder.h"
#include "platform/WholeFile.h"
#include "setup/ProgramText.h"
#include "ui/Dialogs.h"
#include "ui/Twips.h"
#include "ui/WindowTools.h"

namespace tarnwell::ui {
namespace {

// Index of the close button's caption among the program texts, read through GetText both at
// construction and on each activation.
constexpr int kCloseCaptionText = 184;

const QString kHeadNote = QStringLiteral(
    "NOTE: This file is too large to display entirely in this textbox.\n"
    "To view the entire contents of the file load it into NotePad,\n"
    "WordPad or some other text editor.\n\n");
const QString kTailNote =
    QStringLiteral("NOTE: Entire contents of file have not been displayed.\n");

void ShowReadError(QWidget* parent, const std::string& text, const std::string& title) {
    const Message message = Notice(text, title, MessageIcon::Exclamation);
    Dialogs::ShowMessage(parent, message);
}

}  // namespace

// The close button is passed as both the default and the cancel button of the viewer; the window
// starts at 9000 by 7000 twips converted to this screen's pixels.
HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, OwnedWindowFlags()) {
    txbText1 = new QPlainTextEdit(this);
    txbText1->setReadOnly(true);
    cmdClose = new QPushButton(this);
    connect(cmdClose, &QPushButton::clicked, this, &HelpWindow::OnCloseClicked);
    // The text over the whole width, the close button centred below it.
    auto* column = new QVBoxLayout(this);
    column->addWidget(txbText1, 1);
    column->addLayout(Centred(cmdClose));
    MakeDefaultAndCancel(this, cmdClose, cmdClose);
    cmdClose->setText(QString::fromStdString(GetText(kCloseCaptionText)));
    AssignMnemonics({cmdClose});
    setMinimumSize(Twips::ToPixels(kMinimumWidthTwips, this),
                   Twips::ToPixels(kMinimumHeightTwips, this));
    resize(Twips::ToPixels(9000, this), Twips::ToPixels(7000, this));
}

// The folder returned by FindProgramDataFolder is joined directly to the name, with no separator
// added here.
std::string HelpFilePath() {
    const std::string fileName = "tnw_help.txt";
    return FindProgramDataFolder(fileName) + fileName;
}

void HelpWindow::ShowHelp(QWidget* mainWindow) {
    if (isMinimized()) showNormal();
    // Only a window in the normal state is moved: it is inset 100 twips on the left and the right,
    // starts 380 twips below the main window's top and ends 100 twips above its bottom (480 -
    // 380); a maximised viewer keeps its state.
    if (windowState() == Qt::WindowNoState && mainWindow) {
        const QRect main = mainWindow->frameGeometry();
        move(main.left() + Twips::ToPixels(100, this), main.top() + Twips::ToPixels(380, this));
        resize(main.width() - Twips::ToPixels(200, this),
               main.height() - Twips::ToPixels(480, this));
    }
    SetFilePath(HelpFilePath());
    setWindowTitle(QStringLiteral("Help"));
    show();
    raise();
    activateWindow();
}

QString HelpWindow::TextToShow(const QString& fileText) {
    // Example: a 65529-character text is returned as it is. From 65530 characters on, the
    // beginning is cut so that head note, kept part, the two line breaks and tail note add up to
    // exactly kTextLimit, or one less when a high surrogate was dropped.
    if (fileText.size() < kTextLimit) return fileText;
    qsizetype kept = kTextLimit - kHeadNote.size() - 2 - kTailNote.size();
    // Never keep half of a character that takes two UTF-16 units.
    if (fileText.at(kept - 1).isHighSurrogate()) --kept;
    return kHeadNote + fileText.left(kept) + QStringLiteral("\n\n") + kTailNote;
}

void HelpWindow::OnActivate() {
    cmdClose->setText(QString::fromStdString(GetText(kCloseCaptionText)));
    AssignMnemonics({cmdClose});
    txbText1->clear();
    txbText1->setReadOnly(true);
    // Stays false on both failure paths, so IsLoaded tells whether the last activation displayed
    // the file.
    loaded_ = false;

    std::string contents;
    const int error = ReadWholeFile(filePath_, contents);
    // A read error is reported with its number and the C library's text for it; a readable but
    // empty file gets its own message.
    if (error != 0 || contents.empty()) {
        // Hidden before the message, so that closing the message does not
        // make the viewer active again and start another read.
        hide();
        if (error == 0) {
            ShowReadError(parentWidget(), "File is empty!", "Error");
        } else {
            ShowReadError(parentWidget(),
                          "Error " + std::to_string(error) + ".  " + std::strerror(error),
                          "Error reading file");
        }
        return;
    }
    QString text = QString::fromUtf8(contents.data(), static_cast<qsizetype>(contents.size()));
    // CRLF pairs become single line breaks before the length check, so TextToShow counts each line
    // break as one character.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    txbText1->setPlainText(TextToShow(text));
    txbText1->moveCursor(QTextCursor::Start);
    repaint();
    loaded_ = true;
}

// Every activation, including a return from another window, starts a fresh read; the event is then
// passed on to QWidget as usual.
bool HelpWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) OnActivate();
    return QWidget::event(event);
}

void HelpWindow::OnCloseClicked() {
    hide();
}

}  // namespace tarnwell::ui
