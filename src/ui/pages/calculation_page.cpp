#include "pages/calculation_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "pages/geometry_view.h"
#include "jobs/run_progress.h"
#include "simulation/grid_grading.h"

using namespace kellerix;
using namespace kellerix::ui;

CalculationPage::CalculationPage(ParameterDocument& document, QWidget* parent) : QWidget(parent), Document(document)
{
    Digits = digitsValidator(this);
    Reals = realsValidator(this);
    auto* layout = new QVBoxLayout(this);
    buildFileRow(layout);
    buildGeometryView(layout);
    buildModelRow(layout);
    buildBottom(layout);

    Inputs.insert(Inputs.end(), {OpenButton, RecentButton, SaveButton, SurfTempCheckBox, ClimateImportCheckBox,
                                 ReportCheckBox, SoilModelCombo, ConvergeButton, VaryButton, CalkButton});
    const struct {
        QCheckBox* box;
        bool CalculationParameters::*field;
    } switches[] = {
        {SurfTempCheckBox, &CalculationParameters::SurfTempWrite},
        {ClimateImportCheckBox, &CalculationParameters::ClimateImport},
        {ReportCheckBox, &CalculationParameters::Report},
    };
    for (const auto& s : switches) {
        connect(s.box, &QCheckBox::toggled, this, [this, field = s.field](bool on) {
            if (!Filling) Document.edit([&](CalculationParameters& p) { p.*field = on; });
        });
    }
    connect(SoilModelCombo, &QComboBox::currentIndexChanged, this, [this](int index) {
        updateGridGradingEdits();
        if (!Filling)
            Document.edit([&](CalculationParameters& p) { p.ConservativeModel = index == AccurateModelIndex; });
    });

    TextBindings = {
        {DepthEdit, &CalculationParameters::Depth},
        {LengthEdit, &CalculationParameters::Length},
        {WidthEdit, &CalculationParameters::Width},
        {HouseDepthEdit, &CalculationParameters::HouseDepth},
        {HouseLengthEdit, &CalculationParameters::HouseLength},
        {HouseWidthEdit, &CalculationParameters::HouseWidth},
        {Zraschetniy, &CalculationParameters::CalculationPeriod},
        {ShowResultEdit, &CalculationParameters::ResultsPeriod},
        {deltaZedit, &CalculationParameters::TimeStep},
        {DeltaXedit, &CalculationParameters::DimensionStep},
        {DeltaEdit, &CalculationParameters::FrostPenetrationSmoothing},
        {StartTempEdit, &CalculationParameters::InitialSoilTemperature},
        {FinestStepEdit, &CalculationParameters::FinestStep},
        {GridGrowthEdit, &CalculationParameters::GridGrowth},
        {CoarsestStepEdit, &CalculationParameters::CoarsestStep},
    };
    connectBindings(this, TextBindings, Document, Filling);
    updateGridGradingEdits();

    const std::pair<QAbstractButton*, void (CalculationPage::*)()> requests[] = {
        {OpenButton, &CalculationPage::openRequested},  {SaveButton, &CalculationPage::saveRequested},
        {HelpButton, &CalculationPage::helpRequested},  {CalkButton, &CalculationPage::startRequested},
        {StopButton, &CalculationPage::stopRequested},  {ConvergeButton, &CalculationPage::convergenceRequested},
        {VaryButton, &CalculationPage::studyRequested},
    };
    for (const auto& [button, request] : requests) connect(button, &QAbstractButton::clicked, this, request);
    connect(&Document, &ParameterDocument::replaced, this, &CalculationPage::showParameters);
    connect(&Document, &ParameterDocument::edited, this, &CalculationPage::showParameters);
}

QLineEdit* CalculationPage::addEdit(const char* name, QValidator* validator, const QString& hint)
{
    QLineEdit* field = numberEdit(name, validator, numberFieldWidth(this));
    field->setToolTip(hint);
    Inputs.push_back(field);
    return field;
}

