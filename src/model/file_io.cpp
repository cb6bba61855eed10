#include "model/file_io.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace kellerix {

std::string csvField(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}
namespace {

[[noreturn]] void throwReadError(const std::string& path, int error) { throw ioErrorFor("прочитать", path, error); }

IoError fileTooLarge(const std::string& path)
{
    return IoError(Message("Files", "Не удалось прочитать файл «%1»: файл больше %2 МБ, такого файла параметров или "
                                    "климата не бывает")
                       .arg(path)
                       .arg(std::to_string(MaxReadableFileSize / (1024 * 1024))));
}

[[noreturn]] void throwWriteError(const std::string& path, int error) { throw ioErrorFor("записать", path, error); }

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now and answers the result of close().
    int close()
    {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// The file's bytes; a file that does not exist is nothing when
// `missingIsNothing`, otherwise an error. Only regular files are read (a
// folder, a device or a pipe is refused before reading, so nothing blocks
// or reads without end), and only up to MaxReadableFileSize.
std::optional<std::string> readBytes(const std::string& path, bool missingIsNothing)
{
    // O_NONBLOCK: opening a pipe must not wait for a writer.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0) {
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        if (missing && missingIsNothing) return std::nullopt;
        throw ioErrorFor(missing ? "открыть" : "прочитать", path, errno);
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) throwReadError(path, errno);
    if (!S_ISREG(status.st_mode))
        throw IoError(S_ISDIR(status.st_mode)
                          ? Message("Files", "Не удалось прочитать файл «%1»: это папка, а не файл").arg(path)
                          : Message("Files", "Не удалось прочитать файл «%1»: это не обычный файл").arg(path));
    if (status.st_size > MaxReadableFileSize) throw fileTooLarge(path);
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags >= 0) ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK);

    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            throwReadError(path, errno);
        }
        if (n == 0) break;
        // A file that grows while it is read is still held to the limit.
        if (bytes.size() + static_cast<std::size_t>(n) > static_cast<std::size_t>(MaxReadableFileSize))
            throw fileTooLarge(path);
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

// The process's umask, read without changing it.
mode_t currentUmask()
{
    mode_t mask = 022;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0) {
            mask = static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
            break;
        }
    }
    return mask;
}

// Removes the temporary file unless the replacement went through.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
    ~TemporaryFile()
    {
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const std::string& path() const { return path_; }
    void release() { path_.clear(); }

private:
    std::string path_;
};

}  // namespace

unsigned newFileMode() { return 0666 & ~currentUmask(); }

std::string fileInFolder(const std::string& folder, const std::string& name)
{
    if (folder.empty() || folder == ".") return name;
    return folder + (folder.back() == '/' ? "" : "/") + name;
}

std::optional<std::string> readFileIfExists(const std::string& path) { return readBytes(path, true); }

std::string readFile(const std::string& path) { return *readBytes(path, false); }

void writeFileAtomically(const std::string& path, std::string_view bytes)
{
    writeFileAtomically(path, [bytes](const ByteSink& put) { put(bytes); });
}

void writeFileAtomically(const std::string& path, const std::function<void(const ByteSink&)>& produce)
{
    const std::filesystem::path target(path);
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();

    // Only a regular file is replaced: a device, a pipe, a folder or a
    // link stays what it is (and what a link points to stays untouched).
    refuseIrregularTarget(path);
    struct stat old {};
    const bool replacing = ::lstat(path.c_str(), &old) == 0;

    Descriptor file(::mkostemp(pattern.data(), O_CLOEXEC));
    if (file.get() < 0) throwWriteError(path, errno);
    TemporaryFile temporary(pattern);

    produce([&](std::string_view bytes) {
        for (std::size_t written = 0; written < bytes.size();) {
            const ssize_t n = ::write(file.get(), bytes.data() + written, bytes.size() - written);
            if (n < 0) {
                if (errno == EINTR) continue;
                throwWriteError(path, errno);
            }
            written += static_cast<std::size_t>(n);
        }
    });
    if (replacing) {
        if (::fchown(file.get(), old.st_uid, old.st_gid) != 0) {
            // Not permitted for another user's file: the new file keeps ours.
        }
    }
    const mode_t mode = replacing ? (old.st_mode & 07777) : static_cast<mode_t>(newFileMode());
    if (::fchmod(file.get(), mode) != 0) throwWriteError(path, errno);
    if (::fsync(file.get()) != 0) throwWriteError(path, errno);
    if (file.close() != 0) throwWriteError(path, errno);
    if (::rename(temporary.path().c_str(), path.c_str()) != 0) throwWriteError(path, errno);
    temporary.release();

    // Make the rename itself durable; a folder that cannot be synced does
    // not undo the save.
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

void refuseIrregularTarget(const std::string& path)
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode)) return;
    if (S_ISDIR(status.st_mode))
        throw IoError(Message("Files", "Не удалось записать файл «%1»: это папка, а не файл").arg(path));
    if (S_ISLNK(status.st_mode))
        throw IoError(Message("Files", "Не удалось записать файл «%1»: это символическая ссылка, а не обычный файл; "
                                       "ни ссылка, ни то, на что она указывает, не изменены")
                          .arg(path));
    throw IoError(Message("Files", "Не удалось записать файл «%1»: это не обычный файл").arg(path));
}

void probeFolder(const std::string& folder, const std::vector<std::string>& names)
{
    for (const std::string& name : names) refuseIrregularTarget(fileInFolder(folder, name));
    // The bytes go through the same path as every file the program writes.
    const std::string probe = fileInFolder(folder, ".kellerix-probe");
    writeFileAtomically(probe, std::string(4096, '\0'));
    ::unlink(probe.c_str());
}

}  // namespace kellerix
