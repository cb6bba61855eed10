/*
 * Builds the calculation report and writes it as a paged A4 PDF. A snapshot of the parameters and
 * run results becomes an ordered list of blocks, each an HTML fragment or a picture; the list is
 * measured for the device, placed on pages and then painted. Placement is finished before painting
 * starts, because the footer of the first page already states the page total. Blocks refer to
 * pictures held by the snapshot or by the report builder, and placed blocks refer to blocks, so
 * all of these must live until painting ends. The PDF is completed in memory before the file is
 * written.
 */
#include "plots/calculation_report.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QFileInfo>
#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

#include <cmath>
#include <utility>

#include "kellerix_version.h"
#include "model/file_io.h"
#include "model/io_error.h"
#include "model/number_text.h"
#include "plots/energy_chart.h"
#include "plots/geometry_picture.h"
#include "plots/pictures.h"
#include "plots/qt_text.h"
#include "results/energy_balance.h"
#include "simulation/block_size.h"
#include "simulation/climate_file.h"
#include "simulation/standard_methods.h"
#include "simulation/wall_stiffness.h"

namespace kellerix::plots {
namespace {

// Texts are translated in the context "CalculationReport".
QString shown(const char* text) { return QCoreApplication::translate("CalculationReport", text); }

// Text that comes from parameters, names or messages passes through here before it joins a block's
// HTML; a layer named "a<b" would otherwise be read as the start of a tag.
QString esc(const QString& text) { return text.toHtmlEscaped(); }
QString esc(const std::string& text) { return qtext(text).toHtmlEscaped(); }

// The pictures are laid out for this many units across, as the window's
// and the files' pictures are (plots/picture_files.h), and scaled to the
// page; their text at this size in those units.
constexpr double PictureUnits = 1000;
constexpr int PictureFontPixels = 15;
// A table longer than this goes on in a further table with the same
// header, so no table is taller than a page.
constexpr int TableRowsPerPiece = 28;

// One piece of the report, laid out whole on one page: a heading, a
// paragraph, a table (or a piece of one), or a picture.
struct Block {
    QString Html;                    // empty for a picture
    // Not owned. It points into the source's Pictures or at geometry_ or energy_ of the
    // ReportText, which therefore have to outlive the painting.
    const Picture* Shown = nullptr;  // the picture, painted by its own code (vector graphics)
    double Aspect = 0;               // the picture's height over its width
    bool NewPage = false;            // starts a page
    bool KeepWithNext = false;       // a heading: on the page of what follows it
};

// The report's pieces, in order.
class ReportText {
public:
    ReportText(const ReportSource& source) : s_(source) {}

    std::vector<Block> blocks();

private:
    QString num(double value, int decimals) const
    {
        // NaN and infinity come out as a dash, which lets callers pass a quotient without testing
        // it first.
        if (!std::isfinite(value)) return QStringLiteral("—");
        return qtext(formatGeneral(roundTo(static_cast<Ext>(value), -decimals), s_.DecimalSeparator));
    }
    // A number as the result files write it (9 significant digits), with
    // the report's decimal separator.
    QString exact(float value) const
    {
        // Nine significant digits are enough to tell any two floats apart. QString::number ignores
        // the locale and writes a point, so the point is what gets replaced below.
        QString text = QString::number(static_cast<double>(value), 'g', 9);
        if (s_.DecimalSeparator != '.') text.replace(QLatin1Char('.'), QLatin1Char(s_.DecimalSeparator));
        return text;
    }
    // A text the user typed, as typed.
    static QString typed(const std::string& text) { return esc(text); }
    // A null picture adds nothing, so the result of pictureNamed can be passed straight in. The
    // aspect fixes the height on paper: the text area is 210 - 20 - 15 = 175 mm wide, so 0.55
    // makes the picture about 96 mm tall.
    void picture(const Picture* picture, double aspect)
    {
        if (picture) blocks_.push_back({{}, picture, aspect, false, false});
    }
    // The HTML goes in as it is, so the caller escapes whatever is not markup. In contrast,
    // heading() takes plain text and escapes it itself; escaping before that call would show
    // entities such as &amp; on the page.
    void add(const QString& html, bool keepWithNext = false)
    {
        blocks_.push_back({html, nullptr, 0, false, keepWithNext});
    }
    void heading(int level, const QString& text, bool newPage = false)
    {
        // The first arg fills both %1 marks, so level 2 gives <h2>%2</h2>, and the second then
        // puts the text in. Headings are added with KeepWithNext set, so that paginate() does not
        // leave one alone at the foot of a page.
        blocks_.push_back({QStringLiteral("<h%1>%2</h%1>").arg(level).arg(esc(text)), nullptr, 0, newPage, true});
    }
    void paragraph(const QString& escapedHtml) { add(QStringLiteral("<p>%1</p>").arg(escapedHtml)); }
    // A table: a header row and rows of cells (already escaped), in pieces
    // of at most TableRowsPerPiece rows, each with the header.
    void table(const QStringList& header, const std::vector<QStringList>& rows)
    {
        std::size_t first = 0;
        // The test stands at the end so that an empty table still prints its header once. With 60
        // rows the pieces hold 28, 28 and 4.
        do {
            QString html =
                QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><tr>");
            for (const QString& h : header) html += QStringLiteral("<th>%1</th>").arg(h);
            html += QStringLiteral("</tr>");
            const std::size_t last = std::min(rows.size(), first + TableRowsPerPiece);
            for (std::size_t r = first; r < last; ++r) {
                html += QStringLiteral("<tr>");
                for (const QString& cell : rows[r]) html += QStringLiteral("<td>%1</td>").arg(cell);
                html += QStringLiteral("</tr>");
            }
            add(html + QStringLiteral("</table>"));
            first = last;
        } while (first < rows.size());
    }

    void titleBlock();
    void inputData();
    void enclosures();
    void method();
    void results();
    void comparison();
    void formulas();
    void filesPage();
    // Finds a picture by its file stem. The source keeps ownership, and null means no picture of
    // that name was made for this run.
    const Picture* pictureNamed(const QString& stem) const
    {
        for (const auto& p : s_.Pictures)
            if (p && p->fileStem() == stem) return p.get();
        return nullptr;
    }

