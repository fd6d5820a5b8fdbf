/*
 * Formats byte counts in binary units for the report. FormatBytes, FormatBytesAndMB and the two
 * short formats return "" for a negative size; FormatSize has no such guard. The short formats
 * share ShortBelowMB below 1 MB and differ only in whether they reach GB. Every scaled figure goes
 * through InUnit, which divides by the unit and hands the decimals to FormatNumber. FreeSpaceText
 * asks the given DiskSpaceQuery and formats the free bytes with FormatSize.
 */
#include "report/SizeFormat.h"

#include "report/NumberFormat.h"

namespace tarnwell {
namespace {

constexpr double kKB = 1024.0;
constexpr double kMB = 1048576.0;
constexpr double kGB = 1073741824.0;

const char* UnitWord(bool capitalized) {
    return capitalized ? "Bytes" : "bytes";
}

std::string InUnit(double size, double unit, int decimals, const char* name) {
    return FormatNumber(size / unit, decimals) + " " + name;
}

// The forms shared by the two short formats up to the MB step.
std::string ShortBelowMB(double size, int decimals) {
    if (size == 0) return "0 bytes";
    // Below 1 KB the count is written by PlainNumber, so it never gets a group separator, unlike
    // FormatBytes.
    if (size < kKB) return PlainNumber(size) + " bytes";
    return InUnit(size, kKB, decimals, "KB");
}

}  // namespace

std::string FormatBytes(double size, bool capitalized) {
    if (size < 0) return {};
    if (size == 0) return std::string("0 ") + UnitWord(capitalized);
    return FormatNumber(size, 0) + " " + UnitWord(capitalized);
}

std::string FormatBytesAndMB(double size, bool capitalized) {
    if (size < 0) return {};
    std::string text = FormatBytes(size, capitalized);
    // The test is strictly greater: exactly 1,048,576 bytes gets no MB suffix.
    if (size > kMB) text += " (" + InUnit(size, kMB, 2, "MB") + ")";
    return text;
}

std::string FormatSizeShort(double size, int decimals) {
    if (size < 0) return {};
    if (size < kMB) return ShortBelowMB(size, decimals);
    return InUnit(size, kMB, decimals, "MB");
}

std::string FormatSizeShortGB(double size, int decimals) {
    if (size < 0) return {};
    if (size < kMB) return ShortBelowMB(size, decimals);
    // The test is in MB, so GB starts at 1024 MB; for example, 1536 MB shows as 1.5 GB.
    if (size / kMB < 1024) return InUnit(size, kMB, decimals, "MB");
    return InUnit(size, kGB, decimals, "GB");
}

std::string FormatSize(double size, bool capitalized) {
    if (size == 0) return std::string("0 ") + UnitWord(capitalized);
    if (size < kKB) return FormatNumber(size, 0) + " " + UnitWord(capitalized);
    if (size < kMB) return InUnit(size, kKB, 2, "KB");
    if (size < kGB) return InUnit(size, kMB, 2, "MB");
    return InUnit(size, kGB, 2, "GB");
}

std::string FreeSpaceText(const std::string& path, DiskSpaceQuery& query) {
    double freeBytes = 0;
    double totalBytes = 0;
    // Any non-zero return from the query counts as failure and gives "".
    if (query.GetDiskFreeSpace(path, freeBytes, totalBytes) != 0) return {};
    return FormatSize(freeBytes, false);
}

std::string Plural(std::int32_t n) {
    return n == 1 ? "" : "s";
}

void TrimControlTail(std::string& text) {
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.pop_back();
}

}  // namespace tarnwell
