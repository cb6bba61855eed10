// A run's result files as one set: written into a staging folder inside
// the output folder and moved in together, so the output folder holds the
// whole set of one run, never files of two runs mixed.
//
// The output folder holds, besides the results, ".kellerix-results" (the
// names of the files of the set in it, one a line) and, while a run
// writes, ".kellerix-new" (the staging folder). A staging folder that
// holds its own ".kellerix-results" is a set decided on but not wholly
// moved in (the run was killed while moving it): the next run into the
// folder moves the rest in. One without it is discarded.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kellerix {

inline constexpr const char* ResultSetManifestName = ".kellerix-results";
inline constexpr const char* ResultSetStagingName = ".kellerix-new";

class ResultSet {
public:
    // Makes `folder` when missing and locks it for this run: a second run
    // into the same folder while this one lasts is refused (RunRefused).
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