    // A reference, not a copy: the source must outlive this object.
    const ReportSource& s_;
    std::vector<Block> blocks_;
    // Pictures made while the blocks are built. They are members rather than locals because the
    // blocks keep bare pointers to them and are painted long after the method that made them has
    // returned.
    std::unique_ptr<GeometryPicture> geometry_;
    std::unique_ptr<EnergyChartPicture> energy_;
};

// The order of calls is the order in print. Section 1.5 is added from within inputData(), 3.4 from
// results() and 3.5 from comparison(). The list is moved out, but its pictures stay with this
// object; a further call replaces those pictures, so blocks from an earlier call must no longer be
// in use by then.
std::vector<Block> ReportText::blocks()
{
    blocks_.clear();
    titleBlock();
    inputData();
    method();
    results();
    filesPage();
    return std::move(blocks_);
}

// The digest is taken over the bytes held in the source, not over the file as it may now be on
// disk. Without such bytes the answer is empty, and the title page then says that the data were
// not saved in this form.
QString fileSha256(const ReportSource& s)
{
    if (!s.ParametersBytes) return {};
    const QByteArray bytes(s.ParametersBytes->data(), static_cast<qsizetype>(s.ParametersBytes->size()));
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

void ReportText::titleBlock()
{
    add(QStringLiteral("<h1 align=\"center\">%1</h1>")
            .arg(esc(QCoreApplication::translate("CalculationReport", "Расчет теплопотерь подземной части здания "
                                                                      "в промерзающий грунт"))));
    add(QStringLiteral("<p align=\"center\">%1</p>")
            .arg(esc(QCoreApplication::translate("CalculationReport", "Отчет о расчете"))));
    const QString sha = fileSha256(s_);
    // A date given in the source is printed exactly as it stands; today's date is the fallback.
    const QString date = s_.Date.isEmpty() ? QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) : s_.Date;
    // The cells are finished HTML. The rows for the engineer and the signature hold nothing but
    // line breaks, which give the empty cells enough height to be filled in by hand.
    std::vector<QStringList> rows{
        {esc(QCoreApplication::translate("CalculationReport", "Файл параметров")),
         esc(QFileInfo(qtext(s_.ParametersPath)).fileName())},
        {esc(QCoreApplication::translate("CalculationReport", "SHA-256 файла параметров")),
         // On one line, in a face without ligatures: read back, it is the
         // digest a checksum program prints.
         sha.isEmpty()
             ? esc(QCoreApplication::translate("CalculationReport",
                                               "нет: расчет сделан по данным, не сохраненным в файл в этом виде"))
             : QStringLiteral("<span style=\"font-family: 'DejaVu Sans Mono'; font-size: 7.5pt; white-space: pre\">%1"
                              "</span>")
                   .arg(sha)},
        {esc(QCoreApplication::translate("CalculationReport", "Дата отчета")), esc(date)},
        {esc(QCoreApplication::translate("CalculationReport", "Программа")),
         esc(QStringLiteral("Kellerix " KELLERIX_VERSION))},
        {esc(QCoreApplication::translate("CalculationReport", "Модель и сетка")), esc(s_.ModelAndGrid)},
        {esc(QCoreApplication::translate("CalculationReport", "Инженер (фамилия, инициалы)")),
         QStringLiteral("<br/><br/>")},
        {esc(QCoreApplication::translate("CalculationReport", "Подпись")), QStringLiteral("<br/><br/>")},
    };
    table({esc(QCoreApplication::translate("CalculationReport", "Поле")),
           esc(QCoreApplication::translate("CalculationReport", "Значение"))},
          rows);
}

void ReportText::inputData()
{
    const CalculationParameters& p = s_.Parameters;
    // The third argument starts a new page, which leaves the title block on a page of its own.
    heading(2, QCoreApplication::translate("CalculationReport", "1. Исходные данные"), true);
    heading(3, QCoreApplication::translate("CalculationReport", "1.1. Размеры массива грунта и здания"));
    table({esc(QCoreApplication::translate("CalculationReport", "Размер")),
           esc(QCoreApplication::translate("CalculationReport", "Глубина, м")),
           esc(QCoreApplication::translate("CalculationReport", "Длина, м")),
           esc(QCoreApplication::translate("CalculationReport", "Ширина, м"))},
          {{esc(QCoreApplication::translate("CalculationReport", "Массив грунта (расчетный блок)")), typed(p.Depth),
            typed(p.Length), typed(p.Width)},
           {esc(QCoreApplication::translate("CalculationReport", "Угол здания в блоке")), typed(p.HouseDepth),
            typed(p.HouseLength), typed(p.HouseWidth)}});
    // The typed depth is put into the sentence before escaping, so one esc() covers both. Other
    // paragraphs built with arg() follow the same order.
    paragraph(esc(QCoreApplication::translate(
                      "CalculationReport",
                      "Блок содержит четверть здания: здание — угол, отраженный относительно двух граней блока, "
                      "проходящих через помещение. Утепленная часть стен — до глубины %1 м.")
                      .arg(qtext(p.WarmWallDepth))));
    // The drawing needs sizes that can be read as numbers and make a geometry. When they do not,
    // the picture is left out and the report goes on, since the table above shows the sizes as
    // typed.
    const GeometryReading reading = readGeometry(p, s_.DecimalSeparator);
    if (reading.Geometry) {
        geometry_ = std::make_unique<GeometryPicture>(p, s_.DecimalSeparator);
        picture(geometry_.get(), 0.55);
    }

    heading(3, QCoreApplication::translate("CalculationReport",
                                           "1.2. Подземные уровни и температура помещений по месяцам, °C"));
    QStringList header{esc(QCoreApplication::translate("CalculationReport", "Уровень")),
                       esc(QCoreApplication::translate("CalculationReport", "Высота, м"))};
    // Month arrays are indexed by the month's number, 1 to 12, here and in the climate table
    // below; index 0 is not read.
    for (int m = 1; m <= 12; ++m) header << QString::number(m);
    std::vector<QStringList> rows;
    for (std::size_t v = 0; v < p.Levels.size(); ++v) {
        const TemperatureLevel& level = p.Levels[v];
        // The names handed over with the source take precedence. A level beyond the end of that
        // list falls back on the name in the parameters.
        QStringList row{esc(v < s_.LevelNames.size() ? s_.LevelNames[v] : level.Name), typed(level.Height)};
        for (int m = 1; m <= 12; ++m) row << typed(level.Temp[m]);
        rows.push_back(row);
    }
    table(header, rows);

    heading(3, QCoreApplication::translate("CalculationReport", "1.3. Грунт"));
    // Paired with SoilTexts by index, so the order here must follow the order there. The macro
    // merely marks the literals for translation; the lookup happens in shown() at run time. Too
    // few entries would leave null pointers at the end of the array.
    static const char* const SoilNames[SoilParameterCount] = {
        QT_TRANSLATE_NOOP("CalculationReport", "Плотность сухого грунта, кг/м³"),
        QT_TRANSLATE_NOOP("CalculationReport", "Суммарная влажность грунта, доли массы сухого грунта"),
        QT_TRANSLATE_NOOP("CalculationReport", "Температура промерзания, °C"),
        QT_TRANSLATE_NOOP("CalculationReport", "Теплоемкость талого грунта, Дж/(кг·К)"),
        QT_TRANSLATE_NOOP("CalculationReport", "Теплопроводность талого грунта, Вт/(м·К)"),
        QT_TRANSLATE_NOOP("CalculationReport", "Теплоемкость мерзлого грунта, Дж/(кг·К)"),
        QT_TRANSLATE_NOOP("CalculationReport", "Теплопроводность мерзлого грунта, Вт/(м·К)"),
    };
    rows.clear();
    for (int i = 0; i < SoilParameterCount; ++i)
        rows.push_back({esc(shown(SoilNames[i])), typed(p.SoilTexts[static_cast<std::size_t>(i)])});
    rows.push_back({esc(QCoreApplication::translate("CalculationReport", "Полуширина полосы промерзания Δ, K")),
                    typed(p.FrostPenetrationSmoothing)});
    rows.push_back({esc(QCoreApplication::translate("CalculationReport", "Начальная температура грунта, °C")),
                    typed(p.InitialSoilTemperature)});
    rows.push_back({esc(QCoreApplication::translate(
                        "CalculationReport", "Коэффициент теплообмена у внутренних поверхностей α_в, Вт/(м²·К)")),
                    typed(p.ConvectiveHeatTransferCoefficient)});
    table({esc(QCoreApplication::translate("CalculationReport", "Свойство")),
           esc(QCoreApplication::translate("CalculationReport", "Значение"))},
          rows);

    heading(3, QCoreApplication::translate("CalculationReport", "1.4. Климат"));
    // Hourly climate does not remove the monthly table: it is printed in both cases, and a second
    // paragraph then says what the table still governs.
    if (p.ClimateImport) {
        paragraph(
            esc(QCoreApplication::translate(
                    "CalculationReport",
                    "Почасовые записи типового года из файла «%1»; с начала периода вывода результатов — "
                    "экстремального года из файла «%2» (8760 записей: солнечная радиация, температура "
                    "воздуха, скорость ветра).")
                    .arg(QString::fromLatin1(TypicalClimateFileName), QString::fromLatin1(ExtremeClimateFileName))));
    }
    rows.clear();
    for (int m = 1; m <= 12; ++m)
        rows.push_back({QString::number(m), typed(p.AirTemperature[m]), typed(p.AirTemperatureAmplitude[m]),
                        typed(p.WindVelocity[m]), typed(p.Irradiance[m]), typed(p.SoilSolarEmissivity[m])});
    if (p.ClimateImport)
        paragraph(esc(QCoreApplication::translate(
            "CalculationReport", "Помесячная таблица ниже задает поглощение солнечной радиации поверхностью.")));
    table({esc(QCoreApplication::translate("CalculationReport", "Месяц")),
           esc(QCoreApplication::translate("CalculationReport", "Температура воздуха, °C")),
           esc(QCoreApplication::translate("CalculationReport", "Суточная амплитуда, °C")),
           esc(QCoreApplication::translate("CalculationReport", "Скорость ветра, м/с")),
           esc(QCoreApplication::translate("CalculationReport", "Солнечная радиация, Вт/м²")),
           esc(QCoreApplication::translate("CalculationReport", "Поглощение"))},
          rows);
    enclosures();
}

void ReportText::enclosures()
{
    const CalculationParameters& p = s_.Parameters;
    heading(3, QCoreApplication::translate("CalculationReport", "1.5. Ограждения"));
    Ext alpha = 0;
    // The coefficient is typed text, so it may fail to parse or be zero. Requiring a positive
    // value here is what permits the division 1 / alpha further down; otherwise R is printed
    // without U.
    const bool alphaKnown = tryParseReal(p.ConvectiveHeatTransferCoefficient, s_.DecimalSeparator, alpha) && alpha > 0;
    static const char* const Borders[BorderCount] = {
        QT_TRANSLATE_NOOP("CalculationReport", "Стена в грунте (ниже утепленной части)"),
        QT_TRANSLATE_NOOP("CalculationReport", "Утепленная стена в грунте"),
        QT_TRANSLATE_NOOP("CalculationReport", "Пол"),
    };
    // Borders is read with the same index as the layer arrays, so its order has to match the
    // numbering of the borders in the parameters.
    for (int border = 0; border < BorderCount; ++border) {
        const auto b = static_cast<std::size_t>(border);
        // A caption in bold rather than a heading, so the flag that keeps it on the page of its
        // table is given by hand.
        add(QStringLiteral("<p><b>%1</b></p>").arg(esc(shown(Borders[border]))), true);
        std::vector<QStringList> rows;
        double resistance = 0;
        bool defined = true;
        for (int slot = 0; slot < layerCount(p, border); ++slot) {
            const auto& v = p.LayerParsArray[b][static_cast<std::size_t>(slot)];
            const double d = v[Thickness], lambda = v[Conductivity];
            // The test lambda > 0 excludes zero, negative and NaN values, and isfinite catches a
            // quotient that overflows or a thickness that is not a number. One such layer leaves
            // the sum for the whole enclosure undefined, while the other rows still show their own
            // R: 0.4 m at 2 W/(m·K) gives 0.2.
            const bool ok = lambda > 0 && std::isfinite(d / lambda);
            if (ok)
                resistance += d / lambda;
            else
                defined = false;
            rows.push_back({QString::number(slot + 1), esc(p.LayerNamesArray[b][static_cast<std::size_t>(slot)]),
                            num(d, 4), num(lambda, 4), num(v[Density], 2), num(v[HeatCapacity], 2),
                            ok ? num(d / lambda, 4) : QStringLiteral("—")});
        }
        table({QStringLiteral("№"), esc(QCoreApplication::translate("CalculationReport", "Слой")),
               esc(QCoreApplication::translate("CalculationReport", "Толщина, м")),
               esc(QCoreApplication::translate("CalculationReport", "λ, Вт/(м·К)")),
               esc(QCoreApplication::translate("CalculationReport", "ρ, кг/м³")),
               esc(QCoreApplication::translate("CalculationReport", "c, Дж/(кг·К)")),
               esc(QCoreApplication::translate("CalculationReport", "R = d/λ, м²·К/Вт"))},
              rows);
        if (!defined) {
            paragraph(esc(QCoreApplication::translate("CalculationReport",
                                                      "R и U не определены: у слоя теплопроводность не больше нуля.")));
        } else if (alphaKnown) {
            // With α = 8, R_si is 0.125; if the layers add up to 0.275, U is 1 / 0.4 = 2.5. An
            // enclosure without layers has R = 0, and U then equals α itself. The marks %1 and %2
            // occur more than once in the text, and arg() fills each occurrence.
            const double rsi = static_cast<double>(1 / alpha);
            paragraph(esc(QCoreApplication::translate(
                              "CalculationReport",
                              "R = Σ d/λ = %1 м²·К/Вт; U = 1 / (R_si + R) = 1 / (%2 + %1) = %3 Вт/(м²·К), "
                              "R_si = 1/α_в.")
                              .arg(num(resistance, 4), num(rsi, 4), num(1 / (rsi + resistance), 4))));
        } else {
            paragraph(esc(
                QCoreApplication::translate("CalculationReport", "R = Σ d/λ = %1 м²·К/Вт.").arg(num(resistance, 4))));
        }
    }
}

// The accuracy of the models on the validation case, as the help page
// states it: a steady corner of a 12 × 8 m basement 3 m deep, converged
// reference solution.
const char* const AccuracyStatement = QT_TRANSLATE_NOOP(
    "CalculationReport",
    "Точность моделей на проверочном примере (угол подвала 6 × 4 × 3 м, четверть здания 12 × 8 м, стены и пол — "
    "бетон 0,4 м, помещение 20 °C, грунт λ = 1,45 Вт/(м·К) без промерзания, установившийся режим; эталон — "
    "независимое решение методом конечных объемов, сетка измельчалась до сходимости): точная модель на сетке по "
    "умолчанию — стены +2,4 %, пол +0,9 % (со стенами, утепленными до 1,5 м, +1,2 % и +0,7 %); модель по "
    "методике с шагом 0,5 м — стены −21,9 %, пол −34,8 %.");

void ReportText::method()
{
    const CalculationParameters& p = s_.Parameters;
    heading(2, QCoreApplication::translate("CalculationReport", "2. Методика расчета"), true);
    heading(3, QCoreApplication::translate("CalculationReport", "2.1. Модель"));
    // Both descriptions are plain prose that nothing ties to the solvers, so a change in the
    // numerical scheme of either model has to be repeated here by hand.
    if (p.ConservativeModel)
        paragraph(esc(QCoreApplication::translate(
            "CalculationReport",
            "Точная модель с сохранением энергии: нестационарная трехмерная теплопроводность в блоке грунта с "
            "углом здания; каждый узел хранит энтальпию, скрытая теплота воды грунта выделяется в полосе "
            "промерзания; слои ограждений заданы как есть на сетке, сгущенной у поверхностей; шаг по времени "
            "неявный по трем направлениям сразу с итерациями до невязки баланса. Поверхность грунта обменивается "
            "теплом с наружным воздухом через условную температуру с учетом солнечной радиации, ветра и "
            "излучения в небо; грани блока адиабатны.")));
    else
        paragraph(esc(QCoreApplication::translate(
            "CalculationReport",
            "Модель по методике: нестационарная трехмерная теплопроводность в блоке грунта с углом здания, "
            "неявные прогонки поочередно по трем направлениям на равномерной сетке; скрытая теплота воды грунта "
            "учтена эффективной теплоемкостью в полосе промерзания; каждое ограждение сведено к эквивалентному "
            "слою толщиной в шаг сетки. Поверхность грунта обменивается теплом с наружным воздухом через условную "
            "температуру с учетом солнечной радиации, ветра и излучения в небо; грани блока адиабатны.")));
    paragraph(esc(shown(AccuracyStatement)));

    heading(3, QCoreApplication::translate("CalculationReport", "2.2. Сетка и календарь"));
    const GridCounts& g = s_.Grid;
    // An axis with explicit coordinates counts them; without them the count is the number of knots
    // plus one, so 20 gives 21 nodes. The result is long long because the product of three axes
    // can pass the range of int: 2000 nodes each way make 8,000,000,000.
    const auto nodes = [](const std::vector<double>& axis, int knots) {
        return axis.empty() ? static_cast<long long>(knots) + 1 : static_cast<long long>(axis.size());
    };
    // Coordinates are held in the order depth, length, width, and the products and labels below
    // keep it.
    const long long nz = nodes(s_.Coordinates[0], g.DepthKnots), nx = nodes(s_.Coordinates[1], g.LengthKnots),
                    ny = nodes(s_.Coordinates[2], g.WidthKnots);
    std::vector<QStringList> rows{
        {esc(QCoreApplication::translate("CalculationReport", "Модель и сетка")), esc(s_.ModelAndGrid)},
        {esc(QCoreApplication::translate("CalculationReport", "Узлов по глубине × длине × ширине")),
         QStringLiteral("%1 × %2 × %3 = %4").arg(nz).arg(nx).arg(ny).arg(nz * nx * ny)},
        {esc(QCoreApplication::translate("CalculationReport", "Шаг по времени, с")), typed(p.TimeStep)},
        {esc(QCoreApplication::translate("CalculationReport", "Расчетный период, мес.")), typed(p.CalculationPeriod)},
        {esc(QCoreApplication::translate("CalculationReport",
                                         "Период вывода результатов (последние месяцы расчета), мес.")),
         typed(p.ResultsPeriod)},
        {esc(QCoreApplication::translate("CalculationReport", "Начало расчета")),
         esc(p.ClimateImport
                 ? QCoreApplication::translate("CalculationReport", "1 января, 00:00 (почасовой климат)")
                 : QCoreApplication::translate("CalculationReport", "16 января, 12:00 (помесячный климат)"))},
        {esc(QCoreApplication::translate("CalculationReport", "Месяцев и шагов расчета")),
         QStringLiteral("%1; %2").arg(s_.MonthCount).arg(s_.StepCount)},
    };
    // The row appears when the source carries an energy balance. The imbalance is a fraction, so
    // 0.00002 is printed as 0.002 %; six decimals keep such small values from rounding to zero.
    if (s_.Balance)
        rows.push_back({esc(QCoreApplication::translate("CalculationReport", "Невязка баланса энергии за расчет")),
                        esc(QCoreApplication::translate("CalculationReport", "%1 % от тепла через поверхности")
                                .arg(num(100 * s_.Balance->imbalance(), 6)))});
    table({esc(QCoreApplication::translate("CalculationReport", "Величина")),
           esc(QCoreApplication::translate("CalculationReport", "Значение"))},
          rows);

    heading(3, QCoreApplication::translate("CalculationReport", "2.3. Предупреждения расчета"));
    QStringList warnings;
    // The block size and wall stiffness warnings are worked out again from the parameters, while
    // the rest come from the run itself. Each is escaped on its own, because the list is joined
    // with markup that must remain markup.
    if (const auto w = blockSizeWarning(p, s_.DecimalSeparator)) warnings << esc(*w);
    if (const auto w = stiffWallWarning(p, s_.DecimalSeparator)) warnings << esc(*w);
    for (const std::string& w : s_.RunWarnings) warnings << esc(w);
    if (warnings.isEmpty())
        paragraph(esc(QCoreApplication::translate(
            "CalculationReport", "Нет: размеры блока, жесткость стен и входные данные не вызвали предупреждений.")));
    else
        add(QStringLiteral("<ul><li>%1</li></ul>").arg(warnings.join(QStringLiteral("</li><li>"))));

    heading(3, QCoreApplication::translate("CalculationReport", "2.4. Погрешность сетки"));
    // Nothing but the convergence table follows this return. Anything added to method() after that
    // table would be missing from reports without a convergence file, so it belongs before this
    // test.
    if (!s_.ConvergenceCsv) {
        paragraph(esc(QCoreApplication::translate(
            "CalculationReport",
            "Оценка погрешности сетки (kellerix-cli converge, три сетки одного семейства, GCI) для "
            "этого файла не выполнялась.")));
        return;
    }
    paragraph(esc(QCoreApplication::translate(
        "CalculationReport", "Таблица convergence.csv команды kellerix-cli converge: пики на заданной сетке и на двух "
                             "более грубых, наблюдаемый порядок, экстраполяция по Ричардсону и GCI, %.")));
    std::vector<QStringList> convergence;
    QStringList header;
    // Skipping empty parts drops the piece after the final newline and any blank lines, so index 0
    // is the first line with text in it.
    const QStringList lines = qtext(*s_.ConvergenceCsv).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (int n = 0; n < lines.size(); ++n) {
        // name, fine, medium, coarse, order, extrapolated, GCI; the name may
        // stand in quotes.
        QStringList f;
        QString field;
        bool quoted = false;
        // Quote marks switch the quoted state and are dropped, and a comma inside quotes belongs
        // to the field: "a,b",1 yields the two fields a,b and 1. The last field has no comma after
        // it and is therefore added after the loop.
        for (const QChar c : lines[n]) {
            if (c == QLatin1Char('"'))
                quoted = !quoted;
            else if (c == QLatin1Char(',') && !quoted)
                f << std::exchange(field, QString());
            else
                field += c;
        }
        f << field;
        // The picks below reach index 9, so a shorter line is passed over instead of being read
        // out of range.
        if (f.size() < 10) continue;
        const QStringList picked{f[1], f[2], f[3], f[4], f[7], f[8], f[9]};
        QStringList cells;
        for (int c = 0; c < picked.size(); ++c) {
            QString cell = picked[c];
            // Cell 0 is the name of the quantity, and a point in it is part of the text, so the
            // decimal separator is exchanged from cell 1 on.
            if (c > 0 && s_.DecimalSeparator != '.') cell.replace(QLatin1Char('.'), QLatin1Char(s_.DecimalSeparator));
            cells << esc(cell);
        }
        // The file's own header line is not printed: it is replaced by translated captions, and
        // the lines after it become rows.
        if (n == 0)
            header = {esc(QCoreApplication::translate("CalculationReport", "Величина")),
                      esc(QCoreApplication::translate("CalculationReport", "Сетка 1, Вт")),
                      esc(QCoreApplication::translate("CalculationReport", "Сетка 2, Вт")),
                      esc(QCoreApplication::translate("CalculationReport", "Сетка 3, Вт")),
                      esc(QCoreApplication::translate("CalculationReport", "Порядок")),
                      esc(QCoreApplication::translate("CalculationReport", "Экстраполяция, Вт")),
                      esc(QCoreApplication::translate("CalculationReport", "GCI, %"))};
        else
            convergence.push_back(cells);
    }
    table(header, convergence);
}

void ReportText::results()
{
    heading(2, QCoreApplication::translate("CalculationReport", "3. Результаты"), true);
    heading(3, QCoreApplication::translate("CalculationReport",
                                           "3.1. Пиковые единовременные теплопотери за период вывода результатов"));
    std::vector<QStringList> rows;
    const ResultsStore& r = s_.Results;
    // The peak losses decide how many rows there are. Names and dates come from separate lists
    // that may be shorter, and a missing entry leaves its cell blank.
    for (std::size_t v = 0; v < r.LevelMaxLoss.size(); ++v)
        rows.push_back({QString::number(v + 1), esc(v < s_.LevelNames.size() ? s_.LevelNames[v] : std::string()),
                        exact(r.LevelMaxLoss[v]), esc(v < r.LevelMaxDate.size() ? r.LevelMaxDate[v] : std::string())});
    rows.push_back({QString(), esc(QCoreApplication::translate("CalculationReport", "Пол (весь)")),
                    exact(r.FloorTotalMaxLoss), esc(r.FloorTotalMaxDate)});
    table({QStringLiteral("№"), esc(QCoreApplication::translate("CalculationReport", "Уровень")),
           esc(QCoreApplication::translate("CalculationReport", "Пик, Вт")),
           esc(QCoreApplication::translate("CalculationReport", "Дата (ч, д, м, г)"))},
          rows);
    paragraph(esc(QCoreApplication::translate(
        "CalculationReport",
        "Теплопотери — четверти здания (расчетного блока); уровень — обе стены в одном шаге, нижний "
        "уровень — вместе с полом. Дата записана как «часы ч день д месяц м год г».")));

    heading(3, QCoreApplication::translate("CalculationReport", "3.2. Рисунки"));
    // The stems must agree with what the pictures answer from fileStem(). One that matches nothing
    // drops its picture without a message, and the section goes on with the next.
    picture(pictureNamed(QStringLiteral("peak_flux")), 0.7);
    picture(pictureNamed(QStringLiteral("temperature_section")), 0.7);
    picture(pictureNamed(QStringLiteral("level_losses")), 0.6);

    heading(3, QCoreApplication::translate("CalculationReport", "3.3. Теплопотери по месяцам, кВт·ч"));
    // The monthly energies are summed from the run's history at this point, and the same balance
    // then serves the table and the chart, so the two cannot disagree.
    const EnergyBalance balance = energyBalance(s_.History);
    const std::vector<std::string> titles = energyColumnTitles(balance, s_.LevelNames);
    // The columns of the window's page «Энергия»: the levels, then the
    // three enclosures.
    std::vector<std::size_t> columns;
    // These are indices into Energy and into titles. Levels occupy the first LevelCount places;
    // the enclosures are asked for by method, so their positions are not assumed here.
    for (std::size_t v = 0; v < static_cast<std::size_t>(balance.LevelCount); ++v) columns.push_back(v);
    columns.push_back(balance.wall1Column());
    columns.push_back(balance.wall2Column());
    columns.push_back(balance.floorEnclosureColumn());
    QStringList header{esc(QCoreApplication::translate("CalculationReport", "Месяц"))};
    // Enclosure captions are looked up in the translation context TEnergyPage, not in the report's
    // own, so they need no second translation. The remaining columns are levels and take their
    // title by index.
    for (std::size_t c : columns)
        header << esc(c == balance.floorEnclosureColumn() ? QCoreApplication::translate("TEnergyPage", "Пол")
                      : c == balance.wall1Column()        ? QCoreApplication::translate("TEnergyPage", "Стена 1")
                      : c == balance.wall2Column()        ? QCoreApplication::translate("TEnergyPage", "Стена 2")
                                                          : qtext(titles[c]));
    rows.clear();
    // Shared by the months and the total, which keeps their cells aligned. A row with fewer
    // energies than columns gets blank cells instead of an access past its end.
    const auto energyRow = [&](const EnergyRow& row) {
        QStringList cells{esc(shownMonthLabel(row))};
        for (std::size_t c : columns) cells << (c < row.Energy.size() ? num(row.Energy[c], 1) : QString());
        rows.push_back(cells);
    };
    for (const EnergyRow& row : balance.Months) energyRow(row);
    energyRow(balance.Total);
    table(header, rows);
    // Kept in a member because the block added next stores just a pointer to it.
    energy_ = std::make_unique<EnergyChartPicture>(balance, s_.LevelNames, s_.DecimalSeparator);
    picture(energy_.get(), 0.6);
    comparison();
}

void ReportText::comparison()
{
    heading(3, QCoreApplication::translate("CalculationReport", "3.4. Сравнение с нормативными методиками"));
    // Eight columns: in a smaller face, so names and numbers stay whole.
    const auto small = [](const QString& html) {
        return QStringLiteral("<span style=\"font-size: 7.5pt\">%1</span>").arg(html);
    };
    QStringList header;
    // The captions exist as strings at run time and serve as keys for the lookup. A caption
    // without a translation is shown as it is.
    for (const std::string& c : normsColumnCaptions())
        header << small(esc(QCoreApplication::translate("TNormsTable", c.c_str())));
    std::vector<QStringList> rows;
    for (const NormsRow& row : s_.Comparison.Rows) {
        QStringList cells{small(esc(row.ShownName.empty() ? row.Name : row.ShownName))};
        // Each value is paired with its number of decimals: one for heat losses, three for ratios.
        // Together with the name they fill eight columns, and their order must follow that of
        // normsColumnCaptions().
        const std::pair<NormValue, int> values[] = {
            {row.SimulatedPeak, 1}, {row.SimulatedColdestMonth, 1}, {row.Iso13370, 1},    {row.ZoneMethod, 1},
            {row.peakToIso(), 3},   {row.coldestMonthToIso(), 3},   {row.peakToZone(), 3}};
        // A value may be absent when a method does not apply, and a dash takes its place. The
        // paragraphs after the table give the reasons where a row has them.
        for (const auto& [value, decimals] : values)
            cells << small(value ? num(*value.Value, decimals) : QStringLiteral("—"));
        rows.push_back(cells);
    }
    table(header, rows);
    // The name is chosen by the same rule as in the table, so that a reason can be matched to its
    // row.
    for (const NormsRow& row : s_.Comparison.Rows)
        if (const std::string why = normsRowShownReasons(row); !why.empty())
            paragraph(
                esc(QStringLiteral("%1: %2").arg(qtext(row.ShownName.empty() ? row.Name : row.ShownName), qtext(why))));
    // ShownNotes replaces Notes as a whole as soon as it has one entry; the two lists are not
    // mixed.
    for (const std::string& note : s_.Comparison.ShownNotes.empty() ? s_.Comparison.Notes : s_.Comparison.ShownNotes)
        paragraph(esc(note));
    formulas();
}

void ReportText::formulas()
{
    heading(3, QCoreApplication::translate("CalculationReport",
                                           "3.5. Формулы нормативных методик с подставленными значениями"));
    StandardMethodsInput in;
    // Parameters that the methods cannot use raise an Error. Catching it here turns it into a
    // sentence in this section, and the report continues with the files page instead of failing
    // altogether.
    try {
        in = standardMethodsInput(s_.Parameters, s_.DecimalSeparator, s_.Norms);
    } catch (const Error& e) {
        paragraph(esc(QCoreApplication::translate("CalculationReport", "Не вычисляются: %1").arg(qtext(e.what()))));
        return;
    }
    // The figures are computed again so that intermediate values are at hand. They agree with the
    // comparison table as long as the source carries the parameters and options the run used.
    const StandardMethodsResult r = computeStandardMethods(in);
    // The block holds a quarter of the building, mirrored on two faces, hence the doubling: a
    // corner of 6 × 4 m stands for a building of 12 × 8 m.
    paragraph(esc(QCoreApplication::translate(
                      "CalculationReport",
                      "Здание методик — угол блока, отраженный относительно двух граней блока: %1 × %2 м; "
                      "значения ниже — для всего здания, теплопотери в таблице — для четверти.")
                      .arg(num(2 * in.HouseLength, 3), num(2 * in.HouseWidth, 3))));
    if (!r.Iso) {
        paragraph(esc(QCoreApplication::translate("CalculationReport", "ISO 13370 не применим: %1")
                          .arg(QCoreApplication::translate("Norms", r.IsoReason.c_str()))));
    } else {
        const Iso13370Figures& f = *r.Iso;
        // Surface resistances are the reciprocals of the transfer coefficients: 8 W/(m²·K) inside
        // gives 0.125 m²·K/W.
        const double lambda = in.SoilConductivity, rsi = 1 / in.InsideTransfer, rse = 1 / in.OutsideTransfer;
        // This is d_t + z/2, the quantity that selects the floor formula below. With d_t = 1.2 m
        // and a depth of 3 m it is 2.7 m.
        const double dz = f.FloorThickness + f.Depth / 2;
        QStringList lines;
        lines << QCoreApplication::translate("CalculationReport", "ISO 13370, отапливаемый подвал:");
        // The results come ready from `f`; the text merely shows how they arise. A building of 12
        // × 8 m has A = 96 and P = 40, hence B′ = 96 / 20 = 4.8 m.
        lines << QCoreApplication::translate("CalculationReport", "B′ = A / (0,5·P) = %1 / (0,5·%2) = %3 м")
                     .arg(num(f.FloorArea, 3), num(f.Perimeter, 3), num(f.CharacteristicDimension, 3));
        lines << QCoreApplication::translate("CalculationReport",
                                             "d_t = w + λ·(R_si + R_f + R_se) = %1 + %2·(%3 + %4 + %5) = %6 м")
                     .arg(num(in.Wall.Thickness, 3), num(lambda, 3), num(rsi, 4), num(in.FloorSlab.Resistance, 4),
                          num(rse, 4), num(f.FloorThickness, 4));
        lines << QCoreApplication::translate(
                     "CalculationReport",
                     "d_w = λ·(R_si + R_w + R_se) = %1·(%2 + %3 + %4) = %5 м (ниже утепленной части), %6 м (утепленная "
                     "часть)")
                     .arg(num(lambda, 3), num(rsi, 4), num(in.Wall.Resistance, 4), num(rse, 4), num(f.WallThickness, 4),
                          num(f.UpperWallThickness, 4));
        // The printed formula must be the one behind f.FloorU, so this test has to agree with the
        // one in the calculation. With 2.7 m against B′ = 4.8 m the logarithmic form is shown;
        // equality goes to the other branch.
        if (dz < f.CharacteristicDimension)
            lines << QCoreApplication::translate(
                         "CalculationReport",
                         "d_t + z/2 = %1 м < B′: U_bf = 2λ/(πB′ + d_t + z/2)·ln(πB′/(d_t + z/2) + 1) = "
                         "2·%2/(π·%3 + %1)·ln(π·%3/%1 + 1) = %4 Вт/(м²·К)")
                         .arg(num(dz, 4), num(lambda, 3), num(f.CharacteristicDimension, 3), num(f.FloorU, 4));
        else
            lines << QCoreApplication::translate(
                         "CalculationReport",
                         "d_t + z/2 = %1 м ≥ B′: U_bf = λ/(0,457·B′ + d_t + z/2) = %2/(0,457·%3 + %1) = %4 Вт/(м²·К)")
                         .arg(num(dz, 4), num(lambda, 3), num(f.CharacteristicDimension, 3), num(f.FloorU, 4));
        lines << QCoreApplication::translate(
                     "CalculationReport",
                     "U_bw = (2λ/(πz))·(1 + 0,5·d/(d + z))·ln(z/d_w + 1), d = min(d_t, d_w), по участкам стены выше и "
                     "ниже %1 м: z = %2 м, U_bw = %3 Вт/(м²·К)")
                     .arg(num(in.WarmWallDepth, 3), num(f.Depth, 3), num(f.WallU, 4));
        // SteadyCoefficient belongs to the quarter, while A, P and the formula are for the whole
        // building, so it is multiplied by 4 for the total and then printed once more as it is.
        // Passing all the strings in one arg() call fills the marks together, and no inserted text
        // is searched for further marks.
        lines << QCoreApplication::translate(
                     "CalculationReport",
                     "H_g = A·U_bf + z·P·U_bw + ψ·P = %1·%2 + %3·%4·%5 + %6·%4 = %7 Вт/К (четверть здания: %8 Вт/К)")
                     .arg(num(f.FloorArea, 3), num(f.FloorU, 4), num(f.Depth, 3), num(f.Perimeter, 3), num(f.WallU, 4),
                          num(f.JunctionPsi, 3), num(4 * f.SteadyCoefficient, 3), num(f.SteadyCoefficient, 3));
        // The ψ the run used, and whence it came.
        if (!f.JunctionPsiGiven)
            lines << QCoreApplication::translate(
                         "CalculationReport",
                         "ψ примыкания стен к поверхности грунта и полу (он же учитывает углы здания) — %1 Вт/(м·К) "
                         "по формуле программы ψ = %2·λ^%3·(z/B′)^%4·ρ^%5, где ρ — доля потерь по ISO 13370 с "
                         "ограждениями от потерь без их слоев; по 11 сходящимся трехмерным решениям формула "
                         "оставляет расхождение до %6 % (постоянная ψ = 1 — от %7 до %8 %); другое значение "
                         "задается ключом --psi.")
                         .arg(num(f.JunctionPsi, 3), num(JunctionPsiFactor, 4), num(JunctionPsiSoilExponent, 3),
                              num(JunctionPsiDepthExponent, 3), num(JunctionPsiEnclosureExponent, 3),
                              num(100 * JunctionPsiLossSpread, 2), num(100 * FixedJunctionPsiLossLow, 3),
                              num(100 * FixedJunctionPsiLossHigh, 3));
        else
            lines << QCoreApplication::translate("CalculationReport",
                                                 "ψ примыкания стен к поверхности грунта и полу (он же учитывает углы "
                                                 "здания) — %1 Вт/(м·К), задан ключом --psi (по формуле программы "
                                                 "было бы %2 Вт/(м·К)).")
                         .arg(num(f.JunctionPsi, 3), num(defaultJunctionPsi(in), 3));
        // Soil diffusivity is around a millionth of a m²/s and would vanish with three decimals,
        // hence ten. For a = 0.000001 the depth δ is about 3.17 m, and with d_t = 1.2 m the lag β
        // comes to about 1.35 months.
        lines << QCoreApplication::translate(
                     "CalculationReport",
                     "δ = √(T·a/π) = √(31 536 000·%1/π) = %2 м; β = 1,5 − 0,42·ln(δ/(d_t + 1)) = 1,5 − "
                     "0,42·ln(%2/(%3 + 1)) = %4 мес.")
                     .arg(num(in.SoilDiffusivity, 10), num(f.PenetrationDepth, 3), num(f.FloorThickness, 4),
                          num(f.ExternalLag, 3));
        // Dividing each value by 12 presumes twelve monthly temperatures. The amplitude is half
        // the range: from -10 to 20 °C it is 15 K. Starting lo and hi from the first month avoids
        // an invented starting value that could win the comparison.
        double mean = 0, lo = in.OutsideTemperature[0], hi = lo;
        for (double t : in.OutsideTemperature) {
            mean += t / 12;
            lo = std::min(lo, t);
            hi = std::max(hi, t);
        }
        // The two strings fill %1 and %2 in one call; the month is an integer and needs a call of
        // its own, which fills the mark that remains.
        lines << QCoreApplication::translate(
                     "CalculationReport",
                     "Φ_m = H_g·(θ̄_i − θ̄_e) − H_pi·θ̂_i·cos(2π(m − τ + α)/12) + H_pe·θ̂_e·cos(2π(m − τ − β)/12); "
                     "θ̄_e = %1 °C, θ̂_e = %2 °C, самый холодный месяц τ = %3; в таблице — Φ_m при m = τ.")
                     .arg(num(mean, 2), num((hi - lo) / 2, 2))
                     .arg(f.ColdestMonth);
        // Lines are escaped before the break is added, because the formulas contain a literal "<".
        // Joined into one paragraph they form a single block, which paginate() places whole and
        // does not split.
        QString text;
        for (const QString& line : lines) text += esc(line) + QStringLiteral("<br/>");
        paragraph(text);
    }
    QStringList zone;
    // Stands outside the branch above, so the zone method is printed even where ISO 13370 does not
    // apply.
    zone << QCoreApplication::translate(
                "CalculationReport",
                "Зонный метод: полосы шириной 2 м от поверхности земли вниз по стене и далее по полу, зоны I–IV с "
                "R = 2,1; 4,3; 8,6; 14,2 м²·К/Вт, к каждой добавлено сопротивление утепляющих слоев (λ < 1,2 "
                "Вт/(м·К)): стены ниже утепленной части %1, утепленной части %2, пола %3 м²·К/Вт; угол зоны I на "
                "полу учтен дважды. Q = Σ A_i/(R_i + R_ут)·(t_в − t_н), t_н = %4 °C.")
                .arg(num(in.Wall.InsulationResistance, 4), num(in.UpperWall.InsulationResistance, 4),
                     num(in.FloorSlab.InsulationResistance, 4), num(r.DesignOutsideTemperature, 2));
    for (std::size_t v = 0; v < r.ZoneLevel.size(); ++v) {
        // Without a coldest month the index ColdestMonth - 1 would be out of range. Levels without
        // a zone result or without inside temperatures are passed over as well.
        if (!r.ZoneLevel[v] || v >= in.LevelTemperature.size() || r.ColdestMonth < 1) continue;
        const double inside = in.LevelTemperature[v][static_cast<std::size_t>(r.ColdestMonth - 1)];
        const double difference = inside - r.DesignOutsideTemperature;
        // G is not stored but recovered as Q / (t_в − t_н), so equal temperatures leave nothing to
        // divide by and the line is omitted. For 600 W between 20 and -28 °C it is 600 / 48 = 12.5
        // W/K.
        if (difference == 0) continue;
        const double q = *r.ZoneLevel[v].Value;
        zone << QCoreApplication::translate("CalculationReport",
                                            "%1: Q = G·(t_в − t_н) = %2·(%3 − (%4)) = %5 Вт (четверть здания)")
                    .arg(qtext(v < s_.LevelNames.size() ? s_.LevelNames[v] : std::to_string(v + 1)),
                         num(q / difference, 4), num(inside, 2), num(r.DesignOutsideTemperature, 2), num(q, 1));
    }
    QString text;
    for (const QString& line : zone) text += esc(line) + QStringLiteral("<br/>");
    paragraph(text);
}

void ReportText::filesPage()
{
    heading(2, QCoreApplication::translate("CalculationReport", "4. Файлы расчета и его повторение"), true);
    // An empty list is taken to mean that the report was asked for from the results window, and
    // the text says so. A caller that has written files must list them in the source beforehand.
    if (s_.FilesWritten.empty()) {
        paragraph(esc(QCoreApplication::translate(
            "CalculationReport", "Отчет сделан в окне результатов; файлы результатов при этом не записывались.")));
    } else {
        paragraph(esc(QCoreApplication::translate("CalculationReport", "Записанные файлы:")));
        QStringList files;
        for (const std::string& f : s_.FilesWritten) files << esc(f);
        add(QStringLiteral("<ul><li>%1</li></ul>").arg(files.join(QStringLiteral("</li><li>"))));
    }
    paragraph(esc(QCoreApplication::translate(
        "CalculationReport", "Расчет повторяет команда (в папке файла параметров, с теми же файлами климата):")));
    // The command is printed as the source holds it and is not built here; pre keeps its spacing
    // intact.
    add(QStringLiteral("<pre>%1</pre>").arg(esc(s_.CommandLine)));
}

// A block of the report as placed: its page, its top on the page and its
// height in the device's pixels, and its text laid out for the device.
struct PlacedBlock {
    // Points into the vector given to paginate(). That vector must be neither changed nor
    // destroyed while placed blocks are in use.
    const Block* Piece = nullptr;
    // Null for a picture, whose height comes from its aspect instead.
    std::unique_ptr<QTextDocument> Text;
    double Height = 0;
    int Page = 0;
    double Top = 0;
};

std::unique_ptr<QTextDocument> blockText(const Block& block, QPaintDevice& device, double width)
{
    auto doc = std::make_unique<QTextDocument>();
    // Laying the text out for the target device makes its height come out in that device's pixels.
    // Measured for the screen, blocks would be placed by heights that differ from what is then
    // painted.
    doc->documentLayout()->setPaintDevice(&device);
    // A text document has a margin of its own by default, which would narrow the text and add a
    // gap around each block.
    doc->setDocumentMargin(0);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(9);
    doc->setDefaultFont(font);
    // The style sheet has to be in place before setHtml(), because it is applied while the HTML is
    // read.
    doc->setDefaultStyleSheet(QStringLiteral("h1 { font-size: 16pt; } h2 { font-size: 13pt; } h3 { font-size: 11pt; } "
                                             "th { background-color: #e8e8e8; } pre { font-size: 8pt; }"));
    doc->setTextWidth(width);
    doc->setHtml(block.Html);
    return doc;
}

// The blocks laid out on pages `page` big: a block goes on the next page
// when it does not fit, or starts one when it asks to; a heading goes
// with the block after it.
std::vector<PlacedBlock> paginate(const std::vector<Block>& blocks, QPaintDevice& device, QSizeF page)
{
    std::vector<PlacedBlock> placed;
    // All heights are measured in a first pass, since placing a heading needs the height of the
    // block after it.
    for (const Block& b : blocks) {
        PlacedBlock p;
        p.Piece = &b;
        if (b.Shown) {
            p.Height = page.width() * b.Aspect;
        } else {
            p.Text = blockText(b, device, page.width());
            p.Height = p.Text->size().height();
        }
        placed.push_back(std::move(p));
    }
    int pageNumber = 0;
    double y = 0;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        PlacedBlock& p = placed[i];
        double needed = p.Height;
        // Looks one block ahead. On a page 1000 high with y = 900, a heading of 40 before a table
        // of 200 needs 240 and moves to the next page, although the heading alone would fit.
        if (p.Piece->KeepWithNext && i + 1 < placed.size()) needed += placed[i + 1].Height;
        // The test y > 0 prevents empty pages: at the top of a page neither a request for a new
        // page nor a block taller than the page causes another break.
        if (y > 0 && (p.Piece->NewPage || y + needed > page.height())) {
            ++pageNumber;
            y = 0;
        }
        p.Page = pageNumber;
        p.Top = y;
        y += p.Height;
    }
    return placed;
}

void paintPicture(QPainter& painter, const Picture& picture, const QRectF& rect)
{
    painter.save();
    painter.translate(rect.topLeft());
    // Pictures draw in a space 1000 units wide whatever the device. On a page 2000 pixels across
    // the scale is 2, and a picture of aspect 0.55 gets an area of 1000 × 550 units.
    const double scale = rect.width() / PictureUnits;
    painter.scale(scale, scale);
    // A point size (the pictures scale their fonts by it) that gives
    // PictureFontPixels units on this device.
    QFont font(QStringLiteral("DejaVu Sans"));
    // Converts pixels to points by the device's resolution: at 300 dpi, 15 × 72 / 300 = 3.6 pt,
    // which is 15 pixels before the painter's scale enlarges it. The text thus keeps its
    // proportion to the picture on any device.
    font.setPointSizeF(PictureFontPixels * 72.0 / painter.device()->logicalDpiY());
    painter.setFont(font);
    const QRectF area(0, 0, PictureUnits, rect.height() / scale);
    // The clip keeps a picture that draws beyond its area off the neighbouring blocks. It is
    // lifted again by restore(), together with the scale and the font.
    painter.setClipRect(area);
    painter.fillRect(area, Qt::white);
    picture.paint(painter, area);
    painter.restore();
}

}  // namespace

