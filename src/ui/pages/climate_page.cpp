#include "pages/climate_page.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "window/form_setup.h"
#include "model/file_io.h"
#include "plots/qt_text.h"
#include "window/program_settings.h"
#include "simulation/epw_file.h"

using namespace kellerix;
using namespace kellerix::ui;

namespace {

// The time step of the hourly climate files: one record a step.
const std::string HourlyTimeStep = "3600";

const char* const MonthNumerals[12] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};

}  // namespace

ClimatePage::ClimatePage(ParameterDocument& document, PageHost& host, QWidget* parent)
    : QWidget(parent), Document(document), Host(host)
{
    auto* layout = new QVBoxLayout(this);

    const int columnWidth = std::max(37, fontMetrics().horizontalAdvance(QStringLiteral("-00,0")) + 12);
    QFont bold = font();
    bold.setBold(true);
    auto* numerals = new QHBoxLayout;
    numerals->setSpacing(0);
    const struct {
        const char* name;
        const char* caption;
        Monthly<std::string> CalculationParameters::*series;
    } tables[] = {
        {"TempGrid", QT_TR_NOOP("Среднемесячная температура воздуха (°C):"), &CalculationParameters::AirTemperature},
        {"AmplGrid", QT_TR_NOOP("Среднемесячная амплитуда температуры воздуха (°C):"),
         &CalculationParameters::AirTemperatureAmplitude},
        {"WindVelGrid", QT_TR_NOOP("Скорость ветра (м/с):"), &CalculationParameters::WindVelocity},
        {"RadGrid", QT_TR_NOOP("Суммарный поток солнечной радиации (Вт/м²):"), &CalculationParameters::Irradiance},
        {"PoglGrid", QT_TR_NOOP("Коэфф. поглащения солнечной радиации:"), &CalculationParameters::SoilSolarEmissivity},
    };
    int frame = 0;
    for (const auto& t : tables) {
        QTableWidget* grid = newTable(t.name, 1, 12);
        grid->horizontalHeader()->hide();
        grid->verticalHeader()->hide();
        grid->horizontalHeader()->setMinimumSectionSize(10);
        grid->horizontalHeader()->setDefaultSectionSize(columnWidth);
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        grid->setItemDelegate(new NumberCellDelegate(grid));
        for (int c = 0; c < 12; ++c) grid->setItem(0, c, new QTableWidgetItem);
        grid->resizeRowsToContents();
        frame = grid->frameWidth();
        grid->setFixedSize(12 * columnWidth + 2 * frame, grid->rowHeight(0) + 2 * frame);
        auto* label = new QLabel(tr(t.caption));
        label->setBuddy(grid);
        grid->setAccessibleName(spokenName(label->text()));
        ClimateBindings.push_back({grid, t.series});
        connect(grid, &QTableWidget::cellChanged, this, [this, grid, series = t.series](int, int column) {
            if (Filling) return;
            const std::string value = grid->item(0, column)->text().toStdString();
            Document.edit([&](CalculationParameters& p) { (p.*series)[column + 1] = value; });
        });
        layout->addWidget(label);
        layout->addWidget(grid);
    }
    ClimateBindings.front().Grid->setToolTip(
        tr("Заполнять только если не выбран параметр импорта климатических данных"));

    numerals->addSpacing(frame);
    for (const char* numeral : MonthNumerals) {
        auto* label = new QLabel(QLatin1String(numeral));
        label->setFont(bold);
        label->setAlignment(Qt::AlignCenter);
        label->setFixedWidth(columnWidth);
        numerals->addWidget(label);
    }
    numerals->addStretch(1);
    layout->insertLayout(0, numerals);

    EpwImportButton = new QPushButton(tr("&Импорт EPW…"));
    EpwImportButton->setObjectName(QStringLiteral("EpwImportButton"));
    EpwImportButton->setToolTip(
        tr("Климат из файла погоды EnergyPlus: часовые данные типового или экстремального года, "
           "или среднемесячные значения"));
    connect(EpwImportButton, &QPushButton::clicked, this,
            [this] { Host.runCommand([this] { EpwImportButtonClick(); }); });
    UndoFillButton = new QPushButton(tr("Отменить заполнение"));
    UndoFillButton->setObjectName(QStringLiteral("UndoFillButton"));
    UndoFillButton->setToolTip(tr("Вернуть среднемесячные значения, которые были до заполнения из файла погоды "
                                  "(Ctrl+Z)"));
    UndoFillButton->setEnabled(false);
    connect(UndoFillButton, &QPushButton::clicked, this,
            [this] { Host.runCommand([this] { UndoFillButtonClick(); }); });
    auto* undo = new QShortcut(QKeySequence::Undo, this);
    undo->setContext(Qt::WidgetWithChildrenShortcut);
    connect(undo, &QShortcut::activated, this, [this] {
        if (UndoFillButton->isEnabled()) Host.runCommand([this] { UndoFillButtonClick(); });
    });
    auto* importRow = new QHBoxLayout;
    importRow->addWidget(EpwImportButton);
    importRow->addWidget(UndoFillButton);
    importRow->addStretch(1);
    layout->addLayout(importRow);
    layout->addStretch(1);

    connect(&Document, &ParameterDocument::replaced, this, &ClimatePage::showParameters);
    connect(&Document, &ParameterDocument::edited, this, &ClimatePage::showParameters);
}

