// Small file-system helpers for tests.
#pragma once

#include <string>
#include <string_view>

namespace kellerix::test {

// A fresh directory under the system's temporary folder, removed with
// everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // Path of an entry inside the directory.
    std::string file(std::string_view name) const;

private:
    std::string path_;
};

void writeBytes(const std::string& path, std::string_view bytes);
std::string readBytes(const std::string& path);

// The text quoted for the POSIX shell.
std::string shellQuote(std::string_view text);

struct CommandResult {
    int exitCode = -1;  // -1 when the command did not exit normally
    std::string out;
    std::string err;
};

// Runs a shell command line and captures its standard output and error.
CommandResult runCommand(const std::string& commandLine);

}  // namespace kellerix::test
