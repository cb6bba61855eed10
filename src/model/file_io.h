// Reading and writing whole files. Every file the program writes goes
// through writeFileAtomically, so a failed write never leaves a half file:
// the target holds either its old or its new contents.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/io_error.h"

namespace kellerix {

// Permission bits of a file the program creates: 0666 less the process's
// umask, read without changing it (other threads' new files and folders
// depend on it).
unsigned newFileMode();

// A text as one field of a comma-separated file: as it stands, or in
// double quotes (quotes doubled) when it holds a comma, a quote or a line
// break.
std::string csvField(const std::string& text);

// `name` inside `folder`; an empty folder or "." is the working directory.
std::string fileInFolder(const std::string& folder, const std::string& name);

// The largest file the program reads: far beyond any parameter file (a
// level takes about 400 bytes) or climate file (8760 short lines).
constexpr long long MaxReadableFileSize = 64LL * 1024 * 1024;

// The file's bytes. A missing or unreadable file, one that is not a
// regular file (a folder, a device, a pipe) or one larger than
// MaxReadableFileSize throws IoError naming the file and the reason.
std::string readFile(const std::string& path);

// The file's bytes, or nothing when the file does not exist; otherwise as
// readFile.
std::optional<std::string> readFileIfExists(const std::string& path);

// Throws IoError naming `path` when something other than a regular file
// stands there (a folder, a device, a pipe, a socket, a symbolic link,
// whatever it points to); nothing there, or a regular file, passes. Every
// file the program writes is tried so, before its first byte.
void refuseIrregularTarget(const std::string& path);

// Writes the bytes into a temporary file in the target's folder, flushes
// it to the disk and renames it over the target, which must be a regular
// file or absent (refuseIrregularTarget). A replaced file keeps its
// permission bits (and its owner, when the process may set it). On failure
// the temporary file is removed, the target stays byte for byte as it was,
// and IoError names the file and the system's reason.
void writeFileAtomically(const std::string& path, std::string_view bytes);

// The same for a file too large to build in memory first: `produce` hands
// the bytes to the sink piece by piece, in order.
using ByteSink = std::function<void(std::string_view)>;
void writeFileAtomically(const std::string& path, const std::function<void(const ByteSink&)>& produce);

// Tries `folder` before a long calculation writes into it: a page of real
// bytes is written into a temporary file there and removed, and each of
// `names` that exists there must be a regular file the program can
// replace. Throws IoError naming the folder or file and the reason.
void probeFolder(const std::string& folder, const std::vector<std::string>& names = {});

}  // namespace kellerix
