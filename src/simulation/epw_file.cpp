#include "simulation/epw_file.h"

#include <algorithm>
#include <map>
#include <utility>

#include "model/file_io.h"
#include "model/message_catalogue.h"
#include "model/number_text.h"

namespace kellerix {
namespace {

constexpr int HeaderLines = 8;
constexpr int FieldCount = 35;  // a whole record; the last the program reads is 22

// The fields the program takes, with their missing-value markers and the
// values a weather record can hold: air from the coldest ever measured
// (-89.2 °C) to beyond the hottest (56.7 °C); irradiance from night to
// above the solar constant (1361 W/m²) at cloud edges; wind speed within
// the format's own range, 0 to 40 m/s.
struct ValueField {
    int Field;
    const char* Name;
    Ext Missing;  // this value and above mark a missing value
    Ext Lowest, Highest;
    const char* Unit;
    Ext EpwRecord::*Value;
};
constexpr ValueField ValueFields[] = {
    {7, QT_TRANSLATE_NOOP("Epw", "температура воздуха"), 99.9L, -90, 70, " °C", &EpwRecord::AirTemperature},
    {14, QT_TRANSLATE_NOOP("Epw", "суммарная солнечная радиация"), 9999.0L, 0, 1500, QT_TRANSLATE_NOOP("Epw", " Вт/м²"),
     &EpwRecord::Irradiance},
    {22, QT_TRANSLATE_NOOP("Epw", "скорость ветра"), 999.0L, 0, 40, QT_TRANSLATE_NOOP("Epw", " м/с"),
     &EpwRecord::WindVelocity},
};

// Days of a month; February with its 29th, which a leap-year file holds.
int lastDay(int month)
{
    static constexpr int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return days[month - 1];
}

Message dateText(int month, int day, int hour)
{
    return Message("Epw", "%1.%2 %3 ч").arg(std::to_string(day)).arg(std::to_string(month)).arg(std::to_string(hour));
}

class LineReader {
public:
    LineReader(std::string_view text, const std::string& fileName, int line) : text_(text), file_(fileName), line_(line)
    {
    }

    [[noreturn]] void fail(int field, const Message& what) const
    {
        throw EpwError(Message("Epw", "Файл погоды «%1», строка %2, поле %3: %4")
                           .arg(file_)
                           .arg(std::to_string(line_))
                           .arg(std::to_string(field))
                           .arg(what));
    }

    // The fields of the line, counted from 1 (fields()[0] is field 1).
    std::vector<std::string_view> fields() const
    {
        std::vector<std::string_view> out;
        std::string_view rest = text_;
        for (;;) {
            const std::size_t cut = rest.find(',');
            out.push_back(rest.substr(0, cut));
            if (cut == std::string_view::npos) break;
            rest.remove_prefix(cut + 1);
        }
        if (out.size() < FieldCount)
            fail(static_cast<int>(out.size()) + 1, Message("Epw", "в записи %1 полей, нужно не меньше %2")
                                                       .arg(std::to_string(out.size()))
                                                       .arg(std::to_string(FieldCount)));
        return out;
    }

    int integer(const std::vector<std::string_view>& f, int field) const
    {
        int value = 0;
        if (!tryParseInt(f[field - 1], value))
            fail(field, Message("Epw", "«%1» не целое число").arg(shownValue(f[field - 1])));
        return value;
    }

