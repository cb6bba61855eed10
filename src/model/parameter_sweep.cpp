#include "model/parameter_sweep.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <limits>
#include <map>
#include <system_error>

#include "model/file_io.h"
#include "model/number_text.h"

namespace kellerix {
namespace {

// The longest file name a variant gets: well below the 255 bytes file
// systems allow, with room for the ".gvp" and the results folder's files.
constexpr std::size_t MaxNameLength = 200;

std::string trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

std::vector<std::string> split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(trimmed(text.substr(start, end == std::string_view::npos ? end : end - start)));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// A value's part of a file name: letters (any script), digits and ". + -";
// everything else, '_' (which joins the parts) included, becomes '-'. A
// real's leading point gets its zero (".25" as "0.25").
std::string namePart(const std::string& shown, bool real)
{
    std::string name;
    for (const char c : shown) {
        const auto u = static_cast<unsigned char>(c);
        const bool kept = u >= 0x80 || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          c == '.' || c == '+' || c == '-';
        name.push_back(kept ? c : '-');
    }
    // "." and ".." name folders, not files; a name with a leading dot
    // would be hidden.
    if (name.find_first_not_of('.') == std::string::npos) std::replace(name.begin(), name.end(), '.', '-');
    if (name.starts_with('.')) name = (real ? "0" : "-") + name.substr(real ? 0 : 1);
    return name;
}

std::string inQuotes(const std::string& text) { return "«" + text + "»"; }

// Why a value does not read as an integer entry of its kind.
Message notOfKind(EntryKind kind)
{
    switch (kind) {
    case EntryKind::Switch: return Message("Sweep", "не переключатель (целое число, 0 — выключено)");
    case EntryKind::LayerCount: return Message("Sweep", "не номер последнего слоя от 0 (от -1 до 10)");
    default: return Message("Sweep", "не целое число");
    }
}

// The value as the entry holds it, or SweepError.
SweepValue readValue(const ParameterEntry& entry, const std::string& typed, char decimalSeparator)
{
    SweepValue v{typed, typed, ""};
    const auto refuse = [&](const Message& why) {
        throw SweepError(Message("Sweep", "Параметр «%1»: значение «%2» — %3.").arg(entry.Key).arg(typed).arg(why));
    };
    int integer = 0;
    Ext real = 0;
    switch (entry.Kind) {
    case EntryKind::Text:
        if (typed.find_first_of("\r\n") != std::string::npos) refuse(Message("Sweep", "перевод строки в значении"));
        break;
    case EntryKind::Integer:
    case EntryKind::Switch:
        if (!tryParseInt(typed, integer)) refuse(notOfKind(entry.Kind));
        break;
    case EntryKind::LayerCount:
        if (!tryParseInt(typed, integer) || integer < -1 || integer >= LayerSlots)
            refuse(notOfKind(entry.Kind));
        break;
    case EntryKind::Real:
        if (tryParseReal(typed, decimalSeparator, real)) {
            std::replace(v.Shown.begin(), v.Shown.end(), decimalSeparator, '.');
        } else if (tryParseReal(typed, '.', real)) {
            std::replace(v.FileText.begin(), v.FileText.end(), '.', decimalSeparator);
        } else {
            refuse(Message("Sweep", "не число (десятичный разделитель «%1» или «.»)")
                       .arg(std::string(1, decimalSeparator)));
        }
        break;
    }
    v.Name = namePart(v.Shown, entry.Kind == EntryKind::Real);
    return v;
}

// The largest of a varied count's values, or the base's count.
int largestCount(const std::vector<SweepValue>* varied, int base)
{
    if (!varied) return base;
    int largest = std::numeric_limits<int>::min();
    for (const SweepValue& v : *varied) largest = std::max(largest, parseInt(v.FileText));
    return largest;
}

}  // namespace

SweepSetting parseSweepSetting(std::string_view text)
{
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        throw SweepError(Message("Sweep", "Вариант «%1» не в виде «ПАРАМЕТР=ЗНАЧЕНИЕ1,ЗНАЧЕНИЕ2,…».").arg(text));
    SweepSetting s;
    s.Key = trimmed(text.substr(0, equals));
    if (s.Key.empty()) throw SweepError(Message("Sweep", "Вариант «%1»: не назван параметр.").arg(text));
    const std::string list = trimmed(text.substr(equals + 1));
    if (list.empty()) throw SweepError(Message("Sweep", "Параметр «%1»: пустой список значений.").arg(s.Key));
    s.Values = split(list, list.find(';') != std::string::npos ? ';' : ',');
    for (const std::string& value : s.Values)
        if (value.empty())
            throw SweepError(Message("Sweep", "Параметр «%1»: пустое значение в списке «%2».").arg(s.Key).arg(list));
    return s;
}

ParameterSweep::ParameterSweep(std::string baseBytes, const std::vector<SweepSetting>& settings,
                               std::string_view section, char decimalSeparator)
    : base_(std::move(baseBytes))
{
    if (settings.empty()) throw SweepError(Message("Sweep", "Не задано ни одного изменяемого параметра (--set)."));
    if (!section.empty()) {
        const auto& sections = parameterSections();
        const bool known = std::any_of(sections.begin(), sections.end(), [&](const std::string& s) {
            return s.size() == section.size() && std::equal(s.begin(), s.end(), section.begin(), [](char a, char b) {
                       return std::tolower(static_cast<unsigned char>(a)) ==
                              std::tolower(static_cast<unsigned char>(b));
                   });
        });
        if (!known) {
            std::string list;
            for (const std::string& s : sections) list += (list.empty() ? "" : ", ") + inQuotes(s);
            throw SweepError(
                Message("Sweep", "Раздела «%1» в файле параметров нет; разделы: %2.").arg(section).arg(list));
        }
    }
    for (const SweepSetting& setting : settings) {
        const std::optional<ParameterEntry> entry = findParameterEntry(setting.Key, section);
        if (!entry) {
            if (section.empty())
                throw SweepError(Message("Sweep", "Параметра «%1» нет в файле параметров.").arg(setting.Key));
            if (const auto elsewhere = findParameterEntry(setting.Key))
                throw SweepError(
                    Message("Sweep", "Параметра «%1» нет в файле параметров в разделе «%2» (он в разделе «%3»).")
                        .arg(setting.Key)
                        .arg(section)
                        .arg(elsewhere->Section));
            throw SweepError(
                Message("Sweep", "Параметра «%1» нет в файле параметров в разделе «%2».").arg(setting.Key).arg(section));
        }
        for (const ParameterEntry& earlier : entries_)
            if (earlier.Key == entry->Key)
                throw SweepError(Message("Sweep", "Параметр «%1» задан дважды.").arg(entry->Key));
        if (setting.Values.empty())
            throw SweepError(Message("Sweep", "Параметр «%1»: пустой список значений.").arg(entry->Key));

        std::vector<SweepValue> values;
        std::map<std::string, std::string> names;  // name -> the value that has it
        for (const std::string& typed : setting.Values) {
            SweepValue v = readValue(*entry, typed, decimalSeparator);
            const auto [taken, added] = names.try_emplace(v.Name, typed);
            if (!added)
                throw SweepError(Message("Sweep", "Параметр «%1»: значения «%2» и «%3» дают одно имя файла «%4».")
                                     .arg(entry->Key)
                                     .arg(taken->second)
                                     .arg(typed)
                                     .arg(v.Name));
            values.push_back(std::move(v));
        }
        count_ = values.size() > std::numeric_limits<std::uint64_t>::max() / count_
                     ? std::numeric_limits<std::uint64_t>::max()
                     : count_ * values.size();
        entries_.push_back(*entry);
        values_.push_back(std::move(values));
    }

    // A level or layer entry the file's counts do not list changes nothing
    // a run reads: almost always a mistyped number.
    CalculationParameters base;
    readParameterBytes(base, base_, decimalSeparator);
    const auto varied = [&](const std::string& key) -> const std::vector<SweepValue>* {
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].Key == key) return &values_[i];
        return nullptr;
    };
    const std::string levelCountKey = findParameterEntry("Temperature levels count")->Key;
    const int levels = largestCount(varied(levelCountKey), parseInt(base.TemperatureLevelsCount));
    for (const ParameterEntry& e : entries_) {
        if (e.Level > levels)
            throw SweepError(Message("Sweep", "Параметр «%1»: уровня %2 нет, в файле уровней %3.")
                                 .arg(e.Key)
                                 .arg(std::to_string(e.Level))
                                 .arg(std::to_string(std::max(levels, 0))));
        if (e.Layer > 0) {
            const std::string countKey = "Surface " + std::to_string(e.Border) + " layer count";
            const int layers = largestCount(varied(countKey), layerCount(base, e.Border) - 1) + 1;
            if (e.Layer > layers)
                throw SweepError(Message("Sweep", "Параметр «%1»: слоя %2 нет, у «%3» в файле слоев %4.")
                                     .arg(e.Key)
                                     .arg(std::to_string(e.Layer))
                                     .arg(borderName(e.Border))
                                     .arg(std::to_string(layers)));
        }
    }

    std::size_t nameLength = 0;
    for (const auto& list : values_) {
        std::size_t longest = 0;
        for (const SweepValue& v : list) longest = std::max(longest, v.Name.size());
        nameLength += longest + 1;
    }
    if (nameLength > MaxNameLength)
        throw SweepError(Message("Sweep", "Имена файлов вариантов вышли бы длиннее %1 байт: изменяйте меньше "
                                          "параметров за раз или задайте значения короче.")
                             .arg(std::to_string(MaxNameLength)));
}

