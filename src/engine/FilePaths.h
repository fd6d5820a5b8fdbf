#pragma once
// Splitting and showing file paths ("/" is the separator).

#include <string>
#include <string_view>

namespace tarnwell {

// The text after the last "/" ("" when there is none), lower-cased by the
// program's case folding when asked.
std::string FileNameOfPath(std::string_view path, bool lowerCase);
// The text up to and including the last "/" ("" when there is none). With
// normalise, the form for comparing (CanonicalPathCase); never for I/O.
std::string FolderOfPath(std::string_view path, bool normalise);
// The mount point of the file system that holds the path ("/media/usb", "/"),
// standing where a drive letter stands elsewhere; "" for an empty path.
std::string DriveOfPath(const std::string& path);
// Removes characters from the end while the last one is one of `characters`.
std::string TrimTrailing(std::string_view text, std::string_view characters);
// A path longer than width (width at least 10) as the root "/", "..." and its
// last width - 6 characters, cut after the first blank in that tail if there
// is one; otherwise the path unchanged. Widths count characters, not bytes.
std::string ShortenPathForDisplay(std::string_view path, int width);

}  // namespace tarnwell
