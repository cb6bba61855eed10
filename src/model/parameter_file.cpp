/*
 * Maps a CalculationParameters record to the sections and keys of its INI file and back. The
 * tables of key and member pointer drive reading, writing and key lookup alike, so the three agree
 * on spelling. Saving parses the existing file, writes the record over it and picks an encoding;
 * loading goes through EntryReader, which replaces missing entries by defaults and notes them in
 * the report. A level count or soil text that is not a number stops loading with a
 * ConversionError, which gains section and key in readRecord and the file in loadParameters. The
 * remaining functions describe or change single entries.
 */
#include "model/parameter_file.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "model/file_io.h"
#include "model/ini_document.h"
#include "model/message_catalogue.h"
#include "model/number_text.h"
#include "model/text_encoding.h"

namespace kellerix {
namespace {

// ---- Layout of the file -------------------------------------------------

constexpr const char* DimensionsSection = "Calculation dimensions";
// Part of the file format: entries are looked up under these exact spellings, "parametres"
// included, so a changed letter would make the values of existing files read as missing.
constexpr const char* SettingsSection = "Calculation parametres";
constexpr const char* LevelsSection = "Temperature levels";
constexpr const char* SoilSection = "Soil parametres";
constexpr const char* ClimateSection = "Climate data";
constexpr const char* SurfaceSection = "Surface data";

constexpr const char* LevelCountKey = "Temperature levels count";
constexpr const char* CoefficientKey = "Convective heat transfer coefficient";
constexpr const char* WarmWallDepthKey = "Warm wall depth";

// A missing text entry reads as this text.
constexpr const char* MissingText = "0";

using TextField = std::string CalculationParameters::*;
using SwitchField = bool CalculationParameters::*;
using MonthlyField = Monthly<std::string> CalculationParameters::*;

// Ties a key to the member that holds its text. The record keeps such values as typed, so they
// pass through a load and a save without being converted.
struct TextEntry {
    const char* key;
    TextField field;
};

// On duplicate texts the order matters: entryHolding searches this table first and from the top,
// and reports the first match.
constexpr TextEntry DimensionEntries[] = {
    {"Depth", &CalculationParameters::Depth},   {"HouseDepth", &CalculationParameters::HouseDepth},
    {"Width", &CalculationParameters::Width},   {"HouseWidth", &CalculationParameters::HouseWidth},
    {"Length", &CalculationParameters::Length}, {"Houselength", &CalculationParameters::HouseLength},
};

// The order matters: anyParameterEntry and textEntry treat the first three rows as integers and
// the rest as real numbers. A row inserted among them needs both tests changed.
constexpr TextEntry SettingEntries[] = {
    {"Calculation period", &CalculationParameters::CalculationPeriod},
    {"Results period", &CalculationParameters::ResultsPeriod},
    {"Time step", &CalculationParameters::TimeStep},
    {"Dimension step", &CalculationParameters::DimensionStep},
    {"Frost penetration smoothing", &CalculationParameters::FrostPenetrationSmoothing},
    {"Initial soil temperature", &CalculationParameters::InitialSoilTemperature},
};

struct SwitchEntry {
    const char* key;
    SwitchField field;
};

// Switches listed here are expected in the file, and a missing one is reported. That is why the
// conservative model's switch is kept apart: its absence is normal.
constexpr SwitchEntry SwitchEntries[] = {
    {"Report", &CalculationParameters::Report},
    {"ClimateImport", &CalculationParameters::ClimateImport},
    {"SurfTempWrite", &CalculationParameters::SurfTempWrite},
};

// Absent in files of the standard model, which then load with it off.
constexpr const char* ConservativeModelKey = "Conservative model";

// The graded grid of the conservative model: read and written only with
// that model on; an empty text is an absent key (the run's default).
constexpr TextEntry GridGradingEntries[] = {
    {"Finest step", &CalculationParameters::FinestStep},
    {"Grid growth", &CalculationParameters::GridGrowth},
    {"Coarsest step", &CalculationParameters::CoarsestStep},
};

// Keys of the seven soil texts, in the order of SoilLayerParsArray.
constexpr const char* SoilKeys[SoilParameterCount] = {
    "Soil density",
    "Soil moisture",
    "Freezing temperature",
    "Thawed soil heat",
    "Thawed soil thermal conductivity",
    "Frozen soil heat",
    "Frozen soil thermal conductivity",
};

// One row stands for twelve entries of the file: the key followed by a space and the month, 1 to
// 12.
struct MonthlyEntry {
    const char* key;
    MonthlyField field;
};

// "Air temperature" is also the beginning of "Air temperature amplitude", so code that matches by
// prefix must check what follows the name, as anyParameterEntry does.
constexpr MonthlyEntry ClimateEntries[] = {
    {"Air temperature", &CalculationParameters::AirTemperature},
    {"Air temperature amplitude", &CalculationParameters::AirTemperatureAmplitude},
    {"Wind velocity", &CalculationParameters::WindVelocity},
    {"Irradiance", &CalculationParameters::Irradiance},
    {"Soil solar emissivity", &CalculationParameters::SoilSolarEmissivity},
};

// Key words of the four layer values, in LayerValue order.
constexpr const char* LayerValueKeys[4] = {"width", "heat", "density", "thermal conductivity"};

// Levels count from 1 and the number follows without a space: "Level3 Depth". levelEntry reads
// this same form back, so the two must change together.
std::string levelKey(int level, const char* what) { return "Level" + std::to_string(level) + " " + what; }

std::string levelTempKey(int level, int month)
{
    return "Level" + std::to_string(level) + " Temp " + std::to_string(month);
}

std::string monthKey(const char* series, int month) { return std::string(series) + " " + std::to_string(month); }

// Surfaces count from 0, unlike levels and layers: the first is "Surface 0 layer count".
std::string layerCountKey(int border) { return "Surface " + std::to_string(border) + " layer count"; }

std::string layerKey(int border, int layer, const char* what)
{
    // The surface number is set off by spaces but the layer number is not: "Surface 0 layer1
    // width". surfaceEntry takes the key apart on that pattern.
    return "Surface " + std::to_string(border) + " layer" + std::to_string(layer) + " " + what;
}

// An integer text: decimal, or hexadecimal after "0x".
bool tryParseCount(const std::string& text, int& value)
{
    // The size test leaves a bare "0x" to tryParseInt, which rejects it at the 'x'. A sign is not
    // accepted before the prefix: "-0x5" goes the same way and fails.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        long long v = 0;
        for (std::size_t i = 2; i < text.size(); ++i) {
            const char c = text[i];
            int digit;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                return false;
            v = v * 16 + digit;
            // Checked after each digit, so v cannot overflow however long the text is.
            // "0x7FFFFFFF" is the largest value accepted; "0x80000000" is refused rather than
            // wrapped to a negative number.
            if (v > INT_MAX) return false;
        }
        value = static_cast<int>(v);
        return true;
    }
    return tryParseInt(text, value);
}

// Reads entries of the document and notes every one that is missing or
// unreadable, with the default it takes instead.
class EntryReader {
public:
    // Keeps references, so the document and the report must outlive the reader. The report grows
    // as entries are read, in reading order.
    EntryReader(const IniDocument& doc, ParameterLoadReport& report) : doc_(doc), report_(report) {}

