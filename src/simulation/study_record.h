// What a study keeps of each file it calculated, inside the file's own
// set of results (see ResultSet): the file's summary row and the SHA-256
// of the parameter file that made it. A study that resumes, and the join
// of a study calculated in parts, take a file's row from there instead of
// calculating it again, as long as the set is whole and the parameter
// file is still the one it was made from.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kellerix {

// The record's file name in a file's results folder; part of its set.
inline constexpr const char* StudyRecordFileName = "study_record.csv";

// The SHA-256 of `bytes` as 64 lowercase hex digits (what sha256sum prints).
std::string sha256Hex(std::string_view bytes);

// A file's values in the study's summary, as the summary writes them
// ('.' for the decimal point).
struct StudyRowValues {
    std::vector<std::pair<std::string, std::string>> Levels;  // each level's peak loss and its date
    std::string FloorTotal, FloorTotalDate;
    std::string Sums[3];  // wall 1, wall 2, floor, W
    std::string Seconds;  // the calculation's time
};

struct StudyRecord {
    std::string ParametersSha256;  // of the parameter file's bytes
    std::string Options;           // the run's options that change its results
    StudyRowValues Values;
};

std::string studyRecordText(const StudyRecord& record);
// Nothing for a text that is no record (cut short, other columns).
std::optional<StudyRecord> parseStudyRecord(std::string_view text);

// The record of the set in `folder` when the set is whole (see
// resultSetWhole) and holds one; otherwise nothing.
std::optional<StudyRecord> wholeSetRecord(const std::filesystem::path& folder);

// The fields of one line of a CSV file as csvField writes them, and the
// lines of a CSV text (a line break inside quotes stays in its field).
std::vector<std::string> csvFields(std::string_view line);
std::vector<std::string> csvLines(std::string_view text);

}  // namespace kellerix
