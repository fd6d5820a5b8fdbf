// The figures beside the rows: the status of each row's setup (files not
// backed up, modified files, the last good backup, or why it could not be
// checked), worked out in a thread of the core so that the window never waits,
// and shown in the window's thread as each arrives.

#include <QFontMetrics>
#include <QLabel>

#include "engine/SetupStatusText.h"
#include "platform/SettingsStore.h"
#include "ui/MainWindow.h"
#include "ui/MultipleBackupWindow.h"

namespace tarnwell::ui {
namespace {

// Figures as wide as these are shown whole; longer ones (a problem naming a
// long path) are shortened in the middle and shown whole in their tool tip.
constexpr char16_t kWidestCommonFigures[] =
    u"12,345 files not backed up, 1,234 modified (123.4 GB) · "
    u"last good backup 2026-12-12 21:04 (12 days ago)";

int FiguresWidth(const QLabel& label) {
    return label.fontMetrics().horizontalAdvance(QString::fromUtf16(kWidestCommonFigures));
}

}  // namespace

QLabel* MultipleBackupWindow::NewStatusLabel() {
    auto* label = new QLabel(QStringLiteral("checking\u2026"), this);
    // As wide as the longest figures from the start: the window does not
    // grow as they arrive.
    label->setMinimumWidth(FiguresWidth(*label));
    return label;
}

void MultipleBackupWindow::StartStatusChecks() {
    std::vector<std::string> files;
    for (std::size_t row = 0; row < lblSetupStatus.size(); ++row)
        files.push_back(mainWindow_.SetupsFolderFile(names_[row]));
    const int run = ++statusRun_;
    statusTime_ = mainWindow_.Now();
    statusChecks_.Start(std::move(files), statusTime_, mainWindow_.UserStore(),
                        [this, run](std::size_t row, const SetupStatus& status) {
                            // In the checking thread: the window's thread shows it.
                            QMetaObject::invokeMethod(
                                this,
                                [this, run, row, status] {
                                    if (run == statusRun_) ShowSetupStatus(int(row), status);
                                },
                                Qt::QueuedConnection);
                        });
}

void MultipleBackupWindow::StopStatusChecks() {
    statusChecks_.Stop();
    ++statusRun_;
}

void MultipleBackupWindow::ShowSetupStatus(int row, const SetupStatus& status) {
    QLabel* label = lblSetupStatus[row];
    const QString figures = QString::fromStdString(SetupStatusSummary(status, statusTime_));
    const QString shown =
        label->fontMetrics().elidedText(figures, Qt::ElideMiddle, FiguresWidth(*label));
    label->setText(shown);
    label->setToolTip(shown == figures ? QString() : figures);
}

}  // namespace tarnwell::ui