    // A text entry; a missing one reads as "0".
    std::string text(const char* section, const std::string& key)
    {
        // The default is passed in «» as it will appear in the warning, while the value returned
        // is the plain "0".
        if (!present(section, key, "«" + std::string(MissingText) + "»")) return MissingText;
        return doc_.readString(section, key, MissingText);
    }

    // An integer entry (switch, layer count); a missing or unreadable
    // value gives 0, described by `meaning`.
    int integer(const char* section, const std::string& key, const char* meaning)
    {
        if (!present(section, key, meaning)) return 0;
        const std::string value = doc_.readString(section, key, "");
        int result;
        if (tryParseCount(value, result)) return result;
        // The entry has been counted as found by present() at this point: an unreadable value is
        // both a found entry and a warning.
        unreadable(section, key, value, QT_TRANSLATE_NOOP("Parameters", "не целое число"), meaning);
        return 0;
    }

    // A layer value: a real number with the decimal separator; a missing
    // or unreadable value, or one beyond the float range, gives 0.
    float layerValue(const std::string& key, char decimalSeparator)
    {
        if (!present(SurfaceSection, key, "0")) return 0;
        const std::string value = doc_.readString(SurfaceSection, key, "");
        Ext number;
        // Uses the parser that does not throw, because a bad layer value costs a warning and a 0,
        // whereas a bad soil text ends the load.
        if (!tryParseReal(value, decimalSeparator, number)) {
            unreadable(SurfaceSection, key, value, QT_TRANSLATE_NOOP("Parameters", "не число"), "0");
            return 0;
        }
        // A text such as "1E39" is a valid long double but lies beyond float, about 3.4E38, and
        // converting it is undefined. It is refused before the cast, with a reason of its own.
        if (!(std::fabs(number) <= FLT_MAX)) {
            unreadable(SurfaceSection, key, value,
                       QT_TRANSLATE_NOOP("Parameters", "вне диапазона чисел одинарной точности"), "0");
            return 0;
        }
        return static_cast<float>(number);
    }

