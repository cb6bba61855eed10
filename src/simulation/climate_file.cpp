#include "simulation/climate_file.h"

#include <string_view>

#include "model/file_io.h"
#include "model/message_catalogue.h"
#include "model/number_text.h"

namespace kellerix {
namespace {

// The values of a field a climate file can hold: irradiance from night to
// above the solar constant (1361 W/m²) at cloud edges, air from -100 to
// 100 °C, wind up to beyond the strongest gust measured (113 m/s).
struct FieldRange {
    const char* Name;  // the name and the unit in the catalogue's context "Climate"
    Ext Lowest, Highest;
    const char* Unit;
};
constexpr FieldRange FieldRanges[] = {
    {QT_TRANSLATE_NOOP("Climate", "солнечная радиация"), 0, 1500, QT_TRANSLATE_NOOP("Climate", " Вт/м²")},
    {QT_TRANSLATE_NOOP("Climate", "температура воздуха"), -100, 100, " °C"},
    {QT_TRANSLATE_NOOP("Climate", "скорость ветра"), 0, 150, QT_TRANSLATE_NOOP("Climate", " м/с")},
};

float checkedValue(std::string_view text, int field, char decimalSeparator)
{
    const FieldRange& r = FieldRanges[field - 1];
    float value = 0;
    try {
        value = parseFloat(text, decimalSeparator);
    } catch (const ConversionError& e) {
        throw e.at({.Field = field, .FieldName = r.Name});
    }
    if (!(value >= r.Lowest && value <= r.Highest))
        throw ConversionError(Message("Climate", "поле %1 (%2): «%3» вне возможного: от %4 до %5%6")
                                  .arg(std::to_string(field))
                                  .arg(Message("Climate", r.Name))
                                  .arg(shownValue(text))
                                  .arg(formatGeneral(r.Lowest, decimalSeparator))
                                  .arg(formatGeneral(r.Highest, decimalSeparator))
                                  .arg(Message("Climate", r.Unit)));
    return value;
}

void storeField(ClimateRecord& record, int field, float value)
{
    switch (field) {
    case 1: record.Irradiance = value; break;
    case 2: record.AirTemperature = value; break;
    case 3: record.WindVelocity = value; break;
    default: break;
    }
}

// A line of fewer than three fields would leave the fields it lacks at
// the values an earlier file gave them: refused, naming the first missing
// field.
void readLine(std::string_view line, char separator, char decimalSeparator, ClimateRecord& record)
{
    for (int field = 1; field <= 3; ++field) {
        const std::size_t cut = line.find(separator);
        const std::string_view value = line.substr(0, cut);
        storeField(record, field, checkedValue(value, field, decimalSeparator));
        if (cut == std::string_view::npos) {
            if (field < 3)
                throw ConversionError(
                    Message("Climate", "в строке %1 полей из трех: нет поля %2 (%3); нужны солнечная радиация, "
                                       "температура воздуха и скорость ветра через «;»")
                        .arg(std::to_string(field))
                        .arg(std::to_string(field + 1))
                        .arg(Message("Climate", FieldRanges[field].Name)));
            return;
        }
        line.remove_prefix(cut + 1);
    }
}

}  // namespace

int LoadCSVFile(const std::string& fileName, char separator, char decimalSeparator, HourlyClimate& table)
{
    return readClimateText(readFile(fileName), fileName, separator, decimalSeparator, table);
}

int readClimateText(std::string_view text, const std::string& fileName, char separator, char decimalSeparator,
                    HourlyClimate& table)
{
    std::string_view rest = text;
    if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
    int record = 1;
    // A line end after the last line closes it; it does not open another.
    while (!rest.empty() && record <= ClimateRecordCount) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        try {
            readLine(line, separator, decimalSeparator, table[record]);
        } catch (const ConversionError& e) {
            throw e.at({.File = fileName, .Line = record});
        }
        ++record;
    }
    // An empty file would leave the whole year at the values of an earlier
    // one.
    if (record == 1)
        throw ConversionError(
            Message("Climate", "Файл климата «%1» пуст: в нем нет ни одной часовой записи (солнечная радиация; "
                               "температура воздуха; скорость ветра).")
                .arg(shownValue(fileName, 200)));
    return record - 1;
}

}  // namespace kellerix
