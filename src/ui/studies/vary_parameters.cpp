/*
 * Lists the entries of the base parameter file in a tree, lets some of them be varied, and builds
 * a ParameterSweep from the values typed. An entry activated in the tree becomes a row of the
 * varied table, and the rows are the only record of what is varied. The file's key, kept under
 * KeyRole, ties tree items, rows and value fields together, as the captions are translated text.
 * Changes of rows or values go through updateCount to check(), which gives either a sweep or the
 * first problem; the dialog calls the same check() before a start.
 */
#include "studies/vary_parameters.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "window/form_setup.h"
#include "model/calculation_parameters.h"
#include "model/number_text.h"
#include "model/parameter_file.h"
#include "model/parameter_sweep.h"
#include "model/text_encoding.h"
#include "plots/qt_text.h"

using namespace kellerix;

namespace {

// Holds the file's key on an item of column 0. Section items carry none, which is how
// addSelectedParameter tells them from entries.
constexpr int KeyRole = Qt::UserRole;

// The entries of the parameter file the variants are made from, section
// by section, as the file spells them, with their values; entries the
// format does not know are left out.
struct FileEntry {
    ParameterEntry Entry;
    QString Value;
};
// Splits the file into lines, keeps track of the current section and looks each key up in it. The
// result keeps the file's order, on which the grouping in buildParameterList depends.
std::vector<FileEntry> fileEntries(const std::string& bytes)
{
    std::vector<FileEntry> entries;
    // Decoded first, so that the search for line ends, brackets and equals signs, and the Qt texts
    // made later, work on UTF-8 whatever encoding the file has.
    const std::string text = decodeText(bytes).utf8;
    std::string section;
    std::size_t start = 0;
    // With <= a last line without a newline is read and the loop still ends: for "a=1" the end is
    // 3 and the next start is 4, past the size of 3. After a final newline one empty line is read
    // and skipped.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        // An empty line gives npos, and erase then removes nothing, as there is nothing left.
        line.erase(0, line.find_first_not_of(" \t"));
        if (line.empty() || line[0] == ';') continue;
        // The first and last characters differ, so the line has at least two of them and size() -
        // 2 cannot go below zero.
        if (line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        const std::size_t equals = line.find('=');
        // Lines before the first section header are skipped, since a key is looked up together
        // with its section.
        if (equals == std::string::npos || section.empty()) continue;
        std::string key = line.substr(0, equals);
        while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.pop_back();
        const auto entry = findParameterEntry(key, section);
        if (!entry) continue;
        // Only the first equals sign divides the line; further ones belong to the value.
        std::string value = line.substr(equals + 1);
        value.erase(0, value.find_first_not_of(" \t"));
        entries.push_back({*entry, qtext(value)});
    }
    return entries;
}

// Indexed by month - 1; callers check for 1 to 12 first.
const char* const MonthNumerals[12] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};

// For the free functions here, which have no tr(). QT_TRANSLATE_NOOP in the tables only marks the
// texts; they are translated when looked up, so the static tables do not depend on when a
// translator is installed.
QString trVary(const char* text) { return QCoreApplication::translate("VaryParameters", text); }

// The sections of the file, named as the window's pages name their parts.
QString sectionCaption(const std::string& section)
{
    // The keys must match the file's spelling to the letter, "parametres" included; on a mismatch
    // the section shows its raw name.
    static const std::pair<const char*, const char*> captions[] = {
        {"Calculation dimensions", QT_TRANSLATE_NOOP("VaryParameters", "Размеры")},
        {"Calculation parametres", QT_TRANSLATE_NOOP("VaryParameters", "Расчет")},
        {"Temperature levels", QT_TRANSLATE_NOOP("VaryParameters", "Подземные уровни")},
        {"Soil parametres", QT_TRANSLATE_NOOP("VaryParameters", "Параметры грунта")},
        {"Climate data", QT_TRANSLATE_NOOP("VaryParameters", "Климатические данные")},
        {"Surface data", QT_TRANSLATE_NOOP("VaryParameters", "Ограждение")},
    };
    for (const auto& [key, caption] : captions)
        if (section == key) return trVary(caption);
    return qtext(section);
}