void CalculationPage::buildFileRow(QVBoxLayout* layout)
{
    OpenButton = pictureButton("OpenButton", themedIcon("document-open", ":/kellerix/open.png"),
                               tr("Загрузить параметры расчета"));
    SaveButton = pictureButton("SaveButton", themedIcon("document-save", ":/kellerix/save.png"),
                               tr("Сохранить параметры расчета"));
    HelpButton = pictureButton("HelpButton", themedIcon("help-contents", ":/kellerix/help.png"),
                               tr("Справка по использованию программы"));
    SurfTempCheckBox = new QCheckBox(tr("Записать температуры поверхностей"));
    SurfTempCheckBox->setObjectName(QStringLiteral("SurfTempCheckBox"));
    SurfTempCheckBox->setToolTip(tr("Сохранение температуры поверхностей в файл SurfTempFile "));
    ClimateImportCheckBox = new QCheckBox(tr("Импортировать климатические данные"));
    ClimateImportCheckBox->setObjectName(QStringLiteral("ClimateImportCheckBox"));
    ClimateImportCheckBox->setToolTip(tr("Расчет по \"типовым\" годам"));

    RecentButton = new QToolButton;
    RecentButton->setObjectName(QStringLiteral("RecentButton"));
    RecentButton->setArrowType(Qt::DownArrow);
    RecentButton->setFixedHeight(33);
    RecentButton->setToolTip(tr("Недавние файлы параметров"));
    RecentButton->setAccessibleName(tr("Недавние файлы параметров"));
    RecentButton->setPopupMode(QToolButton::InstantPopup);

    auto* top = new QHBoxLayout;
    top->setSpacing(2);
    top->addWidget(OpenButton);
    top->addWidget(RecentButton);
    top->addWidget(SaveButton);
    top->addSpacing(8);
    auto* switches = new QVBoxLayout;
    switches->addWidget(SurfTempCheckBox);
    switches->addWidget(ClimateImportCheckBox);
    top->addLayout(switches);
    top->addStretch(1);
    top->addWidget(HelpButton, 0, Qt::AlignTop);
    layout->addLayout(top);
}

// The soil block and the building corner.
void CalculationPage::buildGeometry(QVBoxLayout* layout)
{
    auto* geometry = new QGridLayout;
    const QString blockHint = tr("Габариты расчетного массива грунта");
    const QString houseHint = tr("Габариты расчетного \"угла\" помещения");
    DepthEdit = addEdit("DepthEdit", Reals, blockHint);
    LengthEdit = addEdit("LengthEdit", Reals, blockHint);
    WidthEdit = addEdit("WidthEdit", Reals, blockHint);
    HouseDepthEdit = addEdit("HouseDepthEdit", Reals, houseHint);
    HouseLengthEdit = addEdit("HouseLengthEdit", Reals, houseHint);
    HouseWidthEdit = addEdit("HouseWidthEdit", Reals, houseHint);
    // Derived from the level heights, never typed.
    HouseDepthEdit->setEnabled(false);
    Inputs.erase(std::find(Inputs.begin(), Inputs.end(), HouseDepthEdit));
    const QString columns[3] = {tr("Глубина, м"), tr("Длина, м"), tr("Ширина, м")};
    const QString rows[2] = {tr("Расчетный массив:"), tr("Размеры части здания:")};
    QLineEdit* cells[2][3] = {{DepthEdit, LengthEdit, WidthEdit}, {HouseDepthEdit, HouseLengthEdit, HouseWidthEdit}};
    for (int c = 0; c < 3; ++c) geometry->addWidget(new QLabel(columns[c]), 0, c + 1);
    for (int r = 0; r < 2; ++r) {
        auto* rowLabel = new QLabel(rows[r]);
        rowLabel->setBuddy(cells[r][0]);
        geometry->addWidget(rowLabel, r + 1, 0);
        for (int c = 0; c < 3; ++c) {
            cells[r][c]->setAccessibleName(spokenName(rows[r]) + QStringLiteral(": ") + columns[c].toLower());
            geometry->addWidget(cells[r][c], r + 1, c + 1);
        }
    }
    geometry->setColumnStretch(4, 1);
    layout->addLayout(geometry);
}

void CalculationPage::buildGeometryView(QVBoxLayout* layout)
{
    auto* fields = new QVBoxLayout;
    buildGeometry(fields);
    buildSettings(fields);
    fields->addStretch(1);
    GeometryView = new TGeometryView;
    auto* beside = new QHBoxLayout;
    beside->addLayout(fields);
    beside->addWidget(GeometryView, 1);
    layout->addLayout(beside);
    const std::pair<QLineEdit*, TGeometryView::Field> pointers[] = {
        {DepthEdit, TGeometryView::BlockDepth},        {LengthEdit, TGeometryView::BlockLength},
        {WidthEdit, TGeometryView::BlockWidth},        {HouseDepthEdit, TGeometryView::HouseDepth},
        {HouseLengthEdit, TGeometryView::HouseLength}, {HouseWidthEdit, TGeometryView::HouseWidth},
    };
    for (const auto& [edit, field] : pointers)
        edit->setToolTip(edit->toolTip() + QLatin1Char('\n') + TGeometryView::pointer(field));
}

