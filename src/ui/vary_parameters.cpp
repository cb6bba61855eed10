/*
 * Lets the user pick entries of a parameter file, type several values for each, and see how many
 * variants they give. The tree on the left is filled once from the base bytes; adding an entry
 * from it puts a row in the table on the right. Those rows are the whole state of the choice: the
 * key sits in the first cell's data, the values in a line edit. After a row is added or removed or
 * a text is changed, updateCount runs check, which builds a ParameterSweep afresh from the rows,
 * and shows the count or the problem.
 */
#include "vary_parameters.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "form_setup.h"
#include "model/parameter_file.h"
#include "model/parameter_sweep.h"
#include "model/text_encoding.h"
#include "plots/qt_text.h"

using namespace kellerix;

namespace {

// Holds the key apart from the text shown, in both the tree and the table. Section headings in the
// tree never get it, which is how addSelectedParameter tells them from entries.
constexpr int KeyRole = Qt::UserRole;

// The entries of the parameter file the variants are made from, section
// by section, as the file spells them, with their values; entries the
// format does not know are left out.
struct FileEntry {
    QString Section, Key, Value;
};
std::vector<FileEntry> fileEntries(const std::string& bytes)
{
    std::vector<FileEntry> entries;
    // Splitting and trimming work on UTF-8, where the ASCII characters looked for below cannot
    // fall inside a longer character.
    const std::string text = decodeText(bytes).utf8;
    std::string section;
    std::size_t start = 0;
    // With `<=` a text that ends in a newline gives one last empty line, which is skipped. For
    // "a\n" (size 2) start goes 0, 2, 3, and 3 ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        line.erase(0, line.find_first_not_of(" \t"));
        if (line.empty() || line[0] == ';') continue;
        // A lone "[" fails this test, since its last character is not "]"; so a matching line has
        // at least two characters and size() - 2 cannot wrap around.
        if (line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        const std::size_t equals = line.find('=');
        // Lines before the first section heading are dropped, as the lookup below needs a section.
        if (equals == std::string::npos || section.empty()) continue;
        std::string key = line.substr(0, equals);
        while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.pop_back();
        const auto entry = findParameterEntry(key, section);
        if (!entry) continue;
        // Only the first "=" divides the line, so "a = b=c" gives the value "b=c". The end of the
        // line was trimmed above, which leaves only the leading blanks to remove.
        std::string value = line.substr(equals + 1);
        value.erase(0, value.find_first_not_of(" \t"));
        // Section and key come from the entry found, not from the line, so the tree shows the
        // spelling of the format's own table.
        entries.push_back({qtext(entry->Section), qtext(entry->Key), qtext(value)});
    }
    return entries;
}

}  // namespace

VaryParameters::VaryParameters(std::string baseBytes, char decimalSeparator, QWidget* parent)
    : QSplitter(Qt::Horizontal, parent), BaseBytes(std::move(baseBytes)), Separator(decimalSeparator)
{
    setObjectName(QStringLiteral("VaryParameters"));
    // The member is passed, not the constructor's argument, which has been moved from by now.
    addWidget(buildParameterList(BaseBytes));
    addWidget(buildVariedPart());
    setStretchFactor(0, 1);
    setStretchFactor(1, 1);
    setSizes({480, 480});
    // Has to come after both parts are built: it reads VariedTable and writes to CountLabel.
    updateCount();
}

QWidget* VaryParameters::buildParameterList(const std::string& baseBytes)
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    ParameterTree = new QTreeWidget;
    ParameterTree->setObjectName(QStringLiteral("ParameterTree"));
    ParameterTree->setColumnCount(2);
    ParameterTree->setHeaderLabels({tr("Параметр"), tr("Текущее значение")});
    ParameterTree->setToolTip(tr("Параметры файла параметров по разделам; двойной щелчок добавляет параметр к "
                                 "изменяемым"));
    layout->addWidget(ui::labelFor(tr("&Параметры расчета:"), ParameterTree));
    QTreeWidgetItem* section = nullptr;
    for (const FileEntry& e : fileEntries(baseBytes)) {
        // Entries are compared with the latest heading only. A section that comes up again after
        // another one gets a second heading, so the tree keeps the order of the file.
        if (!section || section->text(0) != e.Section) {
            section = new QTreeWidgetItem(ParameterTree, {e.Section});
            // Enabled but not selectable: a heading can be opened and closed without being
            // highlighted as a choice.
            section->setFlags(Qt::ItemIsEnabled);
        }
        auto* item = new QTreeWidgetItem(section, {e.Key, e.Value});
        item->setData(0, KeyRole, e.Key);
    }
    // The longest keys whole, the values beside them.
    ParameterTree->setColumnWidth(0, fontMetrics().horizontalAdvance(QStringLiteral("Surface 0 layer10 thermal "
                                                                                    "conductivity")) +
                                         3 * ParameterTree->indentation());
    // Activation covers the keyboard as well as the mouse, and ends in the same method as the
    // button below.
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