    Ext real(const std::vector<std::string_view>& f, const ValueField& v) const
    {
        const std::string_view text = f[v.Field - 1];
        Ext value = 0;
        const Message name("Epw", v.Name);
        if (!tryParseReal(text, '.', value))
            fail(v.Field, Message("Epw", "%1: «%2» не число").arg(name).arg(shownValue(text)));
        if (value >= v.Missing)
            fail(v.Field, Message("Epw", "%1: значение отсутствует (%2)").arg(name).arg(shownValue(text)));
        if (!(value >= v.Lowest && value <= v.Highest))
            fail(v.Field, Message("Epw", "%1: «%2» вне возможного в погоде: от %3 до %4%5")
                              .arg(name)
                              .arg(shownValue(text))
                              .arg(formatGeneral(v.Lowest, '.'))
                              .arg(formatGeneral(v.Highest, '.'))
                              .arg(Message("Epw", v.Unit)));
        return value;
    }

private:
    std::string_view text_;
    const std::string& file_;
    int line_;
};

// Whether (month, day, hour) is the hour after `previous`. After February
// 28th both the 29th and March 1st follow.
bool follows(const EpwRecord& previous, int month, int day, int hour)
{
    if (previous.Hour < 24) return month == previous.Month && day == previous.Day && hour == previous.Hour + 1;
    if (hour != 1) return false;
    if (previous.Month == 2 && previous.Day == 28) return month == 2 ? day == 29 : month == 3 && day == 1;
    if (previous.Day < lastDay(previous.Month)) return month == previous.Month && day == previous.Day + 1;
    return month == previous.Month % 12 + 1 && day == 1;
}

}  // namespace

std::vector<EpwRecord> parseEpw(std::string_view text, const std::string& fileName)
{
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<EpwRecord> records;
    EpwRecord previous;  // the last record read, February 29th included
    bool first = true;
    int emptyLine = 0;  // the first empty line after a record, if any
    int line = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view content = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (content.ends_with('\r')) content.remove_suffix(1);
        ++line;
        if (line == 1 && !content.starts_with("LOCATION"))
            throw EpwError(
                Message("Epw", "Файл «%1» не является файлом погоды EPW: первая строка должна начинаться с LOCATION")
                    .arg(fileName));
        if (line <= HeaderLines) continue;
        if (content.find_first_not_of(" \t") == std::string_view::npos) {
            if (emptyLine == 0) emptyLine = line;
            continue;
        }
        LineReader reader(content, fileName, line);
        if (emptyLine != 0)
            throw EpwError(Message("Epw", "Файл погоды «%1», строка %2: пустая строка между записями")
                               .arg(fileName)
                               .arg(std::to_string(emptyLine)));

        const std::vector<std::string_view> f = reader.fields();
        EpwRecord r;
        r.Line = line;
        r.Month = reader.integer(f, 2);
        r.Day = reader.integer(f, 3);
        r.Hour = reader.integer(f, 4);
        if (first) {
            if (r.Month < 1 || r.Month > 12)
                reader.fail(2, Message("Epw", "месяц %1 вне 1..12").arg(std::to_string(r.Month)));
            if (r.Day < 1 || r.Day > lastDay(r.Month))
                reader.fail(3, Message("Epw", "нет дня %1 в месяце").arg(std::to_string(r.Day)));
            if (r.Hour < 1 || r.Hour > 24)
                reader.fail(4, Message("Epw", "час %1 вне 1..24").arg(std::to_string(r.Hour)));
        } else if (!follows(previous, r.Month, r.Day, r.Hour)) {
            const int expectedHour = previous.Hour % 24 + 1;
            reader.fail(2, Message("Epw", "запись %1 не по порядку: после %2 ожидался час %3")
                               .arg(dateText(r.Month, r.Day, r.Hour))
                               .arg(dateText(previous.Month, previous.Day, previous.Hour))
                               .arg(std::to_string(expectedHour)));
        }
        for (const ValueField& v : ValueFields) r.*v.Value = reader.real(f, v);
        previous = r;
        first = false;
        if (!(r.Month == 2 && r.Day == 29)) records.push_back(r);
    }
    if (line < HeaderLines)
        throw EpwError(Message("Epw", "Файл погоды «%1»: заголовок короче %2 строк")
                           .arg(fileName)
                           .arg(std::to_string(HeaderLines)));
    return records;
}

