#include "simulation/result_set.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <set>

#include "model/file_io.h"
#include "simulation/run.h"

namespace kellerix {
namespace fs = std::filesystem;
namespace {

// Result files the runner wrote straight into the output folder before
// the set had a list of its own; their interrupted writes are cleaned too.
constexpr const char* EarlierResultNames[] = {"wall1.csv",       "wall2.csv",       "floor.csv",
                                              "levels.csv",      "floor_total.csv", "levels_history.csv",
                                              "frost_depth.csv", "run_info.txt",    "field.csv"};

// A name of the list that stays inside the folder: no path, no "." or "..".
bool isPlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

std::vector<std::string> namesIn(const std::string& text)
{
    std::vector<std::string> names;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        std::string name = text.substr(from, end - from);
        if (isPlainName(name)) names.push_back(std::move(name));
        from = end + 1;
    }
    return names;
}

// True when a regular file stands at `path` itself (a link is not one).
bool isRegularFile(const fs::path& path)
{
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// The names of a list; a list that is not a regular file is read as none.
std::vector<std::string> listIn(const fs::path& manifest)
{
    if (!isRegularFile(manifest)) return {};
    const std::optional<std::string> text = readFileIfExists(manifest.string());
    return text ? namesIn(*text) : std::vector<std::string>{};
}

std::string listText(const std::vector<std::string>& names)
{
    std::string list;
    for (const std::string& name : names) (list += name) += '\n';
    return list;
}

void syncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Removes the staging folder and whatever is in it.
void discard(const fs::path& staging)
{
    std::error_code ignored;
    fs::remove_all(staging, ignored);
}

// What stands at the staging folder's name.
enum class StagingKind {
    None,     // nothing
    Own,      // a real folder on the output folder's disk
    Foreign,  // a link (to whatever), a file, a pipe, a mounted folder
};

StagingKind stagingKind(const fs::path& folder, const fs::path& staging)
{
    struct stat status {};
    if (::lstat(staging.c_str(), &status) != 0) return errno == ENOENT ? StagingKind::None : StagingKind::Foreign;
    struct stat outer {};
    if (S_ISDIR(status.st_mode) && ::stat(folder.c_str(), &outer) == 0 && outer.st_dev == status.st_dev)
        return StagingKind::Own;
    return StagingKind::Foreign;
}

// Removes what stands at `path` itself: a link goes, what it points to
// stays untouched.
void removeEntry(const fs::path& path)
{
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) throw ioErrorFor("удалить", path.string(), errno);
}

// Moves the decided set of `staging` into `folder` (see the header); a
// file already moved by an earlier, interrupted attempt is passed over,
// and so is a listed name that is not a regular file in the staging
// folder. The marker stands in the folder from before the first move to
// after the last.
void moveIn(const fs::path& folder, const fs::path& staging)
{
    const fs::path stagedList = staging / ResultSetManifestName;
    const std::vector<std::string> added = listIn(stagedList);
    const std::vector<std::string> previous = listIn(folder / ResultSetManifestName);
    const fs::path moving = folder / ResultSetMovingName;
    if (!isRegularFile(moving)) writeFileAtomically(moving.string(), listText(added));
    for (const std::string& name : added) {
        const fs::path staged = staging / name;
        struct stat status {};
        if (::lstat(staged.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
        const fs::path target = folder / name;
        if (::rename(staged.c_str(), target.c_str()) != 0 && errno != ENOENT)
            throw ioErrorFor("записать", target.string(), errno);
    }
    for (const std::string& name : previous) {
        if (std::find(added.begin(), added.end(), name) != added.end()) continue;
        const fs::path old = folder / name;
        if (::unlink(old.c_str()) != 0 && errno != ENOENT) throw ioErrorFor("удалить", old.string(), errno);
    }
    const fs::path list = folder / ResultSetManifestName;
    if (::rename(stagedList.c_str(), list.c_str()) != 0) throw ioErrorFor("записать", list.string(), errno);
    syncFolder(folder);
    discard(staging);
    // The set is whole: readers may take it.
    removeEntry(moving);
    syncFolder(folder);
}

// Temporary files ".NAME.XXXXXX" of interrupted writes of the set's files.
void removeTemporaries(const fs::path& folder)
{
    std::set<std::string> names(std::begin(EarlierResultNames), std::end(EarlierResultNames));
    for (std::string& name : listIn(folder / ResultSetManifestName)) names.insert(std::move(name));
    names.insert(ResultSetManifestName);
    names.insert(ResultSetMovingName);
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string file = entry.path().filename().string();
        if (file.size() < 9 || file[0] != '.' || file[file.size() - 7] != '.') continue;
        if (names.count(file.substr(1, file.size() - 8)) == 0) continue;
        std::error_code ignored;
        if (entry.is_regular_file(ignored)) fs::remove(entry.path(), ignored);
    }
}

}  // namespace

bool resultSetIncomplete(const fs::path& folder)
{
    struct stat status {};
    return ::lstat((folder / ResultSetMovingName).c_str(), &status) == 0;
}

bool resultSetWhole(const fs::path& folder, const std::vector<std::string>& required)
{
    if (resultSetIncomplete(folder) || !isRegularFile(folder / ResultSetManifestName)) return false;
    if (isRegularFile(folder / ResultSetStagingName / ResultSetManifestName)) return false;
    const std::vector<std::string> names = listIn(folder / ResultSetManifestName);
    for (const std::string& name : required)
        if (std::find(names.begin(), names.end(), name) == names.end()) return false;
    return std::all_of(names.begin(), names.end(), [&](const std::string& name) { return isRegularFile(folder / name); });
}

ResultSet::ResultSet(fs::path folder) : folder_(std::move(folder)), staging_(folder_ / ResultSetStagingName)
{
    std::error_code error;
    fs::create_directories(folder_, error);
    if (error) throw IoError(Message("Runner", "Не удалось создать папку «%1»: %2").arg(folder_.string()).arg(error.message()));
    lock_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock_ < 0)
        throw IoError(
            Message("Runner", "Не удалось открыть папку «%1»: %2").arg(folder_.string()).arg(std::strerror(errno)));
    if (::flock(lock_, LOCK_EX | LOCK_NB) != 0) {
        const int reason = errno;
        ::close(lock_);
        lock_ = -1;
        if (reason == EWOULDBLOCK)
            throw RunRefused(Message("Runner", "Папка результатов «%1» занята другим расчетом: результаты двух "
                                               "расчетов в одной папке смешались бы. Дождитесь его окончания или "
                                               "укажите другую папку (--out).")
                                 .arg(folder_.string()));
        throw IoError(
            Message("Runner", "Не удалось заблокировать папку «%1»: %2").arg(folder_.string()).arg(std::strerror(reason)));
    }

