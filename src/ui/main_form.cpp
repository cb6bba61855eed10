#include "main_form.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "model/error.h"
#include "model/file_io.h"
#include "model/number_text.h"
#include "model/parameter_file.h"
#include "plots/pictures.h"
#include "plots/qt_text.h"
#include "results/surface_temperature_files.h"
#include "simulation/block_size.h"
#include "simulation/epw_file.h"
#include "simulation/grid_convergence.h"
#include "simulation/run_completion.h"
#include "simulation/wall_stiffness.h"
#include "kellerix_version.h"

using namespace kellerix;

// The pictures live in the static library; naming them keeps them linked.
static void registerPictures() { Q_INIT_RESOURCE(icons); }

namespace {

const char* const Version = KELLERIX_VERSION;
const QString ParameterFileFilter = QStringLiteral("Gruvana Parametres (*.gvp)");
const char* const DefaultParametersFile = "default.gvp";

const char* const LevelColumnTitles[14] = {
    "Наименование",   "Высота уровня (м)", "Январь (°C)",  "Февраль (°C)",  "Март (°C)",
    "Апрель (°C)",    "Май (°C)",          "Июнь (°C)",    "Июль (°C)",     "Август (°C)",
    "Сентябрь (°C)",  "Октябрь (°C)",      "Ноябрь (°C)",  "Декабрь (°C)",
};

const char* const SoilRowTitles[SoilParameterCount] = {
    "Плотность сухого грунта (кг/м³)",
    "Суммарная влажность грунта",
    "Температура промерзания (°C)",
    "Теплоемкость талого грунта( Дж/(кг*К) )",
    "Теплопроводность талого грунта( Вт/(м*К) )",
    "Теплоемкость мерзлого грунта ( Дж/(кг*К) )",
    "Теплопроводность мерзлого грунта ( Вт/(м*К) )",
};

const char* const MonthNumerals[12] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};

// The command refused a layer without a name: an empty name would end the
// border's list of layers and cut off every layer after it.
class EmptyLayerName : public kellerix::Error {
public:
    EmptyLayerName() : kellerix::Error("Введите наименование слоя: слой без наименования не сохраняется.") {}
};

// Sets a flag for the life of the object and restores its value after.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag), saved_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = saved_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
    bool saved_;
};

std::string text(const QLineEdit* edit) { return edit->text().toStdString(); }

// The label's text as a name for assistive technology: without the colon.
QString spokenName(QString label)
{
    label = label.trimmed();
    if (label.endsWith(QLatin1Char(':'))) label.chop(1);
    return label;
}

QLabel* labelFor(const QString& caption, QWidget* buddy)
{
    auto* label = new QLabel(caption);
    label->setBuddy(buddy);
    buddy->setAccessibleName(spokenName(caption));
    return label;
}

QIcon themedIcon(const char* themeName, const char* fallback)
{
    return QIcon::fromTheme(QLatin1String(themeName), QIcon(QString::fromLatin1(fallback)));
}

QToolButton* pictureButton(const char* name, const QIcon& icon, const QString& hint)
{
    auto* button = new QToolButton;
    button->setObjectName(QLatin1String(name));
    button->setIcon(icon);
    button->setIconSize(QSize(24, 24));
    button->setFixedSize(33, 33);
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

QTableWidget* newTable(const char* name, int rows, int columns)
{
    auto* table = new QTableWidget(rows, columns);
    table->setObjectName(QLatin1String(name));
    return table;
}

}  // namespace

// ---------------------------------------------------------------- LinkLabel

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    QFont f = font();
    f.setBold(true);
    f.setUnderline(true);
    setFont(f);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, p.color(QPalette::Highlight));
    setPalette(p);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(text);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void LinkLabel::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: emit clicked(); return;
    default: QLabel::keyPressEvent(event);
    }
}

// ---------------------------------------------------------------- TMainForm

QString TMainForm::installedDataDirectory()
{
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(KELLERIX_DATA_RELATIVE)));
}

char TMainForm::decimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    if (point.size() == 1 && point.at(0).unicode() < 0x80) return static_cast<char>(point.at(0).unicode());
    return '.';
}

template <class Sender, class Signal>
void TMainForm::onCommand(Sender* sender, Signal signal, void (TMainForm::*command)())
{
    connect(sender, signal, this, [this, command] { runCommand([this, command] { (this->*command)(); }); });
}

TMainForm::TMainForm(QWidget* parent, const QString& dataDirectory)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      DataDirectory(dataDirectory)
{
    setWindowTitle(QStringLiteral("Kellerix ver.%1").arg(QLatin1String(Version)));
    registerPictures();
    setWindowIcon(QIcon(QStringLiteral(":/kellerix/kellerix.png")));

    Job = new CalculationJob(this);
    Job->setReportFactory(&ReportLauncher);
    ResultGridForm = new TResultGridForm(Results, decimalSeparator(), this);
    ResultGridForm->setLevelNamesSource(
        [this] { return levelNames(Parameters, static_cast<int>(Results.LevelMaxLoss.size())); });
    connect(Job, &CalculationJob::maximum, this, [this](int months) { ProgressBar->setMaximum(months); });
    connect(Job, &CalculationJob::progress, this, [this](int month) { ProgressBar->setValue(month); });
    connect(Job, &CalculationJob::finished, this, &TMainForm::runFinished);
    connect(Job, &CalculationJob::convergenceFinished, this, &TMainForm::convergenceFinished);
    connect(Job, &CalculationJob::failed, this, [this](const QString& message) {
        setInputsEnabled(true);
        reportError(message);
    });
    connect(Job, &CalculationJob::cancelled, this, [this] {
        setInputsEnabled(true);
        ProgressBar->setValue(0);
    });

    createValidators();
    Tabs = new QTabWidget;
    Tabs->setObjectName(QStringLiteral("PageControl"));
    Tabs->setUsesScrollButtons(false);
    setCentralWidget(Tabs);
    buildCalculationTab();
    buildParametersTab();
    buildClimateTab();
    buildEnclosureTab();
    buildAboutTab();
    Tabs->setCurrentIndex(0);

    showParameters();
    connect(qApp, &QApplication::focusChanged, this, &TMainForm::focusChanged);

    runCommand([this] { FormCreate(); });
    fixWindowSize();
}

TMainForm::~TMainForm()
{
    disconnect(qApp, &QApplication::focusChanged, this, &TMainForm::focusChanged);
}

void TMainForm::fixWindowSize()
{
    const QSize size = sizeHint().expandedTo(QSize(510, 358));
    setFixedSize(size);
}

// The two kinds of number a line edit takes: digits only (counts, periods,
// the time step), and real numbers with the separator of the user's
// locale and a minus sign. Every number edit of the window uses one of
// these two.
void TMainForm::createValidators()
{
    DigitsValidator = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    const QString sep = QString(QLatin1Char(decimalSeparator()));
    RealsValidator = new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9\\-%1]*").arg(QRegularExpression::escape(sep))), this);
}

