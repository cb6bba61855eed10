// A parameter sweep: one parameter file per combination of the values
// given for some of a base file's entries. The base file's other entries,
// comments and encoding stay in every variant.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/error.h"
#include "model/parameter_file.h"

namespace kellerix {

// A sweep that cannot be made as described: an unknown key, an empty list,
// a value that does not read as its entry's kind, two values or keys that
// would give the same file. Found before anything is written.
class SweepError : public Error {
public:
    using Error::Error;
};

// One varied entry as typed: "KEY=V1,V2,…".
struct SweepSetting {
    std::string Key;
    std::vector<std::string> Values;
};

// Splits "KEY=V1,V2,…" at the first '='. Values are separated by ';' when
// the list holds one (so "0,5;0,6" keeps decimal commas), otherwise by
// ','; blanks around keys and values are dropped. Throws SweepError for a
// text without '=', an empty key or an empty list or value.
SweepSetting parseSweepSetting(std::string_view text);

// More files than this are only written when the user confirms.
constexpr std::uint64_t SweepConfirmationLimit = 10000;

// One value of a varied entry.
struct SweepValue {
    std::string FileText;  // as the parameter file holds it (its decimal separator)
    std::string Shown;     // for names and the summary ('.' as the decimal point)
    std::string Name;      // its part of a file name
};

class ParameterSweep {
public:
    // Checks the description against the base file's bytes: every key one
    // of the file format's (in `section` when one is named), no entry
    // varied twice, every value of its entry's kind (reals with
    // `decimalSeparator` or '.'), a level or layer entry only for a level
    // or layer the base file (or a varied count) lists, no two values of
    // one entry with the same name. Throws SweepError, or what loading the
    // base file throws.
    ParameterSweep(std::string baseBytes, const std::vector<SweepSetting>& settings, std::string_view section,
                   char decimalSeparator);

    const std::vector<ParameterEntry>& entries() const { return entries_; }
    const std::vector<std::vector<SweepValue>>& values() const { return values_; }

    // Combinations: the product of the list lengths, capped at UINT64_MAX.
    std::uint64_t combinationCount() const { return count_; }

    // Combination `index` (0 .. count − 1): one value per entry, the last
    // entry's changing fastest.
    std::vector<const SweepValue*> combination(std::uint64_t index) const;

    // Its file name: the values' names joined by '_', with ".gvp".
    std::string fileName(std::uint64_t index) const;

    // Its file's bytes: the base file with the combination's values set.
    std::string fileBytes(std::uint64_t index) const;

    // Writes every combination's file into the folder (made when missing),
    // replacing files of the same name. Returns the paths in combination
    // order. Throws IoError or EncodingError.
    std::vector<std::string> writeFiles(const std::string& folder) const;

private:
    std::string base_;
    std::vector<ParameterEntry> entries_;
    std::vector<std::vector<SweepValue>> values_;
    std::uint64_t count_ = 1;
};

}  // namespace kellerix