// Returns true when the key has a row afterwards, new or old, and false for a key the format does
// not know. For a key that is already there `values` is ignored: its editor only gets the focus,
// so what was typed stays.
bool VaryParameters::addParameter(const QString& key, const QString& values)
{
    for (int r = 0; r < VariedTable->rowCount(); ++r)
        if (VariedTable->item(r, 0)->data(KeyRole).toString().compare(key, Qt::CaseInsensitive) == 0) {
            // The row's own spelling is passed on, not `key`: the match above ignores case, while
            // valuesEdit compares exactly.
            valuesEdit(VariedTable->item(r, 0)->data(KeyRole).toString())->setFocus();
            return true;
        }
    const auto entry = findParameterEntry(key.toStdString());
    if (!entry) return false;
    const QString spelled = qtext(entry->Key);
    const int row = VariedTable->rowCount();
    VariedTable->insertRow(row);
    auto* name = new QTableWidgetItem(spelled);
    name->setData(KeyRole, spelled);
    // Without the editable flag the key cannot be typed over in the table.
    name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    VariedTable->setItem(row, 0, name);
    auto* edit = new QLineEdit(values);
    edit->setObjectName(QStringLiteral("VariedValuesEdit"));
    edit->setAccessibleName(tr("Значения параметра «%1»").arg(spelled));
    edit->setToolTip(tr("Значения параметра «%1»").arg(spelled));
    edit->setProperty("key", spelled);
    // Connected after the editor got its first text, so filling it does not run a check while the
    // row is still incomplete.
    connect(edit, &QLineEdit::textChanged, this, [this] { updateCount(); });
    // check takes the editor back out of this cell and uses it without a null test, so every row
    // needs one before updateCount runs. The table owns the editor from here on and deletes it
    // together with the row.
    VariedTable->setCellWidget(row, 1, edit);
    VariedTable->selectRow(row);
    edit->setFocus();
    updateCount();
    return true;
}

// Compares case exactly, so `key` has to be spelled as the row stores it; null when no row has it.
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
    // Nothing is current, or the current item is a section heading, which carries no key.
    if (!item || item->data(0, KeyRole).toString().isEmpty()) return;
    addParameter(item->data(0, KeyRole).toString());
}

void VaryParameters::removeSelectedParameter()
{
    const int row = VariedTable->currentRow();
    if (row < 0) return;
    VariedTable->removeRow(row);
    // Removing a row changes no text, so no editor signals it and the count has to be renewed
    // here.
    updateCount();
}

// Gives either a Sweep or a Problem. Field is set as well when one row alone is at fault; it stays
// unset for an empty table and for a failure that shows only when the rows are combined. Standard
// exceptions from parsing and from ParameterSweep end here as the problem's text.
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
            // Built only for what its constructor throws, and dropped at once. Trying each setting
            // alone ties an error to the row's editor, which the combined sweep below could not
            // do.
            ParameterSweep(BaseBytes, {setting}, {}, Separator);
            settings.push_back(std::move(setting));
        } catch (const std::exception& e) {
            result.Problem = qtext(e.what());
            result.Field = edit;
            return result;
        }
    }
    try {
        // Every row has passed by itself, so an error here comes from the settings together and no
        // single field is named.
        result.Sweep = std::make_shared<const ParameterSweep>(BaseBytes, settings, std::string_view{}, Separator);
    } catch (const std::exception& e) {
        result.Problem = qtext(e.what());
    }
    return result;
}

void VaryParameters::updateCount()
{
    const Check c = check();
    if (c.Sweep) {
        CountLabel->setText(tr("Вариантов: %1").arg(QString::number(c.Sweep->combinationCount())));
        CountLabel->setStyleSheet(QString());
    } else {
        CountLabel->setText(c.Problem);
        // Red is kept for mistakes in the rows. With an empty table the text is merely a prompt,
        // so it keeps the normal colour.
        CountLabel->setStyleSheet(VariedTable->rowCount() ? QStringLiteral("color: #b00020") : QString());
    }
}