    // Asks without counting or warning, for keys whose absence is normal.
    bool hasKey(const char* section, const std::string& key) const { return doc_.hasKey(section, key); }

private:
    bool present(const char* section, const std::string& key, const std::string& taken)
    {
        if (doc_.hasKey(section, key)) {
            ++report_.EntriesFound;
            return true;
        }
        // The default is translated as well as the sentence, since it can be words such as "0
        // (выключено)"; a plain "0" takes the same path.
        warn(key, fillPlaceholders(translate("Parameters", "Раздел «%1», параметр «%2»: нет в файле, принято %3."),
                                   {section, key, translate("Parameters", taken.c_str())}));
        return false;
    }

    void unreadable(const char* section, const std::string& key, const std::string& value, const char* why,
                    const std::string& taken)
    {
        warn(key, fillPlaceholders(translate("Parameters", "Раздел «%1», параметр «%2»: значение «%3» — %4, принято %5."),
                                   {section, key, value, translate("Parameters", why),
                                    translate("Parameters", taken.c_str())}));
    }

    // Entries of the levels the count lists and of the layers the layer
    // counts list (and those counts): only these are read.
    void warn(const std::string& key, std::string warning)
    {
        // "Level1 Name" and "Surface 0 layer count" qualify; "Temperature levels count" does not,
        // as it neither starts with "Level" nor names a surface. New keys that start with "Level"
        // would be caught here too.
        const bool listed =
            key.starts_with("Level") || (key.starts_with("Surface ") && key.find(" layer") != std::string::npos);
        // Copied into the narrower list first, because the next statement moves the string away.
        if (listed) report_.ListedEntryWarnings.push_back(warning);
        report_.Warnings.push_back(std::move(warning));
    }

