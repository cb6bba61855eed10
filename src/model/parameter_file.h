// The parameter file: one CalculationParameters record as an INI-style
// text (extension "gvp"). Values are stored as the texts the user entered,
// so a file carries the user's decimal separator.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/calculation_parameters.h"
#include "model/io_error.h"
#include "model/number_text.h"

namespace kellerix {

// A parameter file that cannot be read or written.
using FileError = IoError;

// Writes the record into the file. An existing file is read first: its
// other sections and entries stay, and its encoding is kept when it has a
// byte-order mark or is UTF-8 with non-ASCII text. Otherwise the file is
// written in Windows-1251 when every character fits, else in UTF-8 with a
// byte-order mark. The file is replaced atomically: on failure the old
// file stays as it was and FileError is thrown.
void saveParameters(const CalculationParameters& p, const std::string& path, char decimalSeparator);

// What a load had to fill in: one warning per entry that was missing or
// unreadable, naming its section, key and value and the default it took;
// and how many of the entries read were in the file (none: an empty file,
// or one in another format or encoding).
struct ParameterLoadReport {
    std::vector<std::string> Warnings;
    // Those of the warnings that concern an entry of a level the level
    // count lists or of a layer a layer count lists (or such a count): a
    // default there silently changes the building (a phantom level, a
    // dropped insulation).
    std::vector<std::string> ListedEntryWarnings;
    int EntriesFound = 0;
};

// Reads the file into the record, entry by entry in the file's order; a
// missing file reads as an empty one (every entry takes its default). A
// level count that is not an integer, or that exceeds MaxLevelCount, or a
// soil text that is not a number stops the load there with
// ConversionError; what was read before stays. An existing file that
// cannot be read throws FileError.
ParameterLoadReport loadParameters(CalculationParameters& p, const std::string& path, char decimalSeparator);

// The two halves of the above without the file: the bytes a save over
// `existingBytes` (nothing: a new file) writes, and the load of a file's
// bytes.
std::string parameterFileBytes(const CalculationParameters& p, const std::optional<std::string>& existingBytes,
                               char decimalSeparator);
ParameterLoadReport readParameterBytes(CalculationParameters& p, std::string_view bytes, char decimalSeparator);

// A text of the record that did not convert, placed at the first entry of
// `p` that holds it (with the file when one is named); a failure with a
// place already, one of another kind, or a text no entry holds comes back
// as it was.
ConversionError placedInRecord(const ConversionError& e, const CalculationParameters& p,
                               const std::string& fileName = "");

// What an entry of the file holds, as a run or a load reads it.
enum class EntryKind {
    Text,        // taken as it stands (level and layer names)
    Integer,     // a decimal integer (periods, time step, level count)
    Real,        // a number with the decimal separator
    Switch,      // an integer, 0 for off
    LayerCount,  // the number of a border's last layer counted from 0, -1 for none
};

// One entry the file format knows, spelled as the file writes it.
struct ParameterEntry {
    std::string Section;
    std::string Key;
    EntryKind Kind = EntryKind::Text;
    int Level = 0;    // the level <n> of a level entry, else 0
    int Border = -1;  // the border <b> of a layer entry or layer count, else -1
    int Layer = 0;    // the layer <k> (from 1) of a layer entry, else 0
};

// The entry a key names, matched without regard to letter case (numbers
// in decimal digits without leading zeros, as the file writes them); with
// a section named, only that section's entries. Nothing for a key the
// format does not know.
std::optional<ParameterEntry> findParameterEntry(std::string_view key, std::string_view section = {});

// The entries that store the record's values, for messages that name them.
// A text of the record (its dimensions, settings, level count, grid
// grading, indoor coefficient, warm wall depth).
ParameterEntry textEntry(std::string CalculationParameters::*text);
// A level's name (column 0), height (1) or the temperature of month
// column - 1 (2..13); `level` from 1.
ParameterEntry levelCellEntry(int level, int column);
ParameterEntry soilEntry(int soilParameter);
ParameterEntry climateEntry(Monthly<std::string> CalculationParameters::*series, int month);
// A layer value (LayerValue order; -1 the name) of layer `layer` (from 1)
// of a border; layerCountEntry the border's layer count.
ParameterEntry layerEntry(int border, int layer, int value);
ParameterEntry layerCountEntry(int border);

// The names of the file's sections, in the order they are written.
const std::vector<std::string>& parameterSections();

// A parameter file's bytes with entries set: each value replaces that of
// an existing entry in its place, or is appended to its section. Every
// other entry, section and comment stays, and so does the encoding (as a
// save over the file keeps it); the layout is the one a save writes.
// Throws EncodingError when a value cannot be put into that encoding.
std::string withEntryValues(std::string_view bytes, const std::vector<std::pair<ParameterEntry, std::string>>& values);

}  // namespace kellerix