// The entries named by one key, with the words the window uses for them.
const std::pair<const char*, const char*> KeyCaptions[] = {
    {"Depth", QT_TRANSLATE_NOOP("VaryParameters", "Расчетный массив: глубина, м")},
    {"Length", QT_TRANSLATE_NOOP("VaryParameters", "Расчетный массив: длина, м")},
    {"Width", QT_TRANSLATE_NOOP("VaryParameters", "Расчетный массив: ширина, м")},
    {"HouseDepth", QT_TRANSLATE_NOOP("VaryParameters", "Часть здания: глубина, м")},
    {"Houselength", QT_TRANSLATE_NOOP("VaryParameters", "Часть здания: длина, м")},
    {"HouseWidth", QT_TRANSLATE_NOOP("VaryParameters", "Часть здания: ширина, м")},
    {"Calculation period", QT_TRANSLATE_NOOP("VaryParameters", "Расчетный период, месяцев")},
    {"Results period", QT_TRANSLATE_NOOP("VaryParameters", "Период результатов, месяцев")},
    {"Time step", QT_TRANSLATE_NOOP("VaryParameters", "Шаг по времени, с")},
    {"Dimension step", QT_TRANSLATE_NOOP("VaryParameters", "Шаг по координате, м")},
    {"Frost penetration smoothing", QT_TRANSLATE_NOOP("VaryParameters", "Полуширина сглаживания Δ, К")},
    {"Initial soil temperature", QT_TRANSLATE_NOOP("VaryParameters", "Начальная температура грунта, °C")},
    {"Report", QT_TRANSLATE_NOOP("VaryParameters", "Экспорт результатов в Excel (1 — да)")},
    {"ClimateImport", QT_TRANSLATE_NOOP("VaryParameters", "Импорт климатических данных (1 — да)")},
    {"SurfTempWrite", QT_TRANSLATE_NOOP("VaryParameters", "Запись температур поверхностей (1 — да)")},
    {"Conservative model", QT_TRANSLATE_NOOP("VaryParameters", "Точная модель грунта (1 — да)")},
    {"Finest step", QT_TRANSLATE_NOOP("VaryParameters", "Наименьший шаг сетки, м")},
    {"Grid growth", QT_TRANSLATE_NOOP("VaryParameters", "Рост шага сетки")},
    {"Coarsest step", QT_TRANSLATE_NOOP("VaryParameters", "Наибольший шаг сетки, м")},
    {"Temperature levels count", QT_TRANSLATE_NOOP("VaryParameters", "Количество подземных уровней")},
    {"Soil density", QT_TRANSLATE_NOOP("VaryParameters", "Плотность сухого грунта, кг/м³")},
    {"Soil moisture", QT_TRANSLATE_NOOP("VaryParameters", "Суммарная влажность грунта")},
    {"Freezing temperature", QT_TRANSLATE_NOOP("VaryParameters", "Температура промерзания, °C")},
    {"Thawed soil heat", QT_TRANSLATE_NOOP("VaryParameters", "Теплоемкость талого грунта, Дж/(кг·К)")},
    {"Thawed soil thermal conductivity",
     QT_TRANSLATE_NOOP("VaryParameters", "Теплопроводность талого грунта, Вт/(м·К)")},
    {"Frozen soil heat", QT_TRANSLATE_NOOP("VaryParameters", "Теплоемкость мерзлого грунта, Дж/(кг·К)")},
    {"Frozen soil thermal conductivity",
     QT_TRANSLATE_NOOP("VaryParameters", "Теплопроводность мерзлого грунта, Вт/(м·К)")},
    {"Convective heat transfer coefficient", QT_TRANSLATE_NOOP("VaryParameters", "Теплоотдача от воздуха, Вт/(м²·К)")},
    {"Warm wall depth", QT_TRANSLATE_NOOP("VaryParameters", "Заглубление утепленной стены, м")},
};

