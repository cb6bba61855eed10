// A run's result files as one set: written into a staging folder inside
// the output folder and moved in together, so the output folder holds the
// whole set of one run, never files of two runs mixed.
//
// The output folder holds, besides the results, ".kellerix-results" (the
// names of the files of the set in it, one a line) and, while a run
// writes, ".kellerix-new" (the staging folder). A staging folder that
// holds its own ".kellerix-results" is a set decided on but not wholly
// moved in (the run was killed while moving it): the next run into the
// folder moves the rest in. One without it is discarded, and so is
// anything of that name that is not a folder of the output folder's own
// disk (a link is removed itself, never followed).
//
// While the files move in, ".kellerix-moving" stands in the output folder:
// written before the first file moves and removed after the last, so a
// reader that finds it knows the folder holds old and new files mixed
// (resultSetIncomplete); the next run into the folder completes the move.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kellerix {

inline constexpr const char* ResultSetManifestName = ".kellerix-results";
inline constexpr const char* ResultSetStagingName = ".kellerix-new";
inline constexpr const char* ResultSetMovingName = ".kellerix-moving";

// True while a set is being moved into `folder`, or when a move was
// interrupted and no run has completed it yet: the folder's files are
// then no one set.
bool resultSetIncomplete(const std::filesystem::path& folder);

// True when `folder` holds one whole set that a reader may take: no move
// under way or cut off, no decided set waiting to move in, a list of the
// set's files, each of them a regular file, `required` among them.
bool resultSetWhole(const std::filesystem::path& folder, const std::vector<std::string>& required = {});

class ResultSet {
public:
    // Makes `folder` when missing and locks it for this run: a second run
    // into the same folder while this one lasts is refused (RunRefused).
    // A result file's name, the list or the marker standing there as
    // anything but a regular file (a link, a pipe, a device, a folder) is
    // refused with IoError naming it, before anything is changed.
    // Then finishes or discards what an interrupted run left there,
    // removes the temporary files of its interrupted writes, and opens an
    // empty staging folder tried with a page of real bytes, so a folder
    // that cannot take files is found before the calculation. Throws
    // IoError naming the folder or file and the system's reason.
    explicit ResultSet(std::filesystem::path folder);
    // Discards the staged files unless they were committed, and unlocks.
    ~ResultSet();
    ResultSet(const ResultSet&) = delete;
    ResultSet& operator=(const ResultSet&) = delete;

    // Where the run writes its files.
    const std::filesystem::path& staging() const { return staging_; }

    // Makes the staged files the folder's results: the files of the
    // previous set that the new one lacks are removed, the others
    // replaced. Throws IoError when a file cannot be moved; the next run
    // into the folder completes the move.
    void commit();

private:
    std::filesystem::path folder_;
    std::filesystem::path staging_;
    int lock_ = -1;
    bool committed_ = false;
};

}  // namespace kellerix