void CalculationPage::showGeometry() { GeometryView->showParameters(Document.record(), decimalSeparator()); }

// Periods, steps and the start temperature.
void CalculationPage::buildSettings(QVBoxLayout* layout)
{
    Zraschetniy = addEdit("Zraschetniy", Digits, tr("Период, в течение которого будет идти расчет"));
    ShowResultEdit = addEdit("ShowResultEdit", Digits, tr("Период, для которого будут определяться теплопотери"));
    deltaZedit =
        addEdit("deltaZedit", Digits, tr("Шаг по времени при расчете (1 час при использовании \"типового\" года)"));
    DeltaXedit = addEdit("DeltaXedit", Reals, tr("Шаг по координате при расчете"));
    DeltaEdit = addEdit("DeltaEdit", Reals, tr("Полуширина сглаживания для учета промерзания"));
    StartTempEdit = addEdit("StartTempEdit", Reals, tr("Температура массива грунта на момент начала расчета"));
    auto* settings = new QGridLayout;
    const struct {
        QLineEdit* field;
        const char* caption;
        int row, column;
    } settingFields[] = {
        {Zraschetniy, QT_TR_NOOP("Расчетный период(месяцев):"), 0, 0},
        {ShowResultEdit, QT_TR_NOOP("Период результатов (месяцев):"), 1, 0},
        {deltaZedit, QT_TR_NOOP("Шаг по времени (с):"), 2, 0},
        {DeltaXedit, QT_TR_NOOP("Шаг по координате (м):"), 0, 1},
        {DeltaEdit, QT_TR_NOOP("Полуширина сглаживания Δ:"), 1, 1},
        {StartTempEdit, QT_TR_NOOP("Начальная тем-ра грунта(°C):"), 2, 1},
    };
    for (const auto& f : settingFields) {
        settings->addWidget(labelFor(tr(f.caption), f.field), f.row, f.column * 3);
        settings->addWidget(f.field, f.row, f.column * 3 + 1);
    }
    settings->setColumnMinimumWidth(2, 12);
    settings->setColumnStretch(5, 1);
    layout->addLayout(settings);
}

void CalculationPage::buildModelRow(QVBoxLayout* layout)
{
    ReportCheckBox = new QCheckBox(tr("Экспорт результатов в Excel"));
    ReportCheckBox->setObjectName(QStringLiteral("ReportCheckBox"));
    layout->addWidget(ReportCheckBox);
    // The model by what it does, with what it was measured to give on the
    // heated basement of the validation (against a converged 3-D
    // reference); the accurate model first, as new documents use it.
    SoilModelCombo = new QComboBox;
    SoilModelCombo->setObjectName(QStringLiteral("SoilModelCombo"));
    SoilModelCombo->addItem(tr("точная, с сохранением энергии"));
    SoilModelCombo->addItem(tr("по методике, быстрая"));
    SoilModelCombo->setToolTip(
        tr("Точная: скрытая теплота воды грунта, проводимость между узлами по обоим узлам, потери помещений равны "
           "теплу, полученному грунтом; сетка сгущается у граней здания (см. справку).\nПо методике: расчет по "
           "исходной методике на равномерной сетке, в несколько раз быстрее."));
    SoilModelAccuracy = new QLabel;
    SoilModelAccuracy->setObjectName(QStringLiteral("SoilModelAccuracy"));
    SoilModelAccuracy->setWordWrap(true);
    auto* modelRow = new QHBoxLayout;
    modelRow->addWidget(labelFor(tr("Модель грунта:"), SoilModelCombo));
    modelRow->addWidget(SoilModelCombo);
    modelRow->addSpacing(8);
    modelRow->addWidget(SoilModelAccuracy, 1);
    layout->addLayout(modelRow);
    // The accurate model's graded grid; an empty field is the default.
    auto* gradingRow = new QHBoxLayout;
    const int stepWidth = fontMetrics().horizontalAdvance(QStringLiteral("00,000")) + 16;
    // The hint of the coarsest step names the run's default in words.
    static_assert(DefaultCoarsestSteps == 4);
    const struct {
        QLineEdit*& field;
        const char* name;
        const char* caption;
        const char* hint;
    } gradingFields[] = {
        {FinestStepEdit, "FinestStepEdit", QT_TR_NOOP("Наименьший шаг сетки, м:"),
         QT_TR_NOOP("Шаг сетки у граней здания и поверхности грунта (пусто: 0,1 м)")},
        {GridGrowthEdit, "GridGrowthEdit", QT_TR_NOOP("Рост шага сетки:"),
         QT_TR_NOOP("Во сколько раз каждый следующий шаг сетки больше предыдущего (пусто: 1,3; 1: равномерная сетка)")},
        {CoarsestStepEdit, "CoarsestStepEdit", QT_TR_NOOP("Наибольший шаг сетки, м:"),
         QT_TR_NOOP("Наибольший шаг сетки (пусто: четыре шага по координате)")},
    };
    for (const auto& f : gradingFields) {
        f.field = addEdit(f.name, Reals, tr(f.hint));
        f.field->setFixedWidth(stepWidth);
        gradingRow->addWidget(labelFor(tr(f.caption), f.field));
        gradingRow->addWidget(f.field);
    }
    gradingRow->addStretch(1);
    layout->addLayout(gradingRow);
}