// The names without their month, which follows in the key after a space. Two of them begin alike,
// so a match on the beginning alone is not enough; entryCaption also compares the length.
const std::pair<const char*, const char*> ClimateCaptions[] = {
    {"Air temperature amplitude", QT_TRANSLATE_NOOP("VaryParameters", "Амплитуда температуры воздуха, °C")},
    {"Air temperature", QT_TRANSLATE_NOOP("VaryParameters", "Температура воздуха, °C")},
    {"Wind velocity", QT_TRANSLATE_NOOP("VaryParameters", "Скорость ветра, м/с")},
    {"Irradiance", QT_TRANSLATE_NOOP("VaryParameters", "Солнечная радиация, Вт/м²")},
    {"Soil solar emissivity", QT_TRANSLATE_NOOP("VaryParameters", "Поглощение солнечной радиации")},
};

// In the same order as `words` in entryCaption: " width" goes with the thickness, " heat" with the
// heat capacity, and so on. A change of order must be made in both.
const char* const LayerValueCaptions[4] = {
    QT_TRANSLATE_NOOP("VaryParameters", "толщина, м"),
    QT_TRANSLATE_NOOP("VaryParameters", "теплоемкость, Дж/(кг·К)"),
    QT_TRANSLATE_NOOP("VaryParameters", "плотность, кг/м³"),
    QT_TRANSLATE_NOOP("VaryParameters", "теплопроводность, Вт/(м·К)"),
};

// The number after the last space of `key` (a month, a layer's value
// index), 0 for none.
int trailingNumber(const std::string& key)
{
    // "Irradiance 7" gives 7; a key without a space, or with a word after the last one, gives 0,
    // which no month uses.
    const std::size_t space = key.rfind(' ');
    int n = 0;
    return space != std::string::npos && tryParseInt(key.substr(space + 1), n) ? n : 0;
}

}  // namespace

// Tries the entry's level first, then its border, then the fixed keys, then the monthly climate
// series. An entry that matches none of them is shown by its key, so an entry new to the format
// still appears in the tree.
QString VaryParameters::entryCaption(const ParameterEntry& e)
{
    const std::string& key = e.Key;
    // Levels count from 1, so 0 means none, while borders count from 0 and are tested with >= 0
    // below.
    if (e.Level > 0) {
        const QString level = tr("Уровень %1").arg(e.Level);
        if (key.ends_with(" Name")) return tr("%1: наименование").arg(level);
        if (key.ends_with(" Depth")) return tr("%1: высота, м").arg(level);
        const int month = trailingNumber(key);
        if (month >= 1 && month <= 12)
            return tr("%1: температура, °C, месяц %2").arg(level, QLatin1String(MonthNumerals[month - 1]));
    }
    if (e.Border >= 0) {
        const QString border = QCoreApplication::translate("EnclosurePage", borderName(e.Border));
        if (e.Kind == EntryKind::LayerCount) return tr("%1: номер последнего слоя (от 0)").arg(border);
        const QString layer = tr("%1, слой %2").arg(border).arg(e.Layer);
        // The match is case-sensitive: a layer's key ends with a small " name", a level's with "
        // Name".
        if (key.ends_with(" name")) return tr("%1: наименование").arg(layer);
        // None of the four endings is the end of another, so at most one fits: "Surface 1 layer10
        // thermal conductivity" matches the last alone.
        for (std::size_t v = 0; v < 4; ++v) {
            static const char* const words[4] = {" width", " heat", " density", " thermal conductivity"};
            if (key.ends_with(words[v])) return tr("%1: %2").arg(layer, tr(LayerValueCaptions[v]));
        }
    }
    for (const auto& [k, caption] : KeyCaptions)
        if (key == k) return tr(caption);
    for (const auto& [series, caption] : ClimateCaptions) {
        const int month = trailingNumber(key);
        // The length must be that of series, space and month. "Air temperature 12" has 15 + 1 + 2
        // = 18 characters and fits "Air temperature"; "Air temperature amplitude 12" has 28 and
        // does not.
        if (key.starts_with(series) && key.size() == std::string(series).size() + 1 + std::to_string(month).size() &&
            month >= 1 && month <= 12)
            return tr("%1, месяц %2").arg(tr(caption), QLatin1String(MonthNumerals[month - 1]));
    }
    return qtext(key);
}