// Copies what the report needs out of a finished run and makes the pictures. The path and bytes of
// the parameter file, the date, the command line, the list of written files and the convergence
// table are not set here; they are left to the caller. The path has to be set before
// reproducingCommand() is asked for the command.
ReportSource reportSource(const RunResults& run, const CalculationParameters& parameters,
                          const std::vector<std::string>& levelNames, char decimalSeparator, const NormsOptions& norms)
{
    ReportSource s;
    s.Parameters = parameters;
    s.DecimalSeparator = decimalSeparator;
    s.Norms = norms;
    s.Results = run.Results;
    s.History = run.History;
    s.Comparison = run.Norms;
    s.LevelNames = levelNames;
    s.Pictures =
        makePictures(run.Results, run.History, run.FinalField, run.LowestField, run.Grid, run.DimensionStep,
                     run.FreezingTemperature, levelNames, decimalSeparator, run.BlockCoordinates, run.FreezingHalfBand);
    // The wording meant for display is preferred, with the plain one as the fallback when it is
    // empty.
    s.ModelAndGrid = run.ShownModelAndGrid.empty() ? run.ModelAndGrid : run.ShownModelAndGrid;
    s.Grid = run.Grid;
    s.Coordinates = run.BlockCoordinates;
    s.DimensionStep = run.DimensionStep;
    s.MonthCount = run.MonthCount;
    s.StepCount = run.StepCount;
    s.RunWarnings = run.Warnings;
    s.Balance = run.Convergence;
    return s;
}