void CalculationPage::buildBottom(QVBoxLayout* layout)
{
    // A warning about the calculation that does not stop it; the user
    // closes it with its button.
    BlockSizeWarning = new QFrame;
    BlockSizeWarning->setObjectName(QStringLiteral("BlockSizeWarning"));
    BlockSizeWarning->setFrameShape(QFrame::StyledPanel);
    BlockSizeWarningText = new QLabel;
    BlockSizeWarningText->setObjectName(QStringLiteral("BlockSizeWarningText"));
    BlockSizeWarningText->setWordWrap(true);
    BlockSizeWarningText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    auto* dismiss = new QToolButton;
    dismiss->setObjectName(QStringLiteral("BlockSizeWarningCloseButton"));
    dismiss->setText(QStringLiteral("×"));
    dismiss->setToolTip(tr("Скрыть предупреждение"));
    dismiss->setAccessibleName(tr("Скрыть предупреждение"));
    connect(dismiss, &QToolButton::clicked, BlockSizeWarning, &QWidget::hide);
    auto* warningRow = new QHBoxLayout(BlockSizeWarning);
    warningRow->addWidget(BlockSizeWarningText, 1);
    warningRow->addWidget(dismiss, 0, Qt::AlignTop);
    BlockSizeWarning->hide();
    layout->addStretch(1);
    layout->addWidget(BlockSizeWarning);

    ProgressBar = new QProgressBar;
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setAccessibleName(tr("Ход расчета"));
    ProgressBar->setRange(0, 1);
    ProgressBar->setValue(0);
    RunStatusLabel = new QLabel;
    RunStatusLabel->setObjectName(QStringLiteral("RunStatusLabel"));
    RunStatusLabel->setAccessibleName(tr("Состояние расчета"));
    RunStatusLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    ConvergeButton = new QPushButton(tr("Оц&енить погрешность сетки…"));
    ConvergeButton->setObjectName(QStringLiteral("ConvergeButton"));
    ConvergeButton->setToolTip(tr("Расчет на заданной сетке и на двух более грубых (шаг больше в √2 и в 2 "
                                  "раза): порядок сходимости, уточненное значение и индекс GCI"));
    VaryButton = new QPushButton(tr("Вариантный расчет…"));
    VaryButton->setObjectName(QStringLiteral("VaryButton"));
    VaryButton->setToolTip(tr("Расчет вариантов: выбранные параметры принимают заданные значения во всех сочетаниях"));
    CalkButton = new QPushButton(tr("&Старт"));
    CalkButton->setObjectName(QStringLiteral("CalkButton"));
    StopButton = new QPushButton(tr("С&топ"));
    StopButton->setObjectName(QStringLiteral("StopButton"));
    StopButton->setToolTip(tr("Прервать расчет"));
    QSizePolicy keep = StopButton->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    StopButton->setSizePolicy(keep);
    StopButton->hide();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ProgressBar, 1);
    bottom->addWidget(RunStatusLabel);
    bottom->addWidget(ConvergeButton);
    bottom->addWidget(VaryButton);
    bottom->addWidget(CalkButton);
    bottom->addWidget(StopButton);
    layout->addLayout(bottom);
}