    const IniDocument& doc_;
    ParameterLoadReport& report_;
};

// ---- Record <-> document ------------------------------------------------

void writeRecord(IniDocument& doc, const CalculationParameters& p, char decimalSeparator)
{
    // Writes into whatever the document holds instead of building a new one, so a file being saved
    // over keeps the keys that are not written here.
    for (const TextEntry& e : DimensionEntries) doc.writeString(DimensionsSection, e.key, p.*e.field);
    for (const TextEntry& e : SettingEntries) doc.writeString(SettingsSection, e.key, p.*e.field);
    for (const SwitchEntry& e : SwitchEntries) doc.writeString(SettingsSection, e.key, p.*e.field ? "1" : "0");
    // Written when on, or as "0" over a file that has it: files of the
    // standard model keep their keys.
    if (p.ConservativeModel || doc.hasKey(SettingsSection, ConservativeModelKey))
        doc.writeString(SettingsSection, ConservativeModelKey, p.ConservativeModel ? "1" : "0");
    // With the standard model the keys a file has stay as they are: that
    // model neither reads nor writes them.
    if (p.ConservativeModel) {
        for (const TextEntry& e : GridGradingEntries) {
            // Removing the key keeps the round trip: readRecord turns an absent key into an empty
            // text, so the run's default is still in force after the next load.
            if ((p.*e.field).empty())
                doc.removeKey(SettingsSection, e.key);
            else
                doc.writeString(SettingsSection, e.key, p.*e.field);
        }
    }

    // Every row of the level table, whatever the count says.
    doc.writeString(LevelsSection, LevelCountKey, p.TemperatureLevelsCount);
    // Rows count from 0 in the table and from 1 in the keys: row 0 is "Level1". Loading reads only
    // as many levels as the count lists, so rows beyond it are written but not read back.
    for (std::size_t row = 0; row < p.Levels.size(); ++row) {
        const TemperatureLevel& level = p.Levels[row];
        const int n = static_cast<int>(row) + 1;
        doc.writeString(LevelsSection, levelKey(n, "Name"), level.Name);
        // The member called Height is stored under the key word "Depth"; readRecord and
        // entryHolding use the same pairing.
        doc.writeString(LevelsSection, levelKey(n, "Depth"), level.Height);
        for (int month = 1; month <= 12; ++month)
            doc.writeString(LevelsSection, levelTempKey(n, month), level.Temp[month]);
    }

    for (int i = 0; i < SoilParameterCount; ++i)
        doc.writeString(SoilSection, SoilKeys[i], p.SoilTexts[static_cast<std::size_t>(i)]);

    for (const MonthlyEntry& e : ClimateEntries)
        for (int month = 1; month <= 12; ++month)
            doc.writeString(ClimateSection, monthKey(e.key, month), (p.*e.field)[month]);

    doc.writeString(SurfaceSection, CoefficientKey, p.ConvectiveHeatTransferCoefficient);
    doc.writeString(SurfaceSection, WarmWallDepthKey, p.WarmWallDepth);
    for (int border = 0; border < BorderCount; ++border) {
        const int count = layerCount(p, border);
        // The file holds the number of layers less one: three layers are written as "2", followed
        // by layer1 to layer3. readLayers adds the one back.
        doc.writeString(SurfaceSection, layerCountKey(border), std::to_string(count - 1));
        const auto b = static_cast<std::size_t>(border);
        for (int slot = 0; slot < count; ++slot) {
            const auto s = static_cast<std::size_t>(slot);
            doc.writeString(SurfaceSection, layerKey(border, slot + 1, "name"), p.LayerNamesArray[b][s]);
            // The values are floats, and 15 digits are more than enough to read the same float
            // back. They also show its binary rounding: 0.1 is written as 0.100000001490116.
            for (std::size_t v = 0; v < 4; ++v)
                doc.writeString(SurfaceSection, layerKey(border, slot + 1, LayerValueKeys[v]),
                                formatGeneral(p.LayerParsArray[b][s][v], decimalSeparator));
        }
    }
}

void readLayers(EntryReader& doc, CalculationParameters& p, int border, char decimalSeparator)
{
    // A missing or unreadable count gives 0, which still means one layer, so the entries of layer
    // 1 are then looked for and reported if missing.
    const int count = doc.integer(SurfaceSection, layerCountKey(border), QT_TRANSLATE_NOOP("Parameters", "0 (один слой)"));
    // The file's layers 1 to count + 1 go into the slots from 0; layers
    // beyond the last slot are ignored, the slots after the file's last
    // layer are emptied.
    const int loaded = count < 0 ? 0 : std::min(count, LayerSlots - 1) + 1;
    // A count of 2 loads three slots. The limit is applied before the 1 is added, so a count of
    // INT_MAX cannot overflow, and a negative count loads none.
    const auto b = static_cast<std::size_t>(border);
    for (int slot = 0; slot < LayerSlots; ++slot) {
        const auto s = static_cast<std::size_t>(slot);
        std::string& name = p.LayerNamesArray[b][s];
        std::array<float, 4>& values = p.LayerParsArray[b][s];
        if (slot < loaded) {
            name = doc.text(SurfaceSection, layerKey(border, slot + 1, "name"));
            for (std::size_t v = 0; v < 4; ++v)
                values[v] = doc.layerValue(layerKey(border, slot + 1, LayerValueKeys[v]), decimalSeparator);
        } else {
            // Without this a record that is loaded into again would keep layers of the previous
            // file behind the new ones.
            name.clear();
            values.fill(0);
        }
    }
}

void readRecord(EntryReader& doc, CalculationParameters& p, char decimalSeparator)
{
    // The record is filled in place and not restored on failure: if a conversion further down
    // throws, the fields read up to there hold the new file's values.
    for (const TextEntry& e : DimensionEntries) p.*e.field = doc.text(DimensionsSection, e.key);
    for (const TextEntry& e : SettingEntries) p.*e.field = doc.text(SettingsSection, e.key);
    // Nonzero integers mean on, so "2" switches an entry on and is saved again as "1".
    for (const SwitchEntry& e : SwitchEntries)
        p.*e.field = doc.integer(SettingsSection, e.key, QT_TRANSLATE_NOOP("Parameters", "0 (выключено)")) != 0;
    // Written only when on: its absence is the normal case, not a default.
    p.ConservativeModel = doc.hasKey(SettingsSection, ConservativeModelKey) &&
                          doc.integer(SettingsSection, ConservativeModelKey, QT_TRANSLATE_NOOP("Parameters", "0 (выключено)")) != 0;
    // Absent keys are the normal case (the run's defaults), not a default
    // taken for a missing entry.
    for (const TextEntry& e : GridGradingEntries)
        p.*e.field = p.ConservativeModel && doc.hasKey(SettingsSection, e.key) ? doc.text(SettingsSection, e.key)
                                                                               : std::string();

    // The count text is set first; one that is not an integer stops here.
    const std::string countText = doc.text(LevelsSection, LevelCountKey);
    p.TemperatureLevelsCount = countText;
    try {
        resizeLevelTable(p, countText);
    } catch (const ConversionError& e) {
        // Adds section and key while they are known; the file name is not known here and is added
        // by loadParameters.
        throw e.at({.Section = LevelsSection, .Key = LevelCountKey});
    }
    const int count = parseInt(countText);
    // Makes sure the row index in the loop below exists. The table is enlarged but not shortened
    // here, and the first test keeps a negative count from turning into a huge size; for such a
    // count the loop does not run.
    if (count > 0 && p.Levels.size() < static_cast<std::size_t>(count))
        p.Levels.resize(static_cast<std::size_t>(count));
    for (int n = 1; n <= count; ++n) {
        TemperatureLevel& level = p.Levels[static_cast<std::size_t>(n - 1)];
        level.Name = doc.text(LevelsSection, levelKey(n, "Name"));
        level.Height = doc.text(LevelsSection, levelKey(n, "Depth"));
        for (int month = 1; month <= 12; ++month) level.Temp[month] = doc.text(LevelsSection, levelTempKey(n, month));
    }

    // The soil texts, then their conversion; a text that is not a number
    // stops here.
    for (int i = 0; i < SoilParameterCount; ++i)
        p.SoilTexts[static_cast<std::size_t>(i)] = doc.text(SoilSection, SoilKeys[i]);
    // A separate pass, so that when one text fails to convert, all the soil texts of the file are
    // already in the record. A missing entry was read as "0" and converts to 0, so what throws is
    // a text the file really contains.
    for (int i = 0; i < SoilParameterCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        try {
            p.SoilLayerParsArray[at] = parseFloat(p.SoilTexts[at], decimalSeparator);
        } catch (const ConversionError& e) {
            throw e.at({.Section = SoilSection, .Key = SoilKeys[i]});
        }
    }

    // These texts are taken over unconverted: a month that is not a number does not stop the load.
    for (const MonthlyEntry& e : ClimateEntries)
        for (int month = 1; month <= 12; ++month)
            (p.*e.field)[month] = doc.text(ClimateSection, monthKey(e.key, month));

    p.ConvectiveHeatTransferCoefficient = doc.text(SurfaceSection, CoefficientKey);
    p.WarmWallDepth = doc.text(SurfaceSection, WarmWallDepthKey);
    // The layers come last, after the steps that can throw a ConversionError, so a load stopped by
    // a bad level count or soil text leaves the record's layers untouched.
    for (int border = 0; border < BorderCount; ++border) readLayers(doc, p, border, decimalSeparator);
}

// ---- Files --------------------------------------------------------------

TextEncoding encodingForSave(const std::optional<DecodedText>& existing, std::string_view text)
{
    // A file that carries a byte order mark keeps its encoding, whatever the new text contains.
    // Without an existing file the choice falls through to the last line.
    if (existing) {
        switch (existing->encoding) {
        case TextEncoding::Utf8Bom:
        case TextEncoding::Utf16LeBom:
        case TextEncoding::Utf16BeBom: return existing->encoding;
        case TextEncoding::Utf8:
            // Pure ASCII bytes are the same in UTF-8 and in code page 1251, so such a file gives
            // no evidence of its encoding and is treated like a new one. With non-ASCII characters
            // in it, it stays UTF-8 without a mark.
            if (existing->hadNonAscii) return TextEncoding::Utf8;
            break;
        case TextEncoding::Ansi1251: break;
        }
    }
    // An ANSI file ends up here too: it stays in 1251 while the text fits, and changes to UTF-8
    // with a mark once a character has no place in that code page.
    return fitsCp1251(text) ? TextEncoding::Ansi1251 : TextEncoding::Utf8Bom;
}

}  // namespace