QLineEdit* TMainForm::numberEdit(const char* name, QValidator* validator, int width)
{
    auto* field = new QLineEdit;
    field->setObjectName(QLatin1String(name));
    field->setValidator(validator);
    field->setFixedWidth(width);
    return field;
}

// Wide enough for "-00000,000".
int TMainForm::numberFieldWidth() const { return fontMetrics().horizontalAdvance(QStringLiteral("-00000,000")) + 16; }

// ------------------------------------------------------------------ tabs

void TMainForm::buildCalculationTab()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);

    OpenButton = pictureButton("OpenButton", themedIcon("document-open", ":/kellerix/open.png"),
                               QStringLiteral("Загрузить параметры расчета"));
    SaveButton = pictureButton("SaveButton", themedIcon("document-save", ":/kellerix/save.png"),
                               QStringLiteral("Сохранить параметры расчета"));
    HelpButton = pictureButton("HelpButton", themedIcon("help-contents", ":/kellerix/help.png"),
                               QStringLiteral("Справка по использованию программы"));
    SurfTempCheckBox = new QCheckBox(QStringLiteral("Записать температуры поверхностей"));
    SurfTempCheckBox->setObjectName(QStringLiteral("SurfTempCheckBox"));
    SurfTempCheckBox->setToolTip(QStringLiteral("Сохранение температуры поверхностей в файл SurfTempFile "));
    ClimateImportCheckBox = new QCheckBox(QStringLiteral("Импортировать климатические данные"));
    ClimateImportCheckBox->setObjectName(QStringLiteral("ClimateImportCheckBox"));
    ClimateImportCheckBox->setToolTip(QStringLiteral("Расчет по \"типовым\" годам"));

    auto* top = new QHBoxLayout;
    top->addWidget(OpenButton);
    top->addWidget(SaveButton);
    top->addSpacing(8);
    auto* switches = new QVBoxLayout;
    switches->addWidget(SurfTempCheckBox);
    switches->addWidget(ClimateImportCheckBox);
    top->addLayout(switches);
    top->addStretch(1);
    top->addWidget(HelpButton, 0, Qt::AlignTop);
    layout->addLayout(top);

    QValidator* const digits = DigitsValidator;
    QValidator* const reals = RealsValidator;
    auto edit = [&](QLineEdit*& field, const char* name, QValidator* validator, const QString& hint) {
        field = numberEdit(name, validator, numberFieldWidth());
        field->setToolTip(hint);
        Inputs.push_back(field);
    };

    // The soil block and the building corner.
    auto* geometry = new QGridLayout;
    const QString blockHint = QStringLiteral("Габариты расчетного массива грунта");
    const QString houseHint = QStringLiteral("Габариты расчетного \"угла\" помещения");
    edit(DepthEdit, "DepthEdit", reals, blockHint);
    edit(LengthEdit, "LengthEdit", reals, blockHint);
    edit(WidthEdit, "WidthEdit", reals, blockHint);
    edit(HouseDepthEdit, "HouseDepthEdit", reals, houseHint);
    edit(HouseLengthEdit, "HouseLengthEdit", reals, houseHint);
    edit(HouseWidthEdit, "HouseWidthEdit", reals, houseHint);
    HouseDepthEdit->setEnabled(false);
    Inputs.erase(std::find(Inputs.begin(), Inputs.end(), HouseDepthEdit));
    const QString columns[3] = {QStringLiteral("Глубина, м"), QStringLiteral("Длина, м"), QStringLiteral("Ширина, м")};
    const QString rows[2] = {QStringLiteral("Расчетный массив:"), QStringLiteral("Размеры части здания:")};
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

    // Periods, steps and the start temperature.
    edit(Zraschetniy, "Zraschetniy", digits, QStringLiteral("Период, в течение которого будет идти расчет"));
    edit(ShowResultEdit, "ShowResultEdit", digits, QStringLiteral("Период, для которого будут определяться теплопотери"));
    edit(deltaZedit, "deltaZedit", digits,
         QStringLiteral("Шаг по времени при расчете (1 час при использовании \"типового\" года)"));
    edit(DeltaXedit, "DeltaXedit", reals, QStringLiteral("Шаг по координате при расчете"));
    edit(DeltaEdit, "DeltaEdit", reals, QStringLiteral("Полуширина сглаживания для учета промерзания"));
    edit(StartTempEdit, "StartTempEdit", reals, QStringLiteral("Температура массива грунта на момент начала расчета"));
    auto* settings = new QGridLayout;
    const struct {
        QLineEdit* field;
        const char* caption;
        int row, column;
    } settingFields[] = {
        {Zraschetniy, "Расчетный период(месяцев):", 0, 0},
        {ShowResultEdit, "Период результатов (месяцев):", 1, 0},
        {deltaZedit, "Шаг по времени (с):", 2, 0},
        {DeltaXedit, "Шаг по координате (м):", 0, 1},
        {DeltaEdit, "Полуширина сглаживания Δ:", 1, 1},
        {StartTempEdit, "Начальная тем-ра грунта(°C):", 2, 1},
    };
    for (const auto& f : settingFields) {
        settings->addWidget(labelFor(QString::fromUtf8(f.caption), f.field), f.row, f.column * 3);
        settings->addWidget(f.field, f.row, f.column * 3 + 1);
    }
    settings->setColumnMinimumWidth(2, 12);
    settings->setColumnStretch(5, 1);
    layout->addLayout(settings);

    ReportCheckBox = new QCheckBox(QStringLiteral("Экспорт результатов в Excel"));
    ReportCheckBox->setObjectName(QStringLiteral("ReportCheckBox"));
    layout->addWidget(ReportCheckBox);
    ConservativeModelCheckBox = new QCheckBox(QStringLiteral("Консервативная модель грунта"));
    ConservativeModelCheckBox->setObjectName(QStringLiteral("ConservativeModelCheckBox"));
    ConservativeModelCheckBox->setAccessibleName(QStringLiteral("Консервативная модель грунта"));
    ConservativeModelCheckBox->setToolTip(
        QStringLiteral("Расчет с сохранением энергии: скрытая теплота воды грунта, проводимость между узлами "
                       "по обоим узлам, потери помещений равны теплу, полученному грунтом (см. справку)"));
    // The conservative model's graded grid beside its switch; an empty
    // field is the default.
    auto* gradingRow = new QHBoxLayout;
    gradingRow->addWidget(ConservativeModelCheckBox);
    gradingRow->addSpacing(8);
    const int stepWidth = fontMetrics().horizontalAdvance(QStringLiteral("00,000")) + 16;
    const struct {
        QLineEdit*& field;
        const char* name;
        const char* caption;
        const char* hint;
    } gradingFields[] = {
        {FinestStepEdit, "FinestStepEdit", "Наименьший шаг сетки, м:",
         "Шаг сетки у граней здания и поверхности грунта (пусто: 0,1 м)"},
        {GridGrowthEdit, "GridGrowthEdit", "Рост шага сетки:",
         "Во сколько раз каждый следующий шаг сетки больше предыдущего (пусто: 1,3; 1: равномерная сетка)"},
        {CoarsestStepEdit, "CoarsestStepEdit", "Наибольший шаг сетки, м:",
         "Наибольший шаг сетки (пусто: шаг по координате, но не больше 1 м)"},
    };
    for (const auto& f : gradingFields) {
        edit(f.field, f.name, reals, QString::fromUtf8(f.hint));
        f.field->setFixedWidth(stepWidth);
        gradingRow->addWidget(labelFor(QString::fromUtf8(f.caption), f.field));
        gradingRow->addWidget(f.field);
    }
    gradingRow->addStretch(1);
    layout->addLayout(gradingRow);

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
    dismiss->setToolTip(QStringLiteral("Скрыть предупреждение"));
    dismiss->setAccessibleName(QStringLiteral("Скрыть предупреждение"));
    connect(dismiss, &QToolButton::clicked, BlockSizeWarning, &QWidget::hide);
    auto* warningRow = new QHBoxLayout(BlockSizeWarning);
    warningRow->addWidget(BlockSizeWarningText, 1);
    warningRow->addWidget(dismiss, 0, Qt::AlignTop);
    BlockSizeWarning->hide();
    layout->addStretch(1);
    layout->addWidget(BlockSizeWarning);

    ProgressBar = new QProgressBar;
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setAccessibleName(QStringLiteral("Ход расчета"));
    ProgressBar->setRange(0, 1);
    ProgressBar->setValue(0);
    ConvergeButton = new QPushButton(QStringLiteral("Оценить погрешность сетки…"));
    ConvergeButton->setObjectName(QStringLiteral("ConvergeButton"));
    ConvergeButton->setToolTip(QStringLiteral("Расчет на заданной сетке и на двух более грубых (шаг больше в √2 и в 2 "
                                              "раза): порядок сходимости, уточненное значение и индекс GCI"));
    CalkButton = new QPushButton(QStringLiteral("Старт"));
    CalkButton->setObjectName(QStringLiteral("CalkButton"));
    StopButton = new QPushButton(QStringLiteral("Стоп"));
    StopButton->setObjectName(QStringLiteral("StopButton"));
    StopButton->setToolTip(QStringLiteral("Прервать расчет"));
    QSizePolicy keep = StopButton->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    StopButton->setSizePolicy(keep);
    StopButton->hide();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ProgressBar, 1);
    bottom->addWidget(ConvergeButton);
    bottom->addWidget(CalkButton);
    bottom->addWidget(StopButton);
    layout->addLayout(bottom);

    Inputs.insert(Inputs.end(), {OpenButton, SaveButton, SurfTempCheckBox, ClimateImportCheckBox, ReportCheckBox,
                                 ConservativeModelCheckBox, ConvergeButton, CalkButton});

    onCommand(OpenButton, &QToolButton::clicked, &TMainForm::OpenButtonClick);
    onCommand(SaveButton, &QToolButton::clicked, &TMainForm::SaveButtonClick);
    onCommand(HelpButton, &QToolButton::clicked, &TMainForm::HelpButtonClick);
    onCommand(CalkButton, &QPushButton::clicked, &TMainForm::CalkButtonClick);
    onCommand(StopButton, &QPushButton::clicked, &TMainForm::StopButtonClick);
    onCommand(ConvergeButton, &QPushButton::clicked, &TMainForm::ConvergeButtonClick);
    connect(SurfTempCheckBox, &QCheckBox::toggled, this, [this](bool on) { Parameters.SurfTempWrite = on; });
    connect(ClimateImportCheckBox, &QCheckBox::toggled, this, [this](bool on) { Parameters.ClimateImport = on; });
    connect(ReportCheckBox, &QCheckBox::toggled, this, [this](bool on) { Parameters.Report = on; });
    connect(ConservativeModelCheckBox, &QCheckBox::toggled, this, [this](bool on) {
        Parameters.ConservativeModel = on;
        updateGridGradingEdits();
    });

    TextBindings.insert(TextBindings.end(), {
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
                                            });
    updateGridGradingEdits();
    Tabs->addTab(page, QStringLiteral("Расчет"));
}