// Gives the shell command that repeats the run. An option is added where the source departs from
// the default or sets a value, so a plain run yields just the file name and --pdf. The command
// names the file without its folder and therefore has to be started in the folder of the parameter
// file.
std::string reproducingCommand(const ReportSource& source, const std::string& outputFolder)
{
    const auto quoted = [](const std::string& text) {
        // Text without blanks or characters special to a shell stays bare. Empty text must be
        // quoted, or the argument would disappear from the command.
        if (!text.empty() && text.find_first_of(" \t'\"\\$`!*?;&|<>()") == std::string::npos) return text;
        std::string q = "'";
        // Nothing can be escaped inside single quotes, so an apostrophe closes the quotes, follows
        // with a backslash and opens them again: it's becomes 'it'\''s'.
        for (const char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return q + "'";
    };
    std::string command =
        "kellerix-cli run " + quoted(QFileInfo(qtext(source.ParametersPath)).fileName().toStdString());
    if (!outputFolder.empty()) command += " --out " + quoted(outputFolder);
    if (source.DecimalSeparator != ',') command += std::string(" --decimal-separator ") + source.DecimalSeparator;
    // Option values are written with a point whatever the separator of the parameter file, here
    // and for the design temperature.
    if (source.Norms.JunctionPsi)
        command += " --psi " + formatGeneral(static_cast<Ext>(*source.Norms.JunctionPsi), '.');
    if (source.Norms.DesignOutsideTemperature)
        command +=
            " --design-temperature " + formatGeneral(static_cast<Ext>(*source.Norms.DesignOutsideTemperature), '.');
    return command + " --pdf";
}

// Lays out and paints the whole report and answers the number of pages; 0 means that the painter
// could not start on the device.
int paintReport(const ReportSource& source, QPagedPaintDevice& device)
{
    // Page size and margins are set before painting begins, so that they hold for the first page
    // and for the measurements taken below.
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageMargins(QMarginsF(20, 15, 15, 15), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&device)) return 0;
    // The area inside the margins, 175 × 267 mm, in device pixels: at 300 dpi about 2067 × 3153.
    // The painter's origin is the corner of this area, so block positions start at 0 without
    // adding margins.
    const QRect paint = device.pageLayout().paintRectPixels(device.logicalDpiX());
    // The footer's line under the text of every page.
    QFont footerFont(QStringLiteral("DejaVu Sans"));
    footerFont.setPointSizeF(7);
    // Two lines of the footer's font are taken off the page height: the upper one stays empty as a
    // gap, and the lower one carries the text. The metrics are those of the device, as the heights
    // of the blocks are.
    const double footerHeight = QFontMetricsF(footerFont, &device).height() * 2;
    const QSizeF page(paint.width(), paint.height() - footerHeight);

    // Has to stay in scope until the last page is painted, because it owns pictures to which the
    // blocks point.
    ReportText text(source);
    const std::vector<Block> blocks = text.blocks();
    const std::vector<PlacedBlock> placed = paginate(blocks, device, page);
    // Page numbers do not fall from block to block, so the last block is on the last page;
    // numbering starts at 0, hence the 1.
    const int pages = placed.empty() ? 0 : placed.back().Page + 1;
    const QString file = QFileInfo(qtext(source.ParametersPath)).fileName();
    std::size_t next = 0;
    for (int n = 0; n < pages; ++n) {
        // The device begins with a page already open, so a new one is asked for between pages and
        // not before the first.
        if (n > 0) device.newPage();
        // The index is carried over from page to page, which works because the blocks are in page
        // order.
        for (; next < placed.size() && placed[next].Page == n; ++next) {
            const PlacedBlock& p = placed[next];
            if (p.Piece->Shown) {
                paintPicture(painter, *p.Piece->Shown, QRectF(0, p.Top, page.width(), p.Height));
                continue;
            }
            painter.save();
            // Text draws itself from the origin, so the origin is moved to the block's top and put
            // back afterwards; otherwise the shifts would add up down the page.
            painter.translate(0, p.Top);
            p.Text->drawContents(&painter);
            painter.restore();
        }
        painter.setFont(footerFont);
        painter.drawText(QRectF(0, page.height() + footerHeight / 2, page.width(), footerHeight / 2),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("Kellerix " KELLERIX_VERSION " — %1").arg(file));
        painter.drawText(QRectF(0, page.height() + footerHeight / 2, page.width(), footerHeight / 2),
                         Qt::AlignRight | Qt::AlignVCenter,
                         QCoreApplication::translate("CalculationReport", "Стр. %1 из %2").arg(n + 1).arg(pages));
    }
    painter.end();
    return pages;
}