// Changes only what is displayed. Text that cannot be read as the number expected comes back as
// the file has it.
QString VaryParameters::shownValue(const ParameterEntry& e, const QString& value, char decimalSeparator)
{
    const std::string text = value.toStdString();
    if (e.Kind == EntryKind::LayerCount) {
        int last = 0;
        // The file holds the index of the last layer, counted from 0, so the number of layers is
        // one more: 2 is shown with 3 layers.
        if (tryParseInt(text, last)) return tr("%1 (слоев: %2)").arg(value).arg(last + 1);
        return value;
    }
    // A layer's value is kept as a float and written with its binary noise
    // (0,400000005960464): shown as the shortest text of the same float.
    Ext v = 0;
    // Only real values of a border's layers are shortened; other entries keep the file's text.
    if (e.Border < 0 || e.Kind != EntryKind::Real || !tryParseReal(text, decimalSeparator, v)) return value;
    const float stored = static_cast<float>(v);
    // Takes the fewest decimals that still give the same float. For 0,400000005960464 no decimals
    // give 0, a different float, while one gives 0,4, which is the same float and is shown. When
    // nine decimals are not enough, the file's text stays.
    for (int digits = 0; digits <= 9; ++digits) {
        const Ext rounded = roundTo(v, -digits);
        if (static_cast<float>(rounded) == stored) return qtext(formatGeneral(rounded, decimalSeparator));
    }
    return value;
}

// The order of the two build calls sets which part is on the left. updateCount comes last because
// it reads VariedTable and writes CountLabel, both created by buildVariedPart.
VaryParameters::VaryParameters(std::string baseBytes, char decimalSeparator, QWidget* parent)
    : QSplitter(Qt::Horizontal, parent), BaseBytes(std::move(baseBytes)), Separator(decimalSeparator)
{
    setObjectName(QStringLiteral("VaryParameters"));
    addWidget(buildParameterList(BaseBytes));
    addWidget(buildVariedPart());
    setStretchFactor(0, 1);
    setStretchFactor(1, 1);
    setSizes({480, 480});
    updateCount();
}

QWidget* VaryParameters::buildParameterList(const std::string& baseBytes)
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    ParameterTree = new QTreeWidget;
    ParameterTree->setObjectName(QStringLiteral("ParameterTree"));
    ParameterTree->setColumnCount(3);
    ParameterTree->setHeaderLabels({tr("Параметр"), tr("Текущее значение"), tr("Ключ файла")});
    ParameterTree->setToolTip(tr("Параметры файла параметров по разделам; двойной щелчок добавляет параметр к "
                                 "изменяемым"));
    layout->addWidget(ui::labelFor(tr("&Параметры расчета:"), ParameterTree));
    // Each entry by what it is, its value as the window shows it, and the
    // key the file (and the runner's --set) spell it with.
    QTreeWidgetItem* section = nullptr;
    std::string sectionKey;
    for (const FileEntry& e : fileEntries(baseBytes)) {
        // A new section item is made when the section differs from that of the entry before, so a
        // section that appears in two places in the file gets two items.
        if (!section || sectionKey != e.Entry.Section) {
            sectionKey = e.Entry.Section;
            section = new QTreeWidgetItem(ParameterTree, {sectionCaption(sectionKey)});
            section->setToolTip(0, qtext(sectionKey));
            // Enabled but not selectable, so a section can be opened and closed but not chosen as
            // a parameter.
            section->setFlags(Qt::ItemIsEnabled);
        }
        const QString key = qtext(e.Entry.Key);
        auto* item =
            new QTreeWidgetItem(section, {entryCaption(e.Entry), shownValue(e.Entry, e.Value, Separator), key});
        item->setData(0, KeyRole, key);
        item->setToolTip(0, key);
    }
    // The longest names whole, the values beside them.
    ParameterTree->setColumnWidth(0, fontMetrics().horizontalAdvance(
                                         entryCaption(*findParameterEntry("Surface 1 layer10 thermal conductivity"))) +
                                         3 * ParameterTree->indentation());
    // The activated item is not passed on: addSelectedParameter reads the tree's current item, so
    // this and the button share one path.
    connect(ParameterTree, &QTreeWidget::itemActivated, this, [this] { addSelectedParameter(); });
    layout->addWidget(ParameterTree, 1);
    AddButton = new QPushButton(tr("&Изменять →"));
    AddButton->setObjectName(QStringLiteral("AddParameterButton"));
    AddButton->setToolTip(tr("Добавить выбранный параметр к изменяемым"));
    connect(AddButton, &QPushButton::clicked, this, [this] { addSelectedParameter(); });
    layout->addWidget(AddButton, 0, Qt::AlignRight);
    return box;
}