    bool created = false;
    try {
        // The names this run replaces or removes must be regular files
        // (or absent), so nothing else is renamed over or unlinked.
        std::set<std::string> names(std::begin(EarlierResultNames), std::end(EarlierResultNames));
        for (std::string& name : listIn(folder_ / ResultSetManifestName)) names.insert(std::move(name));
        names.insert(ResultSetManifestName);
        names.insert(ResultSetMovingName);
        for (const std::string& name : names) refuseIrregularTarget((folder_ / name).string());

        // What an interrupted run left: a decided set in a folder of our
        // own is moved in (a move that fails keeps it for the next run);
        // anything else at the staging name is discarded, a link by
        // removing the link itself. A marker without a decided set is
        // what a move killed after its list was in place left: the set is
        // whole.
        const StagingKind kind = stagingKind(folder_, staging_);
        if (kind == StagingKind::Own && isRegularFile(staging_ / ResultSetManifestName)) {
            moveIn(folder_, staging_);
        } else {
            if (kind == StagingKind::Own) discard(staging_);
            if (kind == StagingKind::Foreign) removeEntry(staging_);
            removeEntry(folder_ / ResultSetMovingName);
        }
        removeTemporaries(folder_);

        created = fs::create_directory(staging_, error) && !error;
        if (!created && error)
            throw IoError(
                Message("Runner", "Не удалось создать папку «%1»: %2").arg(staging_.string()).arg(error.message()));
        if (!created)
            throw IoError(Message("Runner", "Не удалось создать папку «%1»: она уже есть").arg(staging_.string()));
        probeFolder(staging_.string());
    } catch (...) {
        if (created) discard(staging_);
        ::close(lock_);
        throw;
    }
}

ResultSet::~ResultSet()
{
    if (!committed_) discard(staging_);
    if (lock_ >= 0) ::close(lock_);
}

void ResultSet::commit()
{
    // The set: every plain file the run left in the staging folder.
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(staging_)) {
        const std::string name = entry.path().filename().string();
        std::error_code ignored;
        if (name.front() != '.' && entry.is_regular_file(ignored)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    // From here on the set is decided: an interruption is completed by the
    // next run.
    writeFileAtomically((staging_ / ResultSetManifestName).string(), listText(names));
    committed_ = true;
    moveIn(folder_, staging_);
}

}  // namespace kellerix