int writeReportPdf(const ReportSource& source, const QString& path)
{
    // Made in memory, then written as every file of the program is: whole
    // or not at all (a PDF writer does not report a failing write).
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    int pages = 0;
    {
        // The writer lives in an inner scope, so it is gone before the buffer's bytes are read for
        // the file.
        QPdfWriter writer(&bytes);
        // Must be set before paintReport(), since the resolution decides how many pixels the page
        // has and all the layout is done in those pixels.
        writer.setResolution(300);
        writer.setCreator(QStringLiteral("Kellerix " KELLERIX_VERSION));
        writer.setTitle(QCoreApplication::translate("CalculationReport", "Расчет теплопотерь: %1")
                            .arg(QFileInfo(qtext(source.ParametersPath)).fileName()));
        pages = paintReport(source, writer);
    }
    // No pages means that painting did not start. Throwing here leaves a file already at that path
    // untouched, because nothing has been written to it yet.
    if (pages == 0)
        throw IoError(QCoreApplication::translate("CalculationReport", "Не удалось записать отчет в файл «%1»: %2")
                          .arg(path, QCoreApplication::translate("CalculationReport", "страницы не нарисованы"))
                          .toStdString());
    // The view refers to the buffer's own memory without copying it, which holds because `bytes`
    // lives until this function returns.
    writeFileAtomically(path.toStdString(), std::string_view(bytes.data().constData(), bytes.data().size()));
    return pages;
}

}  // namespace kellerix::plots