std::vector<const SweepValue*> ParameterSweep::combination(std::uint64_t index) const
{
    std::vector<const SweepValue*> chosen(values_.size());
    for (std::size_t i = values_.size(); i-- > 0;) {
        const std::uint64_t n = values_[i].size();
        chosen[i] = &values_[i][static_cast<std::size_t>(index % n)];
        index /= n;
    }
    return chosen;
}

std::string ParameterSweep::fileName(std::uint64_t index) const
{
    std::string name;
    for (const SweepValue* v : combination(index)) name += (name.empty() ? "" : "_") + v->Name;
    return name + ".gvp";
}

std::string ParameterSweep::fileBytes(std::uint64_t index) const
{
    const std::vector<const SweepValue*> chosen = combination(index);
    std::vector<std::pair<ParameterEntry, std::string>> set;
    for (std::size_t i = 0; i < entries_.size(); ++i) set.emplace_back(entries_[i], chosen[i]->FileText);
    return withEntryValues(base_, set);
}

std::vector<std::string> ParameterSweep::writeFiles(const std::string& folder) const
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) throw IoError(Message("Sweep", "Не удалось создать папку «%1»: %2").arg(folder).arg(error.message()));
    std::vector<std::string> paths;
    for (std::uint64_t i = 0; i < count_; ++i) {
        paths.push_back(fileInFolder(folder, fileName(i)));
        writeFileAtomically(paths.back(), fileBytes(i));
    }
    return paths;
}

}  // namespace kellerix