void ClimatePage::showParameters()
{
    FlagScope filling(Filling);
    const CalculationParameters& p = Document.record();
    for (const ClimateBinding& b : ClimateBindings)
        for (int m = 1; m <= 12; ++m) {
            QTableWidgetItem* cell = b.Grid->item(0, m - 1);
            const QString shown = qtext((p.*(b.Series))[m]);
            if (cell->text() != shown) cell->setText(shown);
        }
    updateUndoFill();
}

ClimatePage::FilledSeries ClimatePage::filledSeries(const CalculationParameters& p)
{
    return {p.AirTemperature, p.AirTemperatureAmplitude, p.WindVelocity, p.Irradiance};
}

bool ClimatePage::canUndoFill() const { return BeforeFill && filledSeries(Document.record()) == AfterFill; }

void ClimatePage::updateUndoFill()
{
    if (!UndoFillButton) return;  // still being built
    // An edit, a load or another fill since makes the undo meaningless.
    if (BeforeFill && filledSeries(Document.record()) != AfterFill) BeforeFill.reset();
    UndoFillButton->setEnabled(BeforeFill.has_value() && EpwImportButton->isEnabled());
}

void ClimatePage::UndoFillButtonClick()
{
    if (!canUndoFill()) return;
    const FilledSeries before = *BeforeFill;
    BeforeFill.reset();
    Document.edit([&](CalculationParameters& p) {
        p.AirTemperature = before[0];
        p.AirTemperatureAmplitude = before[1];
        p.WindVelocity = before[2];
        p.Irradiance = before[3];
    });
}

void ClimatePage::setInputsEnabled(bool enabled)
{
    for (const ClimateBinding& b : ClimateBindings) b.Grid->setEnabled(enabled);
    EpwImportButton->setEnabled(enabled);
    updateUndoFill();
}

QTableWidget* ClimatePage::tableFor(Monthly<std::string> CalculationParameters::*series) const
{
    for (const ClimateBinding& b : ClimateBindings)
        if (b.Series == series) return b.Grid;
    return nullptr;
}

std::optional<FieldPlace> ClimatePage::locate(const InputField& field) const
{
    if (field.What != InputField::Kind::ClimateCell) return std::nullopt;
    QTableWidget* table = tableFor(field.Series);
    if (!table) return std::nullopt;
    return FieldPlace{table, 0, field.Column - 1,
                      QCoreApplication::translate("InputProblemPlace", "таблица «%1», месяц %2")
                          .arg(table->accessibleName(), QLatin1String(MonthNumerals[field.Column - 1]))};
}