std::vector<EpwRecord> readEpwYear(const std::string& path)
{
    std::vector<EpwRecord> hours = parseEpw(readFile(path), path);
    if (hours.size() != static_cast<std::size_t>(ClimateRecordCount))
        throw EpwError(Message("Epw", "Файл погоды «%1»: %2 часовых записей без 29 февраля, нужен целый год из %3")
                           .arg(path)
                           .arg(std::to_string(hours.size()))
                           .arg(std::to_string(ClimateRecordCount)));
    const EpwRecord& start = hours.front();
    if (start.Month != 1 || start.Day != 1 || start.Hour != 1)
        throw EpwError(
            Message("Epw", "Файл погоды «%1», строка %2: год должен начинаться с 1 января, 1 ч, а начинается с %3")
                .arg(path)
                .arg(std::to_string(start.Line))
                .arg(dateText(start.Month, start.Day, start.Hour)));
    return hours;
}

std::string climateFileText(const std::vector<EpwRecord>& hours, char decimalSeparator)
{
    std::string text;
    text.reserve(hours.size() * 20);
    for (const EpwRecord& r : hours) {
        text += formatGeneral(r.Irradiance, decimalSeparator);
        text += ';';
        text += formatGeneral(r.AirTemperature, decimalSeparator);
        text += ';';
        text += formatGeneral(r.WindVelocity, decimalSeparator);
        text += '\n';
    }
    return text;
}

MonthlyClimateMeans monthlyMeans(const std::vector<EpwRecord>& hours)
{
    struct Sums {
        Ext temperature = 0, wind = 0, irradiance = 0;
        long count = 0;
    };
    std::array<Sums, 12> months{};
    // Lowest and highest temperature of each day, by (month, day).
    std::map<std::pair<int, int>, std::pair<Ext, Ext>> days;
    for (const EpwRecord& r : hours) {
        Sums& m = months[static_cast<std::size_t>(r.Month - 1)];
        m.temperature += r.AirTemperature;
        m.wind += r.WindVelocity;
        m.irradiance += r.Irradiance;
        ++m.count;
        auto [day, inserted] = days.try_emplace({r.Month, r.Day}, r.AirTemperature, r.AirTemperature);
        if (!inserted) {
            day->second.first = std::min(day->second.first, r.AirTemperature);
            day->second.second = std::max(day->second.second, r.AirTemperature);
        }
    }
    std::array<Ext, 12> rangeSum{};
    std::array<int, 12> dayCount{};
    for (const auto& [date, extremes] : days) {
        rangeSum[static_cast<std::size_t>(date.first - 1)] += extremes.second - extremes.first;
        ++dayCount[static_cast<std::size_t>(date.first - 1)];
    }

    MonthlyClimateMeans means;
    for (std::size_t m = 0; m < 12; ++m) {
        if (months[m].count == 0)
            throw EpwError(Message("Epw", "В данных погоды нет ни одного часа месяца %1").arg(std::to_string(m + 1)));
        const Ext n = static_cast<Ext>(months[m].count);
        means.AirTemperature[m] = months[m].temperature / n;
        means.WindVelocity[m] = months[m].wind / n;
        means.Irradiance[m] = months[m].irradiance / n;
        means.Amplitude[m] = rangeSum[m] / static_cast<Ext>(dayCount[m]) / 2.0L;
    }
    return means;
}

void fillMonthlyClimate(CalculationParameters& p, const MonthlyClimateMeans& means, char decimalSeparator)
{
    const auto fill = [&](Monthly<std::string>& series, const std::array<Ext, 12>& values) {
        for (int m = 1; m <= 12; ++m)
            series[m] = formatGeneral(roundTo(values[static_cast<std::size_t>(m - 1)], -2), decimalSeparator);
    };
    fill(p.AirTemperature, means.AirTemperature);
    fill(p.AirTemperatureAmplitude, means.Amplitude);
    fill(p.WindVelocity, means.WindVelocity);
    fill(p.Irradiance, means.Irradiance);
}

}  // namespace kellerix