QWidget* VaryParameters::buildVariedPart()
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    // Column 0 holds an item with the caption and the key; column 1 holds a QLineEdit as a cell
    // widget and no item, so the values must be read through cellWidget.
    VariedTable = new QTableWidget(0, 2);
    VariedTable->setObjectName(QStringLiteral("VariedTable"));
    VariedTable->setHorizontalHeaderLabels({tr("Параметр"), tr("Значения")});
    VariedTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    VariedTable->horizontalHeader()->setStretchLastSection(true);
    VariedTable->verticalHeader()->hide();
    VariedTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    VariedTable->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(ui::labelFor(tr("Из&меняемые параметры:"), VariedTable));
    layout->addWidget(VariedTable, 1);
    auto* hint = new QLabel(tr("Значения через запятую: 0.05, 0.1, 0.15; с десятичной запятой — через точку с "
                               "запятой: 0,05; 0,1; 0,15. Файл варианта на каждое сочетание значений."));
    hint->setWordWrap(true);
    layout->addWidget(hint);
    RemoveButton = new QPushButton(tr("&Убрать"));
    RemoveButton->setObjectName(QStringLiteral("RemoveParameterButton"));
    RemoveButton->setToolTip(tr("Убрать выбранный параметр из изменяемых"));
    connect(RemoveButton, &QPushButton::clicked, this, [this] { removeSelectedParameter(); });
    CountLabel = new QLabel;
    CountLabel->setObjectName(QStringLiteral("VariantCountLabel"));
    CountLabel->setWordWrap(true);
    CountLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(CountLabel, 1);
    countRow->addWidget(RemoveButton, 0, Qt::AlignTop);
    layout->addLayout(countRow);

    return box;
}

// Adds a row for `key`, or goes to the existing one. True means the entry is varied afterwards;
// when it already was, `values` is ignored and what the user typed stays.
bool VaryParameters::addParameter(const QString& key, const QString& values)
{
    for (int r = 0; r < VariedTable->rowCount(); ++r)
        if (VariedTable->item(r, 0)->data(KeyRole).toString().compare(key, Qt::CaseInsensitive) == 0) {
            // The stored spelling is passed, not the caller's, because valuesEdit compares exactly
            // while this search ignores case. A miss there would return null.
            valuesEdit(VariedTable->item(r, 0)->data(KeyRole).toString())->setFocus();
            return true;
        }
    // Looked up before the table is touched, so an unknown key changes nothing.
    const auto entry = findParameterEntry(key.toStdString());
    if (!entry) return false;
    // The lookup's own spelling is kept as the key; it is the one check() later hands to the
    // sweep.
    const QString spelled = qtext(entry->Key);
    const int row = VariedTable->rowCount();
    VariedTable->insertRow(row);
    auto* name = new QTableWidgetItem(entryCaption(*entry));
    name->setData(KeyRole, spelled);
    name->setToolTip(spelled);
    // Left without the editable flag, so the caption cannot be typed over.
    name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    VariedTable->setItem(row, 0, name);
    auto* edit = new QLineEdit(values);
    edit->setObjectName(QStringLiteral("VariedValuesEdit"));
    edit->setAccessibleName(tr("Значения параметра «%1»").arg(entryCaption(*entry)));
    edit->setToolTip(tr("Значения параметра «%1» («%2»)").arg(entryCaption(*entry), spelled));
    edit->setProperty("key", spelled);
    // Connected after the field got its first text, so `values` causes no early count. check()
    // expects both an item and a field in each row, so the count is updated only once the row is
    // complete.
    connect(edit, &QLineEdit::textChanged, this, [this] { updateCount(); });
    // From here the table owns the field, and removing the row removes it too.
    VariedTable->setCellWidget(row, 1, edit);
    VariedTable->selectRow(row);
    edit->setFocus();
    updateCount();
    return true;
}