std::string parameterFileBytes(const CalculationParameters& p, const std::optional<std::string>& existingBytes,
                               char decimalSeparator)
{
    // Kept outside the block because the decoded file is needed twice: its text as the base to
    // write over, and its encoding for the result.
    std::optional<DecodedText> existing;
    IniDocument doc;
    if (existingBytes) {
        existing = decodeText(*existingBytes);
        doc = IniDocument::parse(existing->utf8);
    }
    writeRecord(doc, p, decimalSeparator);
    // The whole text is assembled before the encoding is chosen: characters of untouched entries
    // count as well as those of the record.
    const std::string text = doc.text();
    return encodeText(text, encodingForSave(existing, text));
}

ParameterLoadReport readParameterBytes(CalculationParameters& p, std::string_view bytes, char decimalSeparator)
{
    // A named object, not a temporary, since the reader refers to it until readRecord returns. If
    // readRecord throws, the report and its warnings are lost with it.
    const IniDocument doc = IniDocument::parse(decodeText(bytes).utf8);
    ParameterLoadReport report;
    EntryReader reader(doc, report);
    readRecord(reader, p, decimalSeparator);
    return report;
}

void saveParameters(const CalculationParameters& p, const std::string& path, char decimalSeparator)
{
    // The existing file is read and the new contents are complete before the write starts, so a
    // failure while converting or encoding leaves the file as it was.
    writeFileAtomically(path, parameterFileBytes(p, readFileIfExists(path), decimalSeparator));
}