void CalculationPage::showParameters()
{
    FlagScope filling(Filling);
    const CalculationParameters& p = Document.record();
    showBindings(TextBindings, p);
    SurfTempCheckBox->setChecked(p.SurfTempWrite);
    ClimateImportCheckBox->setChecked(p.ClimateImport);
    ReportCheckBox->setChecked(p.Report);
    SoilModelCombo->setCurrentIndex(p.ConservativeModel ? AccurateModelIndex : StandardModelIndex);
    updateGridGradingEdits();
    showGeometry();
}

void CalculationPage::setInputsEnabled(bool enabled)
{
    for (QWidget* w : Inputs) w->setEnabled(enabled);
    updateGridGradingEdits();
    StopButton->setVisible(!enabled);
    if (!enabled) StopButton->setFocus();
}

void CalculationPage::updateGridGradingEdits()
{
    const bool accurate = SoilModelCombo->currentIndex() == AccurateModelIndex;
    const bool on = accurate && SoilModelCombo->isEnabled();
    for (QLineEdit* e : {FinestStepEdit, GridGrowthEdit, CoarsestStepEdit}) e->setEnabled(on);
    SoilModelAccuracy->setText(
        accurate ? tr("На проверочном примере (подвал 6 × 4 × 3 м, установившийся режим) в пределах ±3 % от "
                      "сошедшегося трехмерного решения; погрешность сетки оценивает «Оценить погрешность сетки…».")
                 : tr("На проверочном примере потери через стены на 22 %, через пол на 35 % ниже сошедшегося "
                      "трехмерного решения."));
}

void CalculationPage::showWarning(const QString& text)
{
    BlockSizeWarningText->setText(text);
    BlockSizeWarning->setVisible(!text.isEmpty());
}

void CalculationPage::setRecentMenu(QMenu* menu) { RecentButton->setMenu(menu); }

void CalculationPage::hideWarning() { BlockSizeWarning->hide(); }

QLineEdit* CalculationPage::fieldFor(std::string CalculationParameters::*field) const
{
    for (const TextBinding& b : TextBindings)
        if (b.Field == field) return b.Edit;
    return nullptr;
}

std::optional<FieldPlace> CalculationPage::locate(const InputField& field) const
{
    if (field.What == InputField::Kind::Text) {
        QLineEdit* edit = fieldFor(field.Text);
        if (!edit) return std::nullopt;
        return FieldPlace{edit, -1, -1,
                          QCoreApplication::translate("InputProblemPlace", "поле «%1»").arg(edit->accessibleName())};
    }
    if (field.What == InputField::Kind::ClimateFile)
        return FieldPlace{
            ClimateImportCheckBox, -1, -1,
            QCoreApplication::translate("InputProblemPlace", "переключатель «%1»").arg(ClimateImportCheckBox->text())};
    return std::nullopt;
}

bool CalculationPage::isStartButton(const QWidget* widget) const { return widget == CalkButton; }

void CalculationPage::runStarted()
{
    RunClock.start();
    RunStatusLabel->clear();
    ProgressBar->setRange(0, 1);
    ProgressBar->setValue(0);
    ProgressBar->setFormat(QString());
}

void CalculationPage::setRunMonths(int months)
{
    ProgressBar->setMaximum(months);
    ProgressBar->setFormat(progressText(ProgressBar->value(), months, 0.0));
}

void CalculationPage::monthDone(int month)
{
    ProgressBar->setValue(month);
    ProgressBar->setFormat(progressText(month, ProgressBar->maximum(), RunClock.elapsed() / 1000.0));
}

void CalculationPage::runStopped()
{
    RunStatusLabel->setText(stoppedText(ProgressBar->value(), ProgressBar->maximum()));
    ProgressBar->setValue(0);
    ProgressBar->setFormat(QString());
}

void CalculationPage::runFinished() { RunStatusLabel->setText(finishedText(RunClock.elapsed() / 1000.0)); }

void CalculationPage::runFailed()
{
    RunStatusLabel->clear();
    ProgressBar->setFormat(QString());
}