void TMainForm::buildParametersTab()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);

    TempInsideNumberEdit = numberEdit("TempInsideNumberEdit", DigitsValidator,
                                      fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    TempInsideNumberEdit->setToolTip(QStringLiteral("Количество подземных уровней"));
    SaveTempLevelsButton = new QPushButton(QStringLiteral("Сохранить"));
    SaveTempLevelsButton->setObjectName(QStringLiteral("SaveTempLevelsButton"));
    SaveTempLevelsButton->setToolTip(QStringLiteral("Определить глубину части здания по высотам уровней"));
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(labelFor(QStringLiteral("Количество подземных уровней помещений:"), TempInsideNumberEdit));
    countRow->addWidget(TempInsideNumberEdit);
    countRow->addWidget(SaveTempLevelsButton);
    countRow->addStretch(1);
    layout->addLayout(countRow);

    TempInsideGrid = newTable("TempInsideGrid", 0, 14);
    TempInsideGrid->setAccessibleName(QStringLiteral("Температуры подземных уровней"));
    TempInsideGrid->verticalHeader()->hide();
    TempInsideGrid->horizontalHeader()->setDefaultSectionSize(112);
    TempInsideGrid->setHorizontalHeaderLabels(QStringList(14, QString()));
    TempInsideGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    TempInsideGrid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    TempInsideGrid->setWordWrap(false);
    layout->addWidget(TempInsideGrid, 1);

    auto* soilLabel = new QLabel(QStringLiteral("Параметры грунта:"));
    SoilLayerParsGrid = newTable("SoilLayerParsGrid", SoilParameterCount, 2);
    soilLabel->setBuddy(SoilLayerParsGrid);
    SoilLayerParsGrid->setAccessibleName(spokenName(soilLabel->text()));
    SoilLayerParsGrid->verticalHeader()->hide();
    SoilLayerParsGrid->setHorizontalHeaderLabels({QString(), QString()});
    SoilLayerParsGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    SoilLayerParsGrid->horizontalHeader()->setStretchLastSection(true);
    SoilLayerParsGrid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    SoilLayerParsGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SoilLayerParsGrid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    for (int r = 0; r < SoilParameterCount; ++r) {
        auto* name = new QTableWidgetItem;
        name->setFlags(Qt::ItemIsEnabled);
        name->setBackground(palette().color(QPalette::Button));
        SoilLayerParsGrid->setItem(r, 0, name);
        SoilLayerParsGrid->setItem(r, 1, new QTableWidgetItem);
    }
    // Wide enough for the longest row name; the whole table visible.
    int nameWidth = 220;
    for (const char* title : SoilRowTitles)
        nameWidth = std::max(nameWidth, fontMetrics().horizontalAdvance(QString::fromUtf8(title)) + 16);
    SoilLayerParsGrid->setColumnWidth(0, nameWidth);
    SoilLayerParsGrid->setColumnWidth(1, 220);
    SoilLayerParsGrid->resizeRowsToContents();
    const int frame = 2 * SoilLayerParsGrid->frameWidth();
    int height = SoilLayerParsGrid->horizontalHeader()->sizeHint().height() + frame;
    for (int r = 0; r < SoilParameterCount; ++r) height += SoilLayerParsGrid->rowHeight(r);
    SoilLayerParsGrid->setFixedHeight(height);
    SoilLayerParsGrid->setMinimumWidth(nameWidth + 220 + frame + SoilLayerParsGrid->verticalScrollBar()->sizeHint().width());
    layout->addWidget(soilLabel);
    layout->addWidget(SoilLayerParsGrid);

    Inputs.insert(Inputs.end(), {TempInsideNumberEdit, SaveTempLevelsButton, TempInsideGrid, SoilLayerParsGrid});
    TextBindings.push_back({TempInsideNumberEdit, &CalculationParameters::TemperatureLevelsCount});
    onCommand(SaveTempLevelsButton, &QPushButton::clicked, &TMainForm::SaveTempLevelsButtonClick);
    connect(TempInsideGrid, &QTableWidget::cellChanged, this, &TMainForm::levelCellChanged);
    connect(SoilLayerParsGrid, &QTableWidget::cellChanged, this, &TMainForm::soilCellChanged);
    Tabs->addTab(page, QStringLiteral("Параметры"));
}

