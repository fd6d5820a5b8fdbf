#include "report/Report.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/FileFaults.h"
#include "platform/Interaction.h"
#include "report/ReportView.h"
#include "util/DiskSpace.h"
#include "util/StringUtil.h"

namespace tarnwell {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kHeadingStart = "Current date/time: ";
// Bytes that must stay free on the report file's disk besides the line itself.
constexpr double kDiskMargin = 4096;
// Characters a full text box keeps of its end before "  [snip]" during the
// closing summary.
constexpr int kSnipLength = 3048;

// Writes all of `data`; 0 or the errno of the failed write.
int WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// Opens the report file without following a link at its name and without
// waiting on a FIFO, and only when it is a regular file; truncated only then.
// The descriptor, or -1 with the reason in `reason`.
int OpenRegularFileForWriting(const std::string& path, bool append, std::string& reason) {
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int fd;
    do {
        fd = ::open(path.c_str(), flags | (append ? O_APPEND : 0), 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // ELOOP: a link at the name; ENXIO: a FIFO nobody reads, or a device
        // without its driver.
        reason = errno == ELOOP   ? "it is a symbolic link"
                 : errno == ENXIO ? "it is not a regular file"
                                  : std::strerror(errno);
        return -1;
    }
    struct stat status {};
    int error = fstat(fd, &status) != 0 ? errno : 0;
    if (error == 0 && !S_ISREG(status.st_mode)) error = -1;
    if (error == 0 && !append && ftruncate(fd, 0) != 0) error = errno;
    if (error == 0 && fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) error = errno;
    if (error == 0) return fd;
    ::close(fd);
    reason = error < 0 ? "it is not a regular file" : std::strerror(error);
    return -1;
}

int NextFullWaitSeconds(int seconds) {
    return seconds > 10 ? 10 : 5;
}

}  // namespace

Report::Report(ReportView& view, Interaction& interaction, DiskSpaceQuery& disk)
    : view_(view), interaction_(interaction), disk_(disk) {}

Report::~Report() {
    CloseReportFile();
}

void Report::Output(std::string_view text, bool endLine) {
    std::string line(text);
    if (endLine) line += kLineEnd;

    if (fd_ >= 0) {
        if (DiskFullFor(text)) {
            StopForFullDisk();
            return;
        }
        WriteToFile(line);
    }

    if (textLength_ > kReportGrowLength && !suppressDetailedReports) view_.EnlargeForLongReport();
    if (textLength_ > kTextBoxLimit) textBoxFull = true;
    if (textBoxFull) {
        // The line is in the file only; the box starts afresh after the notice.
        EmptyFullTextBox();
        return;
    }
    AppendToTextBox(line);
    view_.PumpEvents();
}

bool Report::DiskFullFor(std::string_view text) {
    double freeBytes = 0;
    double totalBytes = 0;
    // A disk whose free space cannot be read is not taken as full; should the
    // write then fail, that failure is reported.
    if (disk_.GetDiskFreeSpace(filePath_, freeBytes, totalBytes) != 0) return false;
    return CharacterCount(text) + kDiskMargin >= freeBytes;
}

void Report::StopForFullDisk() {
    // Best effort: the disk is nearly full, and the message below says so anyway.
    WriteAll(fd_, "\r\n\r\nDISK FULL!  OUTPUT TERMINATED!\r\n\r\n");
    std::string drive = MountPointOf(filePath_);
    if (drive.empty()) drive = SafeLeft(filePath_, 1);
    Message message;
    message.title = "Disk full";
    message.icon = MessageIcon::Exclamation;
    message.text = "Drive " + drive + " is full.  Output to the report file " + filePath_ +
                   " will be terminated.";
    interaction_.Ask(message);
    ::close(fd_);
    fd_ = -1;
    diskFullStopped_ = true;
}

void Report::WriteToFile(std::string_view text) {
    int error = InjectedFileError(FileCall::WriteData, filePath_);
    if (error == 0) error = WriteAll(fd_, text);
    if (error == 0) return;
    ::close(fd_);
    fd_ = -1;
    FailWriting(error);
}

void Report::FailWriting(int error) {
    fileWriteFailed_ = true;
    Message message;
    message.title = "Report file";
    message.icon = MessageIcon::Exclamation;
    message.text = "Cannot write to the report file " + filePath_ + " (" + std::strerror(error) +
                   ").  The report file is incomplete; the report continues in the window only.";
    interaction_.Ask(message);
}

void Report::EmptyFullTextBox() {
    if (closingSummary) {
        const std::size_t kept = textLength_ > kSnipLength ? textLength_ - kSnipLength : 0;
        text_ = DropRight(text_, kSnipLength) + "  [snip]";
        textLength_ = kept + 8;
        view_.TextReset(text_);
    }
    std::string notice = "\r\n\r\nThe textbox is full.\r\nAfter " +
                         std::to_string(fullWaitSeconds) +
                         " seconds the textbox will be emptied and the report will continue.";
    if (fd_ >= 0) notice += "\r\nOutput to the report file will also continue.";
    AppendToTextBox(notice);

    view_.HoldBeforeEmptying(fullWaitSeconds);
    fullWaitSeconds = NextFullWaitSeconds(fullWaitSeconds);

    ClearText();
    textBoxFull = false;
    view_.PumpEvents();
    view_.ShowWindow();
}

void Report::AppendToTextBox(std::string_view text) {
    text_ += text;
    textLength_ += static_cast<std::size_t>(CharacterCount(text));
    view_.TextAppended(text);
}

bool Report::TextEndsWith(std::string_view tail) const {
    return text_.ends_with(tail);
}

void Report::AppendToWindowOnly(std::string_view text) {
    AppendToTextBox(text);
}

void Report::CutTextTo(std::size_t characters) {
    if (characters >= textLength_) return;
    text_ = SafeLeft(text_, static_cast<int>(characters));
    textLength_ = characters;
    view_.TextReset(text_);
}

void Report::ClearText() {
    text_.clear();
    textLength_ = 0;
    view_.TextReset(text_);
}

bool Report::OpenReportFile(const std::string& path, ReportFileOpen mode) {
    CloseReportFile();
    openFailure_.clear();
    const int fd = OpenRegularFileForWriting(path, mode == ReportFileOpen::Append, openFailure_);
    if (fd < 0) return false;
    fd_ = fd;
    filePath_ = path;
    diskFullStopped_ = false;
    fileWriteFailed_ = false;
    return true;
}

void Report::WriteHeading(const std::string& dateTime, bool append) {
    const std::string heading = std::string(kHeadingStart) + dateTime;
    if (append) {
        // The separator row stands in the file only: the window keeps what it
        // showed before (a multiple backup's earlier setups).
        const std::size_t shown = textLength_;
        Output("\r\n" + RepeatString("-", CharacterCount(heading)) + "\r\n", true);
        CutTextTo(shown);
    }
    Output(heading + "\r\n", true);
}

void Report::WriteClosingLine(const std::string& dateTime) {
    Output("\r\n" + std::string(kHeadingStart) + dateTime, true);
}

void Report::CloseReportFile() {
    if (fd_ < 0) return;
    const int fd = fd_;
    fd_ = -1;
    // Writes go straight to the file, but the disk can still refuse them when
    // they are written back (delayed allocation, a network file system).
    int error = InjectedFileError(FileCall::CloseFile, filePath_);
    if (error == 0 && fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && errno != EINTR && error == 0) error = errno;
    if (error != 0) FailWriting(error);
}

}  // namespace tarnwell