ParameterLoadReport loadParameters(CalculationParameters& p, const std::string& path, char decimalSeparator)
{
    // A file that does not exist is read like an empty one: its entries are noted as missing in
    // the report instead of being an error of their own.
    const std::string bytes = readFileIfExists(path).value_or(std::string());
    try {
        return readParameterBytes(p, bytes, decimalSeparator);
    } catch (const ConversionError& e) {
        // Only the file is given here; at() keeps the section and key filled in by readRecord, so
        // the message names all three.
        throw e.at({.File = path});
    }
}

namespace {

// The section and key of the first entry holding `text`.
std::optional<TextPlace> entryHolding(const CalculationParameters& p, std::string_view text)
{
    const auto at = [](const char* section, const std::string& key) {
        return TextPlace{.Section = section, .Key = key};
    };
    // The search goes by equal text, as the error does not know its field. If Width and a soil
    // text both hold "1x", Width is reported because the dimensions come first; the place is a
    // first match, not a proof.
    for (const TextEntry& e : DimensionEntries)
        if (p.*e.field == text) return at(DimensionsSection, e.key);
    for (const TextEntry& e : SettingEntries)
        if (p.*e.field == text) return at(SettingsSection, e.key);
    if (p.TemperatureLevelsCount == text) return at(LevelsSection, LevelCountKey);
    // Goes over the rows the table has, not the number in the count text. Level names are left
    // out, as they are not number texts.
    for (std::size_t v = 0; v < p.Levels.size(); ++v) {
        const int level = static_cast<int>(v) + 1;
        if (p.Levels[v].Height == text) return at(LevelsSection, levelKey(level, "Depth"));
        for (int m = 1; m <= 12; ++m)
            if (p.Levels[v].Temp[m] == text) return at(LevelsSection, levelTempKey(level, m));
    }
    for (int i = 0; i < SoilParameterCount; ++i)
        if (p.SoilTexts[static_cast<std::size_t>(i)] == text) return at(SoilSection, SoilKeys[i]);
    for (const MonthlyEntry& e : ClimateEntries)
        for (int m = 1; m <= 12; ++m)
            if ((p.*e.field)[m] == text) return at(ClimateSection, monthKey(e.key, m));
    if (p.ConvectiveHeatTransferCoefficient == text) return at(SurfaceSection, CoefficientKey);
    if (p.WarmWallDepth == text) return at(SurfaceSection, WarmWallDepthKey);
    return std::nullopt;
}

}  // namespace

ConversionError placedInRecord(const ConversionError& e, const CalculationParameters& p, const std::string& fileName)
{
    // A failure with its own message has no text to look for, and one that already has a place
    // must not have it replaced by a guess from equal texts.
    if (!e.isNumberText() || e.hasPlace()) return e;
    std::optional<TextPlace> place = entryHolding(p, e.text());
    if (!place) return e;
    place->File = fileName;
    return e.at(*place);
}

// ---- Single entries -----------------------------------------------------