void TMainForm::buildClimateTab()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);

    const int columnWidth = std::max(37, fontMetrics().horizontalAdvance(QStringLiteral("-00,0")) + 12);
    QFont bold = font();
    bold.setBold(true);
    auto* numerals = new QHBoxLayout;
    numerals->setSpacing(0);
    const struct {
        QTableWidget*& grid;
        const char* name;
        const char* caption;
        Monthly<std::string> CalculationParameters::*series;
    } tables[] = {
        {TempGrid, "TempGrid", "Среднемесячная температура воздуха (°C):", &CalculationParameters::AirTemperature},
        {AmplGrid, "AmplGrid", "Среднемесячная амплитуда температуры воздуха (°C):",
         &CalculationParameters::AirTemperatureAmplitude},
        {WindVelGrid, "WindVelGrid", "Скорость ветра (м/с):", &CalculationParameters::WindVelocity},
        {RadGrid, "RadGrid", "Суммарный поток солнечной радиации (Вт/м²):", &CalculationParameters::Irradiance},
        {PoglGrid, "PoglGrid", "Коэфф. поглащения солнечной радиации:", &CalculationParameters::SoilSolarEmissivity},
    };
    int frame = 0;
    for (const auto& t : tables) {
        QTableWidget* grid = newTable(t.name, 1, 12);
        t.grid = grid;
        grid->horizontalHeader()->hide();
        grid->verticalHeader()->hide();
        grid->horizontalHeader()->setMinimumSectionSize(10);
        grid->horizontalHeader()->setDefaultSectionSize(columnWidth);
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        for (int c = 0; c < 12; ++c) grid->setItem(0, c, new QTableWidgetItem);
        grid->resizeRowsToContents();
        frame = grid->frameWidth();
        grid->setFixedSize(12 * columnWidth + 2 * frame, grid->rowHeight(0) + 2 * frame);
        auto* label = new QLabel(QString::fromUtf8(t.caption));
        label->setBuddy(grid);
        grid->setAccessibleName(spokenName(label->text()));
        ClimateBindings.push_back({grid, t.series});
        Inputs.push_back(grid);
        connect(grid, &QTableWidget::cellChanged, this, [this, grid, series = t.series](int, int column) {
            if (Filling) return;
            (Parameters.*series)[column + 1] = grid->item(0, column)->text().toStdString();
        });
        layout->addWidget(label);
        layout->addWidget(grid);
    }
    TempGrid->setToolTip(QStringLiteral("Заполнять только если не выбран параметр импорта климатических данных"));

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

    EpwImportButton = new QPushButton(QStringLiteral("Импорт EPW…"));
    EpwImportButton->setObjectName(QStringLiteral("EpwImportButton"));
    EpwImportButton->setToolTip(
        QStringLiteral("Климат из файла погоды EnergyPlus: часовые данные типового или экстремального года, "
                       "или среднемесячные значения"));
    onCommand(EpwImportButton, &QPushButton::clicked, &TMainForm::EpwImportButtonClick);
    Inputs.push_back(EpwImportButton);
    auto* importRow = new QHBoxLayout;
    importRow->addWidget(EpwImportButton);
    importRow->addStretch(1);
    layout->addLayout(importRow);
    layout->addStretch(1);
    Tabs->addTab(page, QStringLiteral("Климатические данные"));
}