// Needs the exact stored spelling. Null means the entry is not varied, which callers must allow
// for: the dialog then leaves the focus alone.
QLineEdit* VaryParameters::valuesEdit(const QString& key) const
{
    for (int r = 0; r < VariedTable->rowCount(); ++r)
        if (VariedTable->item(r, 0)->data(KeyRole).toString() == key)
            return qobject_cast<QLineEdit*>(VariedTable->cellWidget(r, 1));
    return nullptr;
}

void VaryParameters::addSelectedParameter()
{
    QTreeWidgetItem* item = ParameterTree->currentItem();
    if (!item || item->data(0, KeyRole).toString().isEmpty()) return;
    addParameter(item->data(0, KeyRole).toString());
}

void VaryParameters::removeSelectedParameter()
{
    // The current row is -1 when there is none, as in an empty table.
    const int row = VariedTable->currentRow();
    if (row < 0) return;
    VariedTable->removeRow(row);
    updateCount();
}

// Returns either a sweep or a problem text, with the field at fault when one row can be blamed.
// Rows are read from the top and the first problem ends the check, so later ones show up only
// after it is corrected.
VaryParameters::Check VaryParameters::check() const
{
    Check result;
    if (VariedTable->rowCount() == 0) {
        result.Problem = tr("Выберите параметры для изменения: двойной щелчок по параметру в списке.");
        return result;
    }
    std::vector<SweepSetting> settings;
    for (int r = 0; r < VariedTable->rowCount(); ++r) {
        auto* edit = qobject_cast<QLineEdit*>(VariedTable->cellWidget(r, 1));
        const std::string key = VariedTable->item(r, 0)->data(KeyRole).toString().toStdString();
        try {
            // As the runner reads "--set KEY=V1,V2": the same lists.
            SweepSetting setting = parseSweepSetting(key + "=" + edit->text().toStdString());
            // Built and dropped at once, for its exceptions alone. With this row as the only
            // setting, a refusal belongs to this field; the sweep of all rows could not tell which
            // one it was.
            ParameterSweep(BaseBytes, {setting}, {}, Separator);
            settings.push_back(std::move(setting));
        } catch (const std::exception& e) {
            result.Problem = qtext(e.what());
            result.Field = edit;
            return result;
        }
    }
    // Each row has passed on its own, so what fails here comes from the rows taken together, and
    // no field is named.
    try {
        result.Sweep = std::make_shared<const ParameterSweep>(BaseBytes, settings, std::string_view{}, Separator);
    } catch (const std::exception& e) {
        result.Problem = qtext(e.what());
    }
    return result;
}

// Runs as the user types, so a half-typed list shows its problem in the label at once, without a
// message box.
void VaryParameters::updateCount()
{
    const Check c = check();
    if (c.Sweep) {
        CountLabel->setText(tr("Вариантов: %1").arg(QString::number(c.Sweep->combinationCount())));
        // Clears the red left by an earlier problem.
        CountLabel->setStyleSheet(QString());
    } else {
        CountLabel->setText(c.Problem);
        // Red only when rows exist: with an empty table the text is a hint on how to begin, not an
        // error.
        CountLabel->setStyleSheet(VariedTable->rowCount() ? QStringLiteral("color: #b00020") : QString());
    }
}