void ClimatePage::EpwImportButtonClick()
{
    const QString path = askFile(this, {tr("Импорт файла погоды EPW"), QStringLiteral("EpwDialog"),
                                        tr("Файлы погоды EnergyPlus (*.epw)"), QString(), false,
                                        ProgramSettings::lastFolder(FolderKind::WeatherFiles)});
    if (path.isEmpty()) return;
    ProgramSettings::rememberFolderOf(FolderKind::WeatherFiles, path);
    const std::vector<EpwRecord> year = readEpwYear(path.toStdString());

    // Where the year goes: one of the two hourly climate files of the
    // working folder, or the monthly table. The standard buttons are picked
    // for their roles: the Windows and KDE button orders put the three
    // destinations in this order and Отмена after them (GNOME and macOS
    // keep their own rule of Отмена before the answers).
    QMessageBox choice(QMessageBox::Question, tr("Импорт EPW"),
                       tr("Куда загрузить данные файла «%1»?").arg(QFileInfo(path).fileName()),
                       QMessageBox::Yes | QMessageBox::No | QMessageBox::NoToAll | QMessageBox::Cancel, this);
    choice.button(QMessageBox::Yes)->setText(tr("Типовой год (Climate.csv)"));
    choice.button(QMessageBox::No)->setText(tr("Экстремальный год (extremeclimate.csv)"));
    choice.button(QMessageBox::NoToAll)->setText(tr("Среднемесячные значения"));
    choice.button(QMessageBox::Cancel)->setText(tr("Отмена"));
    choice.setDefaultButton(QMessageBox::Cancel);
    choice.setEscapeButton(QMessageBox::Cancel);
    const int answer = choice.exec();
    const char sep = decimalSeparator();

    if (answer == QMessageBox::NoToAll) {
        const FilledSeries before = filledSeries(Document.record());
        Document.edit([&](CalculationParameters& p) { fillMonthlyClimate(p, monthlyMeans(year), sep); });
        BeforeFill = before;
        AfterFill = filledSeries(Document.record());
        updateUndoFill();
        return;
    }
    if (answer != QMessageBox::Yes && answer != QMessageBox::No) return;

    const QString name = QLatin1String(answer == QMessageBox::Yes ? TypicalClimateFileName : ExtremeClimateFileName);
    const QString target = QDir::current().filePath(name);
    if (QFileInfo::exists(target)) {
        QMessageBox replace(QMessageBox::Question, tr("Импорт EPW"),
                            tr("Файл «%1» уже есть в рабочей папке. Заменить его?").arg(name),
                            QMessageBox::Yes | QMessageBox::No, this);
        replace.button(QMessageBox::Yes)->setText(tr("Да"));
        replace.button(QMessageBox::No)->setText(tr("Нет"));
        replace.setDefaultButton(QMessageBox::No);
        if (replace.exec() != QMessageBox::Yes) return;
    }
    writeFileAtomically(target.toStdString(), climateFileText(year, sep));
    reportWritten(QDir::toNativeSeparators(QFileInfo(target).absoluteFilePath()));
}

void ClimatePage::reportWritten(const QString& target)
{
    // The hourly file is read only with the climate import on, one record
    // a step: offer both settings unless they are already so.
    const CalculationParameters& p = Document.record();
    const QString written = tr("Часовые климатические данные записаны в файл\n%1").arg(target);
    if (p.ClimateImport && p.TimeStep == HourlyTimeStep) {
        QMessageBox done(QMessageBox::Information, tr("Импорт EPW"), written, QMessageBox::Ok, this);
        done.exec();
        return;
    }
    QMessageBox offer(QMessageBox::Question, tr("Импорт EPW"),
                      tr("%1\n\nЭтот файл используется при включенном импорте климатических "
                         "данных и шаге по времени 3 600 с. Включить импорт и задать "
                         "шаг 3 600 с?")
                          .arg(written),
                      QMessageBox::Yes | QMessageBox::No, this);
    offer.button(QMessageBox::Yes)->setText(tr("Да"));
    offer.button(QMessageBox::No)->setText(tr("Нет"));
    offer.setDefaultButton(QMessageBox::Yes);
    if (offer.exec() != QMessageBox::Yes) return;
    Document.edit([](CalculationParameters& record) {
        record.ClimateImport = true;
        record.TimeStep = HourlyTimeStep;
    });
}