namespace {

std::string lowerAscii(std::string_view text)
{
    std::string out(text);
    // Changes A to Z only, so bytes of multi-byte UTF-8 characters pass unaltered and the result
    // does not depend on the locale.
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) { return lowerAscii(a) == lowerAscii(b); }

// A number written as the file writes it: decimal digits, no leading zero,
// no sign, within [low, high]. Consumes it from the front of `text`.
bool takeNumber(std::string_view& text, int low, int high, int& value)
{
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    // Nine digits reach at most 999999999, which fits an int, so the loop below cannot overflow.
    // Refusing a leading zero keeps one spelling per key: "Level01 Name" is not "Level1 Name",
    // while a single "0" is allowed for surfaces.
    if (digits == 0 || digits > 9 || (digits > 1 && text[0] == '0')) return false;
    value = 0;
    for (std::size_t i = 0; i < digits; ++i) value = value * 10 + (text[i] - '0');
    // The digits are gone from `text` even when the range test then fails, so a caller must give
    // up on false instead of trying another pattern on the same view.
    text.remove_prefix(digits);
    return value >= low && value <= high;
}

bool takePrefix(std::string_view& text, std::string_view prefix)
{
    // Leaves the view alone when the prefix does not match, which lets callers try one form after
    // another.
    if (!text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

// "Level<n> Name", "Level<n> Depth", "Level<n> Temp <m>"; `key` in lower case.
std::optional<ParameterEntry> levelEntry(std::string_view key)
{
    int level = 0;
    if (!takePrefix(key, "level") || !takeNumber(key, 1, MaxLevelCount, level)) return std::nullopt;
    // Starts as a real number, which suits depths and temperatures; the name branch changes the
    // kind.
    ParameterEntry e{LevelsSection, "", EntryKind::Real, level};
    int month = 0;
    if (key == " name") {
        e.Key = levelKey(level, "Name");
        e.Kind = EntryKind::Text;
    } else if (key == " depth") {
        e.Key = levelKey(level, "Depth");
    } else if (takePrefix(key, " temp ") && takeNumber(key, 1, 12, month) && key.empty()) {
        // Reached only with the key used up: "level12 temp 7" gives "Level12 Temp 7", while
        // "level12 temp 7a" and month 13 are refused. The key is rebuilt, so the caller gets the
        // file's spelling whatever case was typed.
        e.Key = levelTempKey(level, month);
    } else {
        return std::nullopt;
    }
    return e;
}

// "Surface <b> layer count", "Surface <b> layer<k> <value>"; `key` in lower case.
std::optional<ParameterEntry> surfaceEntry(std::string_view key)
{
    int border = 0;
    if (!takePrefix(key, "surface ") || !takeNumber(key, 0, BorderCount - 1, border)) return std::nullopt;
    ParameterEntry e{SurfaceSection, "", EntryKind::Real, 0, border};
    // Must be tested before the layer pattern: that one would take " layer" off the front, find no
    // number and give up.
    if (key == " layer count") {
        e.Key = layerCountKey(border);
        e.Kind = EntryKind::LayerCount;
        return e;
    }
    int layer = 0;
    if (!takePrefix(key, " layer") || !takeNumber(key, 1, LayerSlots, layer) || !takePrefix(key, " "))
        return std::nullopt;
    // For "surface 0 layer2 thermal conductivity" the border is 0, the layer 2, and what remains
    // of the key is the name of the value.
    e.Layer = layer;
    if (key == "name") {
        e.Key = layerKey(border, layer, "name");
        e.Kind = EntryKind::Text;
        return e;
    }
    // Compared directly, which works because LayerValueKeys are in lower case like `key`; a key
    // word with a capital letter would not be found.
    for (const char* value : LayerValueKeys) {
        if (key == value) {
            e.Key = layerKey(border, layer, value);
            return e;
        }
    }
    return std::nullopt;
}

std::optional<ParameterEntry> anyParameterEntry(std::string_view key)
{
    // Takes the name from the tables, not from the caller's key, so a match in another case still
    // yields the spelling that is written to the file.
    const auto entry = [](const char* section, const std::string& name, EntryKind kind) {
        return ParameterEntry{section, name, kind};
    };
    for (const TextEntry& e : DimensionEntries)
        if (equalsIgnoringCase(key, e.key)) return entry(DimensionsSection, e.key, EntryKind::Real);
    // The periods and the time step are whole numbers; the rest of the
    // section real.
    for (std::size_t i = 0; i < std::size(SettingEntries); ++i)
        if (equalsIgnoringCase(key, SettingEntries[i].key))
            return entry(SettingsSection, SettingEntries[i].key, i < 3 ? EntryKind::Integer : EntryKind::Real);
    for (const SwitchEntry& e : SwitchEntries)
        if (equalsIgnoringCase(key, e.key)) return entry(SettingsSection, e.key, EntryKind::Switch);
    if (equalsIgnoringCase(key, ConservativeModelKey))
        return entry(SettingsSection, ConservativeModelKey, EntryKind::Switch);
    for (const TextEntry& e : GridGradingEntries)
        if (equalsIgnoringCase(key, e.key)) return entry(SettingsSection, e.key, EntryKind::Real);
    if (equalsIgnoringCase(key, LevelCountKey)) return entry(LevelsSection, LevelCountKey, EntryKind::Integer);
    for (const char* soil : SoilKeys)
        if (equalsIgnoringCase(key, soil)) return entry(SoilSection, soil, EntryKind::Real);
    if (equalsIgnoringCase(key, CoefficientKey)) return entry(SurfaceSection, CoefficientKey, EntryKind::Real);
    if (equalsIgnoringCase(key, WarmWallDepthKey)) return entry(SurfaceSection, WarmWallDepthKey, EntryKind::Real);

    // Must stay alive through the rest of the function: the views below point into it. Fixed names
    // were tried first; from here on the keys carry numbers.
    const std::string lower = lowerAscii(key);
    for (const MonthlyEntry& e : ClimateEntries) {
        // A fresh view for each series, since a failed attempt may have consumed part of it.
        std::string_view rest = lower;
        int month = 0;
        // For "air temperature amplitude 3" the first row matches as a prefix, but "amplitude 3"
        // is not a number, so the search moves on to the amplitude row and finds month 3.
        if (takePrefix(rest, lowerAscii(e.key)) && takePrefix(rest, " ") && takeNumber(rest, 1, 12, month) &&
            rest.empty())
            return entry(ClimateSection, monthKey(e.key, month), EntryKind::Real);
    }
    if (auto e = levelEntry(lower)) return e;
    return surfaceEntry(lower);
}

}  // namespace

std::optional<ParameterEntry> findParameterEntry(std::string_view key, std::string_view section)
{
    std::optional<ParameterEntry> e = anyParameterEntry(key);
    // The section only filters a match already made by key alone. This relies on no key standing
    // in two sections: a second one would be hidden behind the first. An empty section accepts the
    // match as it is.
    if (e && !section.empty() && !equalsIgnoringCase(section, e->Section)) return std::nullopt;
    return e;
}

ParameterEntry textEntry(std::string CalculationParameters::*text)
{
    // Compares member pointers, not contents, so two fields with equal texts are still told apart.
    for (const TextEntry& e : DimensionEntries)
        if (e.field == text) return {DimensionsSection, e.key, EntryKind::Real};
    for (std::size_t i = 0; i < std::size(SettingEntries); ++i)
        if (SettingEntries[i].field == text)
            return {SettingsSection, SettingEntries[i].key, i < 3 ? EntryKind::Integer : EntryKind::Real};
    for (const TextEntry& e : GridGradingEntries)
        if (e.field == text) return {SettingsSection, e.key, EntryKind::Real};
    if (text == &CalculationParameters::TemperatureLevelsCount)
        return {LevelsSection, LevelCountKey, EntryKind::Integer};
    if (text == &CalculationParameters::ConvectiveHeatTransferCoefficient)
        return {SurfaceSection, CoefficientKey, EntryKind::Real};
    if (text == &CalculationParameters::WarmWallDepth) return {SurfaceSection, WarmWallDepthKey, EntryKind::Real};
    // A member that has no entry in these tables gives an entry with an empty section and key;
    // callers can tell it by that.
    return {};
}

ParameterEntry levelCellEntry(int level, int column)
{
    // Column 0 is the name, 1 the depth and 2 to 13 the months, hence column - 1: column 2 is
    // "Temp 1" and column 13 is "Temp 12". `level` counts from 1.
    if (column == 0) return {LevelsSection, levelKey(level, "Name"), EntryKind::Text, level};
    if (column == 1) return {LevelsSection, levelKey(level, "Depth"), EntryKind::Real, level};
    return {LevelsSection, levelTempKey(level, column - 1), EntryKind::Real, level};
}

// The index counts from 0 in the order of SoilKeys and is not checked, so it must be below
// SoilParameterCount.
ParameterEntry soilEntry(int soilParameter) { return {SoilSection, SoilKeys[soilParameter], EntryKind::Real}; }

ParameterEntry climateEntry(Monthly<std::string> CalculationParameters::*series, int month)
{
    // The month goes into the key unchecked and must be 1 to 12 to name an entry that readRecord
    // reads.
    for (const MonthlyEntry& e : ClimateEntries)
        if (e.field == series) return {ClimateSection, monthKey(e.key, month), EntryKind::Real};
    return {};
}

ParameterEntry layerEntry(int border, int layer, int value)
{
    // A negative value asks for the layer's name; 0 to 3 pick width, heat, density and thermal
    // conductivity. The border counts from 0 and the layer from 1, as in the keys.
    if (value < 0) return {SurfaceSection, layerKey(border, layer, "name"), EntryKind::Text, 0, border, layer};
    return {SurfaceSection, layerKey(border, layer, LayerValueKeys[value]), EntryKind::Real, 0, border, layer};
}

ParameterEntry layerCountEntry(int border)
{
    // The 0 fills the level, which a surface entry does not have; the border follows it.
    return {SurfaceSection, layerCountKey(border), EntryKind::LayerCount, 0, border};
}

const std::vector<std::string>& parameterSections()
{
    // Built once, on the first call, so the returned reference stays valid between calls.
    static const std::vector<std::string> sections{DimensionsSection, SettingsSection, LevelsSection,
                                                   SoilSection,       ClimateSection,  SurfaceSection};
    return sections;
}

std::string withEntryValues(std::string_view bytes, const std::vector<std::pair<ParameterEntry, std::string>>& values)
{
    // Held as an optional because encodingForSave expects one; here it has a value even for empty
    // bytes.
    const std::optional<DecodedText> existing = decodeText(bytes);
    IniDocument doc = IniDocument::parse(existing->utf8);
    // Values are written as given, without checking them against the entry's kind; entries not
    // listed stay as parsed.
    for (const auto& [entry, value] : values) doc.writeString(entry.Section, entry.Key, value);
    const std::string text = doc.text();
    return encodeText(text, encodingForSave(existing, text));
}

}  // namespace kellerix