void TMainForm::buildEnclosureTab()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    const QString sep = QString(QLatin1Char(decimalSeparator()));

    BorderComboBox = new QComboBox;
    BorderComboBox->setObjectName(QStringLiteral("BorderComboBox"));
    for (int b = 0; b < BorderCount; ++b) BorderComboBox->addItem(QString::fromUtf8(borderName(b)));
    BorderComboBox->setCurrentIndex(0);
    LayerListBox = new QListWidget;
    LayerListBox->setObjectName(QStringLiteral("LayerListBox"));
    LayerListBox->setSelectionMode(QAbstractItemView::SingleSelection);
    LayerName = new QLineEdit;
    LayerName->setObjectName(QStringLiteral("LayerName"));

    auto* left = new QVBoxLayout;
    left->addWidget(labelFor(QStringLiteral("Тип ограждения:"), BorderComboBox));
    left->addWidget(BorderComboBox);
    left->addWidget(labelFor(QStringLiteral("Слои ограждения:"), LayerListBox));
    left->addWidget(LayerListBox, 1);

    auto button = [](QPushButton*& b, const char* name, const char* caption, const char* hint) {
        b = new QPushButton(QString::fromUtf8(caption));
        b->setObjectName(QLatin1String(name));
        b->setToolTip(QString::fromUtf8(hint));
    };
    button(AddLayerButton, "AddLayerButton", "Добавить", "Добавить новый слой");
    button(RemoveLayerButton, "RemoveLayerButton", "Удалить", "Удалить слой");
    button(SaveChangesButton, "SaveChangesButton", "Сохранить", "Сохранить параметры слоя");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(AddLayerButton);
    buttons->addWidget(RemoveLayerButton);
    buttons->addWidget(SaveChangesButton);

    auto* values = new QGroupBox(QStringLiteral("Характеристики слоя ограждения:"));
    auto* valuesLayout = new QGridLayout(values);
    const struct {
        QLineEdit*& field;
        const char* name;
        const char* caption;
        const char* initial;
    } valueFields[] = {
        {LayerThicknessEdit, "LayerThicknessEdit", "Толщина слоя (м):", "0,4"},
        {LayerTeploemkEdit, "LayerTeploemkEdit", "Теплоемкость ( Дж/(кг·К) ):", "840"},
        {LayerPlotnEdit, "LayerPlotnEdit", "Плотность (кг/м³):", "2500"},
        {LayerTeploprovEdit, "LayerTeploprovEdit", "Теплопроводность ( Вт/(м·К) ):", "2,04"},
    };
    int row = 0;
    for (const auto& f : valueFields) {
        f.field = numberEdit(f.name, RealsValidator, numberFieldWidth());
        // The initial texts are written with a comma; shown with the
        // user's own separator.
        f.field->setText(QString::fromUtf8(f.initial).replace(QLatin1Char(','), sep));
        valuesLayout->addWidget(labelFor(QString::fromUtf8(f.caption), f.field), row, 0);
        valuesLayout->addWidget(f.field, row, 1);
        ++row;
    }

    auto* right = new QVBoxLayout;
    right->addWidget(labelFor(QStringLiteral("Наименование слоя:"), LayerName));
    right->addWidget(LayerName);
    right->addLayout(buttons);
    right->addWidget(values);
    right->addStretch(1);

    auto* editor = new QHBoxLayout;
    editor->addLayout(left, 1);
    editor->addLayout(right);
    layout->addLayout(editor, 1);

    AlfaInsideEdit = numberEdit("AlfaInsideEdit", RealsValidator, numberFieldWidth());
    AlfaInsideEdit->setToolTip(QStringLiteral("Коэффициент теплоотдачи"));
    WarmWallDepth = numberEdit("WarmWallDepth", RealsValidator, numberFieldWidth());
    WarmWallDepth->setToolTip(QStringLiteral("Заглубление утеплителя от поверхности грунта"));
    auto* surface = new QGridLayout;
    int column = 0;
    for (auto [field, caption] : {std::pair{AlfaInsideEdit, "Теплоотдача от в-ха (Вт/(м²·К)):"},
                                  std::pair{WarmWallDepth, "Заглубление утепл. стены (м):"}}) {
        surface->addWidget(labelFor(QString::fromUtf8(caption), field), 0, column++);
        surface->addWidget(field, 0, column++);
        surface->setColumnMinimumWidth(column++, 12);
    }
    surface->setColumnStretch(column, 1);
    layout->addLayout(surface);

    Inputs.insert(Inputs.end(), {BorderComboBox, LayerListBox, LayerName, AddLayerButton, RemoveLayerButton,
                                 SaveChangesButton, LayerThicknessEdit, LayerTeploemkEdit, LayerPlotnEdit,
                                 LayerTeploprovEdit, AlfaInsideEdit, WarmWallDepth});
    TextBindings.push_back({AlfaInsideEdit, &CalculationParameters::ConvectiveHeatTransferCoefficient});
    TextBindings.push_back({WarmWallDepth, &CalculationParameters::WarmWallDepth});
    for (const TextBinding& b : TextBindings) {
        connect(b.Edit, &QLineEdit::textChanged, this, [this, b](const QString& t) {
            if (!Filling) Parameters.*(b.Field) = t.toStdString();
        });
    }
    onCommand(TempInsideNumberEdit, &QLineEdit::textChanged, &TMainForm::TempInsideNumberEditChange);

    connect(BorderComboBox, &QComboBox::currentIndexChanged, this, [this] {
        if (!Filling) runCommand([this] { BorderComboBoxChange(); });
    });
    connect(LayerListBox, &QListWidget::itemSelectionChanged, this, [this] {
        if (!Filling) runCommand([this] { LayerListBoxClick(); });
    });
    onCommand(AddLayerButton, &QPushButton::clicked, &TMainForm::AddLayerButtonClick);
    onCommand(RemoveLayerButton, &QPushButton::clicked, &TMainForm::RemoveLayerButtonClick);
    onCommand(SaveChangesButton, &QPushButton::clicked, &TMainForm::SaveChangesButtonClick);
    Tabs->addTab(page, QStringLiteral("Ограждение"));
}

void TMainForm::buildAboutTab()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* name = new QLabel(QStringLiteral("Kellerix"));
    name->setObjectName(QStringLiteral("ProgramNameLabel"));
    QFont bold = name->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.5);
    name->setFont(bold);
    auto* version = new QLabel(QStringLiteral("Версия %1").arg(QLatin1String(Version)));
    version->setObjectName(QStringLiteral("VersionLabel"));
    auto* about = new QLabel(QStringLiteral("Расчет теплопотерь подземной части здания в промерзающий грунт"));
    Label23 = new LinkLabel(QStringLiteral("Страница программы"));
    Label23->setObjectName(QStringLiteral("Label23"));
    Label23->setToolTip(QStringLiteral("Открыть страницу программы"));
    layout->addStretch(1);
    for (QLabel* label : {name, version, about, static_cast<QLabel*>(Label23)}) {
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    // The link takes clicks on its text only.
    layout->setAlignment(Label23, Qt::AlignHCenter);
    layout->addStretch(2);
    connect(Label23, &LinkLabel::clicked, this, [this] { runCommand([this] { Label23Click(); }); });
    Tabs->addTab(page, QStringLiteral("О программе"));
}

// ------------------------------------------------------ controls <-> record

void TMainForm::setParameters(const CalculationParameters& p)
{
    Parameters = p;
    RemovedLevelRows.clear();
    showParameters();
}

void TMainForm::showParameters()
{
    FlagScope filling(Filling);
    for (const TextBinding& b : TextBindings) b.Edit->setText(qtext(Parameters.*(b.Field)));
    SurfTempCheckBox->setChecked(Parameters.SurfTempWrite);
    ClimateImportCheckBox->setChecked(Parameters.ClimateImport);
    ReportCheckBox->setChecked(Parameters.Report);
    ConservativeModelCheckBox->setChecked(Parameters.ConservativeModel);
    showLevelTable();
    for (int r = 0; r < SoilParameterCount; ++r)
        SoilLayerParsGrid->item(r, 1)->setText(qtext(Parameters.SoilTexts[static_cast<std::size_t>(r)]));
    for (const ClimateBinding& b : ClimateBindings)
        for (int m = 1; m <= 12; ++m) b.Grid->item(0, m - 1)->setText(qtext((Parameters.*(b.Series))[m]));
    refillLayerList(false);
}

void TMainForm::showLevelTable()
{
    FlagScope filling(Filling);
    const int rows = static_cast<int>(Parameters.Levels.size());
    TempInsideGrid->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        const TemperatureLevel& level = Parameters.Levels[static_cast<std::size_t>(r)];
        for (int c = 0; c < 14; ++c) {
            const std::string& value = c == 0 ? level.Name : c == 1 ? level.Height : level.Temp[c - 1];
            QTableWidgetItem* item = TempInsideGrid->item(r, c);
            if (!item) TempInsideGrid->setItem(r, c, item = new QTableWidgetItem);
            item->setText(qtext(value));
        }
    }
    fitLevelColumns();
}

void TMainForm::fitLevelColumns()
{
    // 112 pixels a column, more where a title or a text needs it.
    for (int c = 0; c < TempInsideGrid->columnCount(); ++c) {
        TempInsideGrid->resizeColumnToContents(c);
        if (TempInsideGrid->columnWidth(c) < 112) TempInsideGrid->setColumnWidth(c, 112);
    }
}

void TMainForm::setLevelRowCount(int count)
{
    RemovedLevelRows.resize(Parameters.Levels, static_cast<std::size_t>(std::max(count, 0)));
    showLevelTable();
}

void TMainForm::levelCellChanged(int row, int column)
{
    if (Filling || row < 0 || row >= static_cast<int>(Parameters.Levels.size())) return;
    TemperatureLevel& level = Parameters.Levels[static_cast<std::size_t>(row)];
    std::string value = TempInsideGrid->item(row, column)->text().toStdString();
    if (column == 0)
        level.Name = std::move(value);
    else if (column == 1)
        level.Height = std::move(value);
    else
        level.Temp[column - 1] = std::move(value);
}

void TMainForm::soilCellChanged(int row, int column)
{
    if (Filling || column != 1) return;
    Parameters.SoilTexts[static_cast<std::size_t>(row)] = SoilLayerParsGrid->item(row, 1)->text().toStdString();
}

void TMainForm::focusChanged(QWidget* old, QWidget* now)
{
    // The soil table converts its texts when the focus leaves it for
    // another control of the program; Start converts them itself.
    auto inSoilTable = [this](QWidget* w) { return w && (w == SoilLayerParsGrid || SoilLayerParsGrid->isAncestorOf(w)); };
    if (!inSoilTable(old) || !now || inSoilTable(now) || now == CalkButton) return;
    runCommand([this] { SoilLayerParsGridExit(); });
}

void TMainForm::setInputsEnabled(bool enabled)
{
    for (QWidget* w : Inputs) w->setEnabled(enabled);
    updateGridGradingEdits();
    StopButton->setVisible(!enabled);
    if (!enabled) StopButton->setFocus();
}

void TMainForm::updateGridGradingEdits()
{
    const bool on = ConservativeModelCheckBox->isChecked() && ConservativeModelCheckBox->isEnabled();
    for (QLineEdit* e : {FinestStepEdit, GridGrowthEdit, CoarsestStepEdit}) e->setEnabled(on);
}

// ------------------------------------------------------------ commands

void TMainForm::runCommand(const std::function<void()>& command)
{
    try {
        command();
    } catch (const kellerix::ConversionError& e) {
        // The conversion's own text names no entry; the window's record does.
        reportError(qtext(withEntryNamed(e.what(), Parameters)));
    } catch (const kellerix::Error& e) {
        reportError(qtext(e.what()));
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Внутренняя ошибка программы: %1").arg(qtext(e.what())));
    } catch (...) {
        reportError(QStringLiteral("Внутренняя ошибка программы"));
    }
}

void TMainForm::reportError(const QString& message)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Kellerix"), message, QMessageBox::Ok, this);
    box.exec();
}

void TMainForm::FormCreate()
{
    StartupLoad = true;
    try {
        OpenButtonClick();
    } catch (...) {
        StartupLoad = false;
        throw;
    }
    StartupLoad = false;

    QStringList titles;
    for (const char* t : LevelColumnTitles) titles << QString::fromUtf8(t);
    TempInsideGrid->setHorizontalHeaderLabels(titles);
    fitLevelColumns();

    setLevelRowCount(parseInt(Parameters.TemperatureLevelsCount));

    SoilLayerParsGrid->setHorizontalHeaderLabels({QStringLiteral("Параметр"), QStringLiteral("Значение")});
    for (int r = 0; r < SoilParameterCount; ++r) SoilLayerParsGrid->item(r, 0)->setText(QString::fromUtf8(SoilRowTitles[r]));

    runUpdateReminder();
}

QString TMainForm::askParameterFile(bool save)
{
    QFileDialog dialog(this, save ? QStringLiteral("Сохранение параметров расчета")
                                  : QStringLiteral("Загрузка параметров расчета"));
    dialog.setObjectName(save ? QStringLiteral("SaveDialog") : QStringLiteral("OpenDialog"));
    dialog.setNameFilter(ParameterFileFilter);
    dialog.setDefaultSuffix(QStringLiteral("gvp"));
    dialog.setDirectory(QCoreApplication::applicationDirPath());
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

void TMainForm::OpenButtonClick()
{
    QString path;
    if (StartupLoad) {
        // default.gvp of the working directory, else the copy installed
        // with the program; without either the reader's defaults.
        path = QString::fromLatin1(DefaultParametersFile);
        const QString installed = QDir(DataDirectory).filePath(path);
        if (!QFileInfo::exists(path) && !DataDirectory.isEmpty() && QFileInfo::exists(installed)) path = installed;
    } else {
        path = askParameterFile(false);
        if (path.isEmpty()) return;
    }
    RemovedLevelRows.clear();
    ParameterLoadReport report;
    {
        struct ShowAfterwards {
            TMainForm* form;
            ~ShowAfterwards() { form->showParameters(); }
        } show{this};
        report = loadParameters(Parameters, path.toStdString(), decimalSeparator());
    }
    reportLoadWarnings(path, report);
}

// The defaults a load took, in one message box after the load. A file
// that is not there (the start-up load without default.gvp) reads as empty
// by the file's rules and shows as the empty form itself.
void TMainForm::reportLoadWarnings(const QString& path, const ParameterLoadReport& report)
{
    if (report.Warnings.empty() || !QFileInfo::exists(path)) return;
    QString text;
    if (report.EntriesFound == 0) {
        text = QStringLiteral("В файле «%1» нет ни одного параметра расчета: все значения приняты по умолчанию.")
                   .arg(path);
    } else {
        constexpr std::size_t Shown = 20;
        text = QStringLiteral("Файл «%1» загружен, но не все значения прочитаны:").arg(path);
        // A default in a listed level or layer changes the building (a
        // phantom level, a dropped insulation): an error, shown first.
        if (!report.ListedEntryWarnings.empty())
            text = QStringLiteral("Ошибка: в файле «%1» у перечисленных уровней и слоев %2 записей нет или они не "
                                  "читаются; принятые вместо них значения меняют здание. Проверьте уровни и слои:")
                       .arg(path)
                       .arg(report.ListedEntryWarnings.size());
        std::vector<std::string> warnings = report.ListedEntryWarnings;
        for (const std::string& warning : report.Warnings)
            if (std::find(warnings.begin(), warnings.end(), warning) == warnings.end()) warnings.push_back(warning);
        for (std::size_t i = 0; i < warnings.size() && i < Shown; ++i)
            text += QLatin1Char('\n') + qtext(warnings[i]);
        if (warnings.size() > Shown) text += QStringLiteral("\n… и еще %1.").arg(warnings.size() - Shown);
    }
    const bool error = !report.ListedEntryWarnings.empty() && report.EntriesFound > 0;
    QMessageBox box(error ? QMessageBox::Critical : QMessageBox::Warning, QStringLiteral("Kellerix"), text,
                    QMessageBox::Ok, this);
    box.exec();
}

void TMainForm::SaveButtonClick()
{
    const QString path = askParameterFile(true);
    if (path.isEmpty()) return;
    saveParameters(Parameters, path.toStdString(), decimalSeparator());
}

void TMainForm::openWebPage(const QString& path)
{
    QSettings settings(QStringLiteral("Kellerix"), QStringLiteral("Kellerix"));
    QString host = settings.value(QStringLiteral("WebHost")).toString().trimmed();
    QUrl url;
    if (host.isEmpty()) {
        url = QUrl::fromLocalFile(QDir(DataDirectory).filePath(QStringLiteral("help.html")));
    } else {
        if (!host.contains(QStringLiteral("://"))) host.prepend(QStringLiteral("https://"));
        while (host.endsWith(QLatin1Char('/'))) host.chop(1);
        url = QUrl(host + path);
    }
    QDesktopServices::openUrl(url);
}

void TMainForm::HelpButtonClick() { openWebPage(QStringLiteral("/help")); }

void TMainForm::Label23Click() { openWebPage(QStringLiteral("/kellerix")); }

void TMainForm::runUpdateReminder()
{
    QSettings settings(QStringLiteral("Kellerix"), QStringLiteral("Kellerix"));
    settings.beginGroup(QStringLiteral("Update"));
    const QString key = QStringLiteral("UpdateCheckCounter");
    int counter = 5;
    if (!tryParseInt(settings.value(key).toString().toStdString(), counter)) counter = 5;
    if (counter == 5) settings.setValue(key, QStringLiteral("5"));
    if (counter < 5) {
        settings.setValue(key, QString::number(counter + 1));
        return;
    }
    QMessageBox box(QMessageBox::Question, QStringLiteral("Проверка обновления"),
                    QStringLiteral("Проверить обновнение программы?"), QMessageBox::Yes | QMessageBox::No, this);
    if (box.exec() != QMessageBox::Yes) return;
    Label23Click();
    settings.setValue(key, QStringLiteral("0"));
}

// ------------------------------------------------------- weather files

void TMainForm::EpwImportButtonClick()
{
    QFileDialog dialog(this, QStringLiteral("Импорт файла погоды EPW"));
    dialog.setObjectName(QStringLiteral("EpwDialog"));
    dialog.setNameFilter(QStringLiteral("Файлы погоды EnergyPlus (*.epw)"));
    dialog.setDirectory(QCoreApplication::applicationDirPath());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString path = dialog.selectedFiles().constFirst();
    const std::vector<EpwRecord> year = readEpwYear(path.toStdString());

    // Where the year goes: one of the two hourly climate files of the
    // working folder, or the monthly table.
    QMessageBox choice(QMessageBox::Question, QStringLiteral("Импорт EPW"),
                       QStringLiteral("Куда загрузить данные файла «%1»?").arg(QFileInfo(path).fileName()),
                       QMessageBox::Yes | QMessageBox::No | QMessageBox::Apply | QMessageBox::Cancel, this);
    choice.button(QMessageBox::Yes)->setText(QStringLiteral("Типовой год (Climate.csv)"));
    choice.button(QMessageBox::No)->setText(QStringLiteral("Экстремальный год (extremeclimate.csv)"));
    choice.button(QMessageBox::Apply)->setText(QStringLiteral("Среднемесячные значения"));
    choice.button(QMessageBox::Cancel)->setText(QStringLiteral("Отмена"));
    choice.setDefaultButton(QMessageBox::Cancel);
    const int answer = choice.exec();
    const char sep = decimalSeparator();

    if (answer == QMessageBox::Apply) {
        const MonthlyClimateMeans means = monthlyMeans(year);
        // Two decimals, as such tables are usually written.
        const auto fill = [&](Monthly<std::string>& series, const std::array<Ext, 12>& values) {
            for (int m = 1; m <= 12; ++m) series[m] = formatGeneral(roundTo(values[static_cast<std::size_t>(m - 1)], -2), sep);
        };
        fill(Parameters.AirTemperature, means.AirTemperature);
        fill(Parameters.AirTemperatureAmplitude, means.Amplitude);
        fill(Parameters.WindVelocity, means.WindVelocity);
        fill(Parameters.Irradiance, means.Irradiance);
        showParameters();
        return;
    }
    if (answer != QMessageBox::Yes && answer != QMessageBox::No) return;

    const QString name = QLatin1String(answer == QMessageBox::Yes ? TypicalClimateFileName : ExtremeClimateFileName);
    const QString target = QDir::current().filePath(name);
    if (QFileInfo::exists(target)) {
        QMessageBox replace(QMessageBox::Question, QStringLiteral("Импорт EPW"),
                            QStringLiteral("Файл «%1» уже есть в рабочей папке. Заменить его?").arg(name),
                            QMessageBox::Yes | QMessageBox::No, this);
        replace.setDefaultButton(QMessageBox::No);
        if (replace.exec() != QMessageBox::Yes) return;
    }
    writeFileAtomically(target.toStdString(), climateFileText(year, sep));
}

// ----------------------------------------------------------- the run

void TMainForm::CalkButtonClick()
{
    SoilLayerParsGridExit();
    // The surface files go into the working folder after the run: a folder
    // that cannot take them is found now, not after the calculation.
    if (Parameters.SurfTempWrite)
        probeFolder(QDir::currentPath().toStdString(), {SurfTempFile1Name, SurfTempFile2Name});
    // The banner tells what makes the results doubtful before they come:
    // a small block, walls beyond the standard model.
    std::string warnings;
    for (const auto& warning : {blockSizeWarning(Parameters, decimalSeparator()),
                                stiffWallWarning(Parameters, decimalSeparator())})
        if (warning) warnings += (warnings.empty() ? "" : "\n") + *warning;
    BlockSizeWarningText->setText(qtext(warnings));
    BlockSizeWarning->setVisible(!warnings.empty());
    ProgressBar->setRange(0, 1);
    ProgressBar->setValue(0);
    setInputsEnabled(false);
    Job->start(Parameters, decimalSeparator(), QDir::currentPath());
}

void TMainForm::StopButtonClick() { Job->cancel(); }

void TMainForm::ConvergeButtonClick()
{
    SoilLayerParsGridExit();
    BlockSizeWarning->hide();
    ProgressBar->setRange(0, 1);
    ProgressBar->setValue(0);
    setInputsEnabled(false);
    Job->startConvergence(Parameters, decimalSeparator(), QDir::currentPath(), DefaultRefinementRatio);
}

void TMainForm::convergenceFinished(const std::shared_ptr<const GridConvergenceStudy>& study)
{
    setInputsEnabled(true);
    delete Convergence;
    Convergence = new ConvergenceDialog(*study, decimalSeparator(), this);
    Convergence->show();
}

void TMainForm::runFinished(const std::shared_ptr<CalculationOutcome>& outcome)
{
    setInputsEnabled(true);
    // Start values are no result: neither shown nor written.
    if (const std::optional<std::string> noResult = noResultMessage(outcome->Results->Results)) {
        reportError(qtext(*noResult + "; результаты не показаны, прежние остались."));
        return;
    }
    runCommand([&] {
        RunResults& run = *outcome->Results;
        const std::vector<std::string> names =
            levelNames(Parameters, static_cast<int>(run.Results.LevelMaxLoss.size()));
        // The pictures copy what the tables show; the run's fields go with it.
        ResultGridForm->setRunDescription(QString::fromStdString(run.ModelAndGrid));
        ResultGridForm->setPictures(plots::makePictures(run.Results, run.History, run.FinalField, run.LowestField,
                                                        run.Grid, run.DimensionStep, run.FreezingTemperature, names,
                                                        decimalSeparator(), run.BlockCoordinates));
        std::vector<std::string> warnings;
        try {
            warnings = completeRun(run, outcome->Parameters, names, ResultGridForm->view(),
                                   QDir::currentPath().toStdString(), decimalSeparator());
        } catch (...) {
            // The results stay, even when a file or the report failed.
            Results = std::move(run.Results);
            ResultGridForm->refresh();
            throw;
        }
        Results = std::move(run.Results);
        ResultGridForm->refresh();
        ResultGridForm->showResults();
        for (const std::string& warning : warnings) reportError(qtext(warning));
    });
}

// --------------------------------------------------- levels and soil

void TMainForm::TempInsideNumberEditChange()
{
    if (Filling) return;
    const int n = parseInt(text(TempInsideNumberEdit));
    if (n > 0) setLevelRowCount(n);
}

void TMainForm::SaveTempLevelsButtonClick()
{
    const char sep = decimalSeparator();
    const int n = parseInt(text(TempInsideNumberEdit));
    float sum = 0;
    for (int r = 0; r < n; ++r) {
        const std::string height =
            r < static_cast<int>(Parameters.Levels.size()) ? Parameters.Levels[static_cast<std::size_t>(r)].Height : "";
        sum = static_cast<float>(Ext(sum) + parseReal(height, sep));
    }
    HouseDepthEdit->setText(qtext(formatGeneral(roundTo(sum, -1), sep)));
}

void TMainForm::SoilLayerParsGridExit() { convertSoilTable(Parameters, decimalSeparator()); }

// ------------------------------------------------------ layer editor

void TMainForm::refillLayerList(bool selectFirst)
{
    {
        FlagScope filling(Filling);
        LayerListBox->clear();
        const int b = BorderComboBox->currentIndex();
        for (int i = 0; i < layerCount(Parameters, b); ++i)
            LayerListBox->addItem(qtext(Parameters.LayerNamesArray[static_cast<std::size_t>(b)][static_cast<std::size_t>(i)]));
    }
    if (selectFirst && LayerListBox->count() > 0) {
        selectLayer(0);
        LayerListBoxClick();
    }
}

int TMainForm::selectedLayer() const
{
    const QList<QListWidgetItem*> items = LayerListBox->selectedItems();
    return items.isEmpty() ? -1 : LayerListBox->row(items.constFirst());
}

void TMainForm::selectLayer(int position)
{
    FlagScope filling(Filling);
    if (position < 0) {
        LayerListBox->clearSelection();
        LayerListBox->setCurrentRow(-1);
    } else {
        LayerListBox->setCurrentRow(position, QItemSelectionModel::ClearAndSelect);
    }
}

void TMainForm::BorderComboBoxChange() { refillLayerList(true); }

void TMainForm::LayerListBoxClick()
{
    const int s = selectedLayer();
    if (s < 0) return;
    const auto b = static_cast<std::size_t>(BorderComboBox->currentIndex());
    const auto slot = static_cast<std::size_t>(s);
    const char sep = decimalSeparator();
    LayerName->setText(qtext(Parameters.LayerNamesArray[b][slot]));
    QLineEdit* fields[4] = {LayerThicknessEdit, LayerTeploemkEdit, LayerPlotnEdit, LayerTeploprovEdit};
    for (std::size_t v = 0; v < 4; ++v)
        fields[v]->setText(qtext(formatGeneral(roundTo(Parameters.LayerParsArray[b][slot][v], -3), sep)));
}

void TMainForm::storeLayerValues(int slot)
{
    const auto b = static_cast<std::size_t>(BorderComboBox->currentIndex());
    const char sep = decimalSeparator();
    const QLineEdit* fields[4] = {LayerThicknessEdit, LayerTeploemkEdit, LayerPlotnEdit, LayerTeploprovEdit};
    for (std::size_t v = 0; v < 4; ++v)
        Parameters.LayerParsArray[b][static_cast<std::size_t>(slot)][v] = parseFloat(text(fields[v]), sep);
}

void TMainForm::AddLayerButtonClick()
{
    if (LayerListBox->count() >= EditorLayerLimit) return;
    if (LayerName->text().isEmpty()) throw EmptyLayerName();
    int s = selectedLayer();
    if (s < 0) {
        s = LayerListBox->count() - 1;
        selectLayer(s);
    }
    const int b = BorderComboBox->currentIndex();
    LayerNames& names = Parameters.LayerNamesArray[static_cast<std::size_t>(b)];
    LayerPars& values = Parameters.LayerParsArray[static_cast<std::size_t>(b)];
    for (int k = layerCount(Parameters, b) - 1; k >= s + 1; --k) {
        names[static_cast<std::size_t>(k + 1)] = names[static_cast<std::size_t>(k)];
        values[static_cast<std::size_t>(k + 1)] = values[static_cast<std::size_t>(k)];
    }
    const int slot = s + 1;
    names[static_cast<std::size_t>(slot)] = text(LayerName);
    {
        FlagScope filling(Filling);
        LayerListBox->insertItem(slot, LayerName->text());
    }
    storeLayerValues(slot);
    selectLayer(slot);
    LayerListBoxClick();
}

void TMainForm::RemoveLayerButtonClick()
{
    const int s = selectedLayer();
    if (s < 0) return;
    const int b = BorderComboBox->currentIndex();
    LayerNames& names = Parameters.LayerNamesArray[static_cast<std::size_t>(b)];
    LayerPars& values = Parameters.LayerParsArray[static_cast<std::size_t>(b)];
    const int last = layerCount(Parameters, b) - 1;
    for (int k = s; k < last; ++k) {
        names[static_cast<std::size_t>(k)] = names[static_cast<std::size_t>(k + 1)];
        values[static_cast<std::size_t>(k)] = values[static_cast<std::size_t>(k + 1)];
    }
    if (last >= 0) {
        names[static_cast<std::size_t>(last)].clear();
        values[static_cast<std::size_t>(last)] = {0, 0, 0, 0};
    }
    FlagScope filling(Filling);
    delete LayerListBox->takeItem(s);
    selectLayer(-1);
}

void TMainForm::SaveChangesButtonClick()
{
    const int s = selectedLayer();
    if (s < 0) return;
    if (LayerName->text().isEmpty()) throw EmptyLayerName();
    const auto b = static_cast<std::size_t>(BorderComboBox->currentIndex());
    LayerListBox->item(s)->setText(LayerName->text());
    Parameters.LayerNamesArray[b][static_cast<std::size_t>(s)] = text(LayerName);
    storeLayerValues(s);
}
