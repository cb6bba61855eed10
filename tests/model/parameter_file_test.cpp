#include "model/parameter_file.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>

#include "model/number_text.h"
#include "model/text_encoding.h"
#include "support/test_files.h"

namespace kellerix {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view PodvalCp1251 = "\xCF\xEE\xE4\xE2\xE0\xEB";                            // "Подвал"
constexpr std::string_view ZhelezobetonCp1251 = "\xC6\xE5\xEB\xE5\xE7\xEE\xE1\xE5\xF2\xEE\xED";  // "Железобетон"

void setLayer(CalculationParameters& p, int border, int slot, const std::string& name, std::array<float, 4> values)
{
    p.LayerNamesArray[static_cast<std::size_t>(border)][static_cast<std::size_t>(slot)] = name;
    p.LayerParsArray[static_cast<std::size_t>(border)][static_cast<std::size_t>(slot)] = values;
}

// A record in which every field differs from its initial value and from
// every other field.
CalculationParameters fullRecord()
{
    CalculationParameters p;
    p.Depth = "17,5";
    p.Length = "11";
    p.Width = "не число";
    p.HouseDepth = "5,2";
    p.HouseLength = "7";
    p.HouseWidth = "3";
    p.WarmWallDepth = "1,25";
    p.CalculationPeriod = "24";
    p.ResultsPeriod = "6";
    p.TimeStep = "3600";
    p.DimensionStep = "0,25";
    p.FrostPenetrationSmoothing = "0,05";
    p.InitialSoilTemperature = "8";
    p.Report = true;
    p.ClimateImport = false;
    p.SurfTempWrite = true;
    p.TemperatureLevelsCount = "2";
    p.Levels.assign(2, TemperatureLevel{});
    p.Levels[0].Name = "Подвал";
    p.Levels[1].Name = "Level B";
    p.Levels[0].Height = "2,25";
    p.Levels[1].Height = "3";
    for (int month = 1; month <= 12; ++month) {
        p.Levels[0].Temp[month] = std::to_string(10 + month);
        p.Levels[1].Temp[month] = std::to_string(month) + ",5";
        p.AirTemperature[month] = "-" + std::to_string(month);
        p.AirTemperatureAmplitude[month] = std::to_string(month) + ",1";
        p.WindVelocity[month] = std::to_string(month) + ",2";
        p.Irradiance[month] = std::to_string(100 + month);
        p.SoilSolarEmissivity[month] = "0," + std::to_string(month);
    }
    p.SoilTexts = {"1800", "0,2", "-0,1", "840", "1,5", "750", "2,1"};
    convertSoilTable(p, ',');
    p.ConvectiveHeatTransferCoefficient = "8,1";
    for (int slot = 0; slot < LayerSlots; ++slot)
        setLayer(p, WallInGround, slot, "Слой " + std::to_string(slot + 1),
                 {0.1f * static_cast<float>(slot + 1), 840.5f, 2500, 2.04f});
    setLayer(p, InsulatedWallInGround, 0, "Железобетон", {0.4f, 840, 2500, 2.04f});
    setLayer(p, InsulatedWallInGround, 1, "Пенополистирол", {0.1f, 1340, 35, 0.041f});
    return p;
}

// A record of one level and one layer on border 0.
CalculationParameters oneLayerRecord()
{
    CalculationParameters p;
    p.HouseDepth = "3";
    p.TemperatureLevelsCount = "1";
    p.Levels.resize(1);
    p.SoilTexts = {"1800", "0,2", "-0,1", "840", "1,5", "750", "2,1"};
    convertSoilTable(p, ',');
    setLayer(p, WallInGround, 0, "Железобетон", {0.4f, 840, 2500, 2.04f});
    return p;
}

class ParameterFileTest : public ::testing::Test {
protected:
    std::string fileText() const { return decodeText(test::readBytes(path)).utf8; }

    CalculationParameters loaded() const
    {
        CalculationParameters p;
        loadParameters(p, path, ',');
        return p;
    }

    test::TempDir dir;
    std::string path = dir.file("params.gvp");
};

TEST_F(ParameterFileTest, SaveThenLoadRestoresTheWholeRecord)
{
    const CalculationParameters saved = fullRecord();
    saveParameters(saved, path, ',');
    EXPECT_EQ(loaded(), saved);

    // Cyrillic that fits the 8-bit code page is written in it.
    const std::string bytes = test::readBytes(path);
    EXPECT_NE(bytes.find("Level1 Name=" + std::string(PodvalCp1251) + "\r\n"), std::string::npos);
    EXPECT_EQ(decodeText(bytes).encoding, TextEncoding::Ansi1251);
}

TEST_F(ParameterFileTest, FileHasTheDocumentedLayout)
{
    saveParameters(oneLayerRecord(), path, ',');
    const std::string text = fileText();

    EXPECT_TRUE(text.starts_with("[Calculation dimensions]\r\nDepth=16\r\nHouseDepth=3\r\nWidth=6\r\nHouseWidth=4\r\n"
                                 "Length=10\r\nHouselength=6\r\n\r\n"
                                 "[Calculation parametres]\r\nCalculation period=36\r\nResults period=12\r\n"
                                 "Time step=13800\r\nDimension step=0,5\r\nFrost penetration smoothing=0,03\r\n"
                                 "Initial soil temperature=7\r\nReport=0\r\nClimateImport=0\r\nSurfTempWrite=0\r\n\r\n"
                                 "[Temperature levels]\r\nTemperature levels count=1\r\nLevel1 Name=\r\n"
                                 "Level1 Depth=\r\nLevel1 Temp 1=\r\nLevel1 Temp 2=\r\n"))
        << text;
    EXPECT_TRUE(text.ends_with("[Surface data]\r\n"
                               "Convective heat transfer coefficient=8,7\r\n"
                               "Warm wall depth=1,5\r\n"
                               "Surface 0 layer count=0\r\n"
                               "Surface 0 layer1 name=Железобетон\r\n"
                               "Surface 0 layer1 width=0,400000005960464\r\n"
                               "Surface 0 layer1 heat=840\r\n"
                               "Surface 0 layer1 density=2500\r\n"
                               "Surface 0 layer1 thermal conductivity=2,03999996185303\r\n"
                               "Surface 1 layer count=-1\r\n"
                               "Surface 2 layer count=-1\r\n\r\n"))
        << text;
    const char* const inOrder[] = {
        "Level1 Temp 12=\r\n\r\n[Soil parametres]\r\nSoil density=1800\r\nSoil moisture=0,2\r\n"
        "Freezing temperature=-0,1\r\nThawed soil heat=840\r\nThawed soil thermal conductivity=1,5\r\n"
        "Frozen soil heat=750\r\nFrozen soil thermal conductivity=2,1\r\n\r\n[Climate data]\r\n"
        "Air temperature 1=\r\n",
        "Air temperature 12=\r\nAir temperature amplitude 1=\r\n",
        "Air temperature amplitude 12=\r\nWind velocity 1=\r\n",
        "Wind velocity 12=\r\nIrradiance 1=\r\n",
        "Irradiance 12=\r\nSoil solar emissivity 1=\r\n",
        "Soil solar emissivity 12=\r\n\r\n[Surface data]\r\n",
    };
    std::size_t from = 0;
    for (const char* piece : inOrder) {
        SCOPED_TRACE(piece);
        from = text.find(piece, from);
        ASSERT_NE(from, std::string::npos);
    }
    EXPECT_EQ(loaded(), oneLayerRecord());
}

TEST_F(ParameterFileTest, SavingFewerLevelsKeepsTheOldLevelEntriesButLoadReadsTheCount)
{
    CalculationParameters p = fullRecord();
    p.TemperatureLevelsCount = "5";
    p.Levels.resize(5);
    p.Levels[3].Name = "Fourth";
    p.Levels[4].Name = "Fifth";
    saveParameters(p, path, ',');
    p.TemperatureLevelsCount = "3";
    p.Levels.resize(3);
    saveParameters(p, path, ',');

    const std::string text = fileText();
    EXPECT_NE(text.find("Level4 Name=Fourth\r\n"), std::string::npos);
    EXPECT_NE(text.find("Level5 Temp 12=\r\n"), std::string::npos);
    EXPECT_EQ(loaded().Levels, p.Levels);
}

TEST_F(ParameterFileTest, LoadReadsSwitchesAsIntegers)
{
    const struct {
        const char* line;
        bool on;
    } cases[] = {{"Report=1", true},  {"Report=2", true},    {"report=-1", true},   {"Report=0x10", true},
                 {"Report=0", false}, {"Report=yes", false}, {"Report=1,0", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        test::writeBytes(path, "[Calculation parametres]\r\n" + std::string(c.line) + "\r\n");
        CalculationParameters p;
        p.Report = !c.on;
        loadParameters(p, path, ',');
        EXPECT_EQ(p.Report, c.on);
    }
}

TEST_F(ParameterFileTest, KeysAndSectionsAreFoundInAnyLetterCaseAndLayout)
{
    test::writeBytes(path, "Depth=1\n[calculation DIMENSIONS]\n  depth =  20 \nHOUSELENGTH=9\n; Width=5\n"
                           "Length=a=b\n[Soil parametres]\nSOIL DENSITY=1800\n");
    const CalculationParameters p = loaded();
    EXPECT_EQ(p.Depth, "20");
    EXPECT_EQ(p.HouseLength, "9");
    EXPECT_EQ(p.Width, "0");  // a comment is no entry
    EXPECT_EQ(p.Length, "a=b");
    EXPECT_EQ(p.SoilTexts[SoilDensity], "1800");
}

TEST_F(ParameterFileTest, Windows1251FileLoadsItsCyrillicNames)
{
    test::writeBytes(path,
                     "[Temperature levels]\r\nTemperature levels count=1\r\nLevel1 Name=" + std::string(PodvalCp1251) +
                         "\r\n[Surface data]\r\nSurface 0 layer count=0\r\n"
                         "Surface 0 layer1 name=" +
                         std::string(ZhelezobetonCp1251) + "\r\n");
    const CalculationParameters p = loaded();
    ASSERT_EQ(p.Levels.size(), 1u);
    EXPECT_EQ(p.Levels[0].Name, "Подвал");
    EXPECT_EQ(p.LayerNamesArray[WallInGround][0], "Железобетон");
}

// The conservative model's key: written as "1" when the model is on, as
// "0" only over a file that already has it, so files of the standard model
// keep their keys; a file without it loads with the model off.
TEST_F(ParameterFileTest, ConservativeModelKeyOnlyWhenOn)
{
    CalculationParameters on = fullRecord();
    on.ConservativeModel = true;
    saveParameters(on, path, ',');
    EXPECT_NE(fileText().find("SurfTempWrite=1\r\nConservative model=1\r\n"), std::string::npos);
    CalculationParameters loaded;
    loadParameters(loaded, path, ',');
    EXPECT_TRUE(loaded.ConservativeModel);
    EXPECT_EQ(loaded, on);

    saveParameters(fullRecord(), path, ',');
    EXPECT_NE(fileText().find("Conservative model=0"), std::string::npos);
    loadParameters(loaded, path, ',');
    EXPECT_FALSE(loaded.ConservativeModel);

    std::filesystem::remove(path);
    saveParameters(fullRecord(), path, ',');
    EXPECT_EQ(fileText().find("Conservative model"), std::string::npos);
    loadParameters(loaded, path, ',');
    EXPECT_FALSE(loaded.ConservativeModel);
}

// The graded grid's three keys travel with the conservative model only:
// written after its switch when it is on, an emptied text removes its key
// (the run's default again), and with the standard model they are neither
// written nor read, while the keys a file holds stay in it.
TEST_F(ParameterFileTest, GridGradingKeysOnlyWithTheConservativeModel)
{
    CalculationParameters on = fullRecord();
    on.ConservativeModel = true;
    on.FinestStep = "0,05";
    on.GridGrowth = "1,25";
    on.CoarsestStep = "0,8";
    saveParameters(on, path, ',');
    EXPECT_NE(fileText().find("Conservative model=1\r\nFinest step=0,05\r\nGrid growth=1,25\r\n"
                              "Coarsest step=0,8\r\n\r\n[Temperature levels]"),
              std::string::npos)
        << fileText();
    EXPECT_EQ(loaded(), on);

    on.GridGrowth.clear();
    saveParameters(on, path, ',');
    EXPECT_EQ(fileText().find("Grid growth"), std::string::npos);
    const CalculationParameters reloaded = loaded();
    EXPECT_EQ(reloaded.GridGrowth, "");
    EXPECT_EQ(reloaded.FinestStep, "0,05");
    EXPECT_EQ(reloaded, on);

    // The standard model over that file: the keys stay, unread.
    CalculationParameters off = on;
    off.ConservativeModel = false;
    off.FinestStep = "0,3";
    saveParameters(off, path, ',');
    EXPECT_NE(fileText().find("Conservative model=0\r\nFinest step=0,05\r\nCoarsest step=0,8\r\n"), std::string::npos)
        << fileText();
    const CalculationParameters standard = loaded();
    EXPECT_FALSE(standard.ConservativeModel);
    EXPECT_EQ(standard.FinestStep, "");
    EXPECT_EQ(standard.CoarsestStep, "");

    // A new file of the standard model has none of them.
    std::filesystem::remove(path);
    saveParameters(off, path, ',');
    for (const char* key : {"Finest step", "Grid growth", "Coarsest step"})
        EXPECT_EQ(fileText().find(key), std::string::npos) << key;
}

TEST_F(ParameterFileTest, MissingFileGivesTheReaderDefaults)
{
    CalculationParameters p = fullRecord();
    const std::vector<TemperatureLevel> levels = p.Levels;
    loadParameters(p, dir.file("absent.gvp"), ',');

    for (const std::string* text :
         {&p.Depth, &p.HouseDepth, &p.Width, &p.HouseWidth, &p.Length, &p.HouseLength, &p.CalculationPeriod,
          &p.ResultsPeriod, &p.TimeStep, &p.DimensionStep, &p.FrostPenetrationSmoothing, &p.InitialSoilTemperature,
          &p.TemperatureLevelsCount, &p.ConvectiveHeatTransferCoefficient, &p.WarmWallDepth, &p.AirTemperature[1],
          &p.SoilSolarEmissivity[12]})
        EXPECT_EQ(*text, "0");
    EXPECT_FALSE(p.Report || p.ClimateImport || p.SurfTempWrite);
    EXPECT_EQ(p.Levels, levels);  // count "0" reads no level rows
    for (std::size_t i = 0; i < p.SoilTexts.size(); ++i) {
        EXPECT_EQ(p.SoilTexts[i], "0");
        EXPECT_EQ(p.SoilLayerParsArray[i], 0.0f);
    }
    for (int border = 0; border < BorderCount; ++border) {
        SCOPED_TRACE(border);
        EXPECT_EQ(layerCount(p, border), 1);
        EXPECT_EQ(p.LayerNamesArray[static_cast<std::size_t>(border)][0], "0");
        for (const auto& slot : p.LayerParsArray[static_cast<std::size_t>(border)])
            EXPECT_EQ(slot, (std::array<float, 4>{}));
    }
}

TEST_F(ParameterFileTest, FailedLevelCountStopsTheLoadAfterTheCount)
{
    saveParameters(fullRecord(), path, ',');
    std::string text = fileText();
    text.replace(text.find("Temperature levels count=2"), 26, "Temperature levels count=abc");
    test::writeBytes(path, encodeText(text, TextEncoding::Utf8));

    CalculationParameters p;
    const CalculationParameters before = p;
    try {
        loadParameters(p, path, ',');
        FAIL() << "no conversion error";
    } catch (const ConversionError& e) {
        // The failure carries its text, its kind and its entry.
        EXPECT_TRUE(e.isNumberText());
        EXPECT_EQ(e.text(), "abc");
        EXPECT_EQ(e.kind(), NumberKind::Integer);
        EXPECT_EQ(e.place().File, path);
        EXPECT_EQ(e.place().Section, "Temperature levels");
        EXPECT_EQ(e.place().Key, "Temperature levels count");
        EXPECT_EQ(std::string(e.what()),
                  "Файл «" + path + "», раздел «Temperature levels», параметр «Temperature levels count»: «abc» не "
                  "целое число.");
    }
    EXPECT_EQ(p.Depth, "17,5");
    EXPECT_TRUE(p.SurfTempWrite);
    EXPECT_EQ(p.TemperatureLevelsCount, "abc");
    EXPECT_EQ(p.Levels, before.Levels);
    EXPECT_EQ(p.SoilTexts, before.SoilTexts);
    EXPECT_EQ(p.AirTemperature, before.AirTemperature);
    EXPECT_EQ(p.LayerNamesArray, before.LayerNamesArray);
}

TEST_F(ParameterFileTest, FailedSoilTextStopsTheLoadAtTheConversion)
{
    CalculationParameters saved = fullRecord();
    saved.SoilTexts[FreezingTemperature] = "-0.1";
    saveParameters(saved, path, ',');

    CalculationParameters p;
    p.SoilLayerParsArray.fill(99);
    const CalculationParameters before = p;
    EXPECT_THROW(loadParameters(p, path, ','), ConversionError);
    EXPECT_EQ(p.Levels, saved.Levels);
    EXPECT_EQ(p.SoilTexts, saved.SoilTexts);
    EXPECT_EQ(p.SoilLayerParsArray[SoilDensity], 1800.0f);
    EXPECT_EQ(p.SoilLayerParsArray[SoilMoisture], 0.2f);
    for (int i = FreezingTemperature; i < SoilParameterCount; ++i) EXPECT_EQ(p.SoilLayerParsArray[i], 99.0f);
    EXPECT_EQ(p.AirTemperature, before.AirTemperature);
    EXPECT_EQ(p.ConvectiveHeatTransferCoefficient, before.ConvectiveHeatTransferCoefficient);
    EXPECT_EQ(p.LayerNamesArray, before.LayerNamesArray);
}

TEST_F(ParameterFileTest, SaveKeepsWhatItDoesNotWrite)
{
    test::writeBytes(path, "[Calculation dimensions]\r\n; measured on site\r\nDepth=99\r\nColour=red\r\n\r\n"
                           "[Notes]\r\nauthor=someone\r\n");
    saveParameters(CalculationParameters{}, path, ',');
    const std::string text = fileText();
    EXPECT_TRUE(text.starts_with("[Calculation dimensions]\r\n; measured on site\r\nDepth=16\r\nColour=red\r\n"
                                 "HouseDepth=12\r\n"))
        << text;
    EXPECT_NE(text.find("Houselength=6\r\n\r\n[Notes]\r\nauthor=someone\r\n\r\n[Calculation parametres]\r\n"),
              std::string::npos)
        << text;
}

TEST_F(ParameterFileTest, SaveKeepsPermissionBits)
{
    const mode_t previousMask = ::umask(027);
    saveParameters(CalculationParameters{}, path, ',');
    ::umask(previousMask);
    EXPECT_EQ(fs::status(path).permissions(), fs::perms(0640));

    fs::permissions(path, fs::perms(0604));
    saveParameters(fullRecord(), path, ',');
    EXPECT_EQ(fs::status(path).permissions(), fs::perms(0604));
}

// Lowers the file-size limit of the process so that writing a file fails
// even for root; restores it on destruction.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(ParameterFileTest, FailedSaveLeavesTheOldFileAsItWas)
{
    const std::string old = "[Notes]\r\nkeep=1\r\n\r\n";
    test::writeBytes(path, old);
    {
        FileSizeLimit limit(old.size() + 16);
        EXPECT_THROW(saveParameters(fullRecord(), path, ','), FileError);
    }
    EXPECT_EQ(test::readBytes(path), old);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);  // no temporary left

    try {
        saveParameters(fullRecord(), dir.file("absent/params.gvp"), ',');
        FAIL() << "no file error";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find(dir.file("absent/params.gvp")), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(dir.file("absent")));
}

TEST_F(ParameterFileTest, ADirectoryIsNeitherLoadedNorReplaced)
{
    fs::create_directory(path);
    test::writeBytes(path + "/inside", "x");
    EXPECT_THROW(saveParameters(fullRecord(), path, ','), FileError);
    CalculationParameters p;
    EXPECT_THROW(loadParameters(p, path, ','), FileError);
    EXPECT_EQ(p, CalculationParameters{});
    EXPECT_EQ(test::readBytes(path + "/inside"), "x");
}

// ---- What a load had to fill in -------------------------------------------

// A complete file needs no default; every entry that is missing or does
// not read is named once with the default it took, and the record is
// loaded exactly as without the report.
TEST_F(ParameterFileTest, TheLoadReportNamesEveryDefaultTaken)
{
    saveParameters(fullRecord(), path, ',');
    CalculationParameters complete;
    const ParameterLoadReport full = loadParameters(complete, path, ',');
    EXPECT_TRUE(full.Warnings.empty()) << full.Warnings.front();
    EXPECT_GT(full.EntriesFound, 100);

    std::string text = fileText();
    const auto edit = [&text](const std::string& key, const char* value) {
        const std::size_t at = text.find("\n" + key + "=") + 1;
        const std::size_t end = text.find("\r\n", at) + 2;
        text.replace(at, end - at, value ? key + "=" + value + "\r\n" : "");
    };
    edit("Level2 Depth", nullptr);
    edit("Report", "on");
    edit("Surface 0 layer count", "1.0");
    edit("Surface 1 layer1 heat", "много");
    test::writeBytes(path, text);
    CalculationParameters p;
    const ParameterLoadReport report = loadParameters(p, path, ',');
    EXPECT_EQ(report.Warnings,
              (std::vector<std::string>{
                  "Раздел «Calculation parametres», параметр «Report»: значение «on» — не целое число, принято 0 "
                  "(выключено).",
                  "Раздел «Temperature levels», параметр «Level2 Depth»: нет в файле, принято «0».",
                  "Раздел «Surface data», параметр «Surface 0 layer count»: значение «1.0» — не целое число, "
                  "принято 0 (один слой).",
                  "Раздел «Surface data», параметр «Surface 1 layer1 heat»: значение «много» — не число, принято 0.",
              }));
    EXPECT_EQ(p.Levels[1].Height, "0");
    EXPECT_EQ(p.LayerParsArray[1][0][HeatCapacity], 0.0f);
    // Unreadable entries are there; the deleted depth is not, and border 0
    // now reads one of its eleven layers (ten layers of five entries fewer).
    EXPECT_EQ(report.EntriesFound, full.EntriesFound - 1 - 10 * 5);

    CalculationParameters none;
    test::writeBytes(path, std::string("\xFF\xFE[\0A\0]\0", 8));  // UTF-16 without its text
    EXPECT_EQ(loadParameters(none, path, ',').EntriesFound, 0);
}

// ---- Layer counts --------------------------------------------------------

struct LayerCountCase {
    const char* countLine;  // empty: no count entry
    int layers;             // layers the load gives border 0
};

void PrintTo(const LayerCountCase& c, std::ostream* os) { *os << '"' << c.countLine << "\" -> " << c.layers; }

class ParameterFileLayerCountTest : public ParameterFileTest, public ::testing::WithParamInterface<LayerCountCase> {};

TEST_P(ParameterFileLayerCountTest, LoadFillsTheListedSlotsAndEmptiesTheRest)
{
    // Thirteen layers in the file; layer 2 has an unreadable width.
    std::string text = "[Surface data]\r\n" + std::string(GetParam().countLine) + "\r\n";
    for (int k = 1; k <= 13; ++k) {
        const std::string key = "Surface 0 layer" + std::to_string(k);
        text += key + " name=L" + std::to_string(k) + "\r\n" + key + " width=" + (k == 2 ? "x" : std::to_string(k)) +
                "\r\n" + key + " heat=" + std::to_string(k) + ",5\r\n";
    }
    test::writeBytes(path, text);

    CalculationParameters p;
    for (int slot = 0; slot < LayerSlots; ++slot) setLayer(p, WallInGround, slot, "old", {9, 9, 9, 9});
    loadParameters(p, path, ',');

    EXPECT_EQ(layerCount(p, WallInGround), GetParam().layers);
    for (int slot = 0; slot < LayerSlots; ++slot) {
        SCOPED_TRACE(slot);
        const int k = slot + 1;
        const auto s = static_cast<std::size_t>(slot);
        const bool used = slot < GetParam().layers;
        EXPECT_EQ(p.LayerNamesArray[0][s], used ? "L" + std::to_string(k) : "");
        const std::array<float, 4> expected =
            used ? std::array<float, 4>{k == 2 ? 0.0f : static_cast<float>(k), static_cast<float>(k) + 0.5f, 0, 0}
                 : std::array<float, 4>{};
        EXPECT_EQ(p.LayerParsArray[0][s], expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, ParameterFileLayerCountTest,
                         ::testing::Values(LayerCountCase{"", 1},                           //
                                           LayerCountCase{"Surface 0 layer count=0", 1},    //
                                           LayerCountCase{"Surface 0 layer count=2", 3},    //
                                           LayerCountCase{"surface 0 LAYER COUNT=0x2", 3},  //
                                           LayerCountCase{"Surface 0 layer count=abc", 1},  //
                                           LayerCountCase{"Surface 0 layer count=1,5", 1},  //
                                           LayerCountCase{"Surface 0 layer count=-1", 0},   //
                                           LayerCountCase{"Surface 0 layer count=-7", 0},   //
                                           LayerCountCase{"Surface 0 layer count=10", 11},  //
                                           LayerCountCase{"Surface 0 layer count=12", 11}));

// ---- Encodings -----------------------------------------------------------

struct EncodingCase {
    std::optional<TextEncoding> existing;  // the file before the save; none: no file
    const char* existingName;              // level name in that file
    const char* savedName;                 // level name the save writes
    TextEncoding written;
};

void PrintTo(const EncodingCase& c, std::ostream* os)
{
    *os << (c.existing ? static_cast<int>(*c.existing) : -1) << " \"" << c.existingName << "\" -> \"" << c.savedName
        << "\" -> " << static_cast<int>(c.written);
}

class ParameterFileEncodingTest : public ParameterFileTest, public ::testing::WithParamInterface<EncodingCase> {};

TEST_P(ParameterFileEncodingTest, SaveChoosesAnEncodingThatKeepsEveryCharacter)
{
    const EncodingCase& c = GetParam();
    if (c.existing)
        test::writeBytes(path, encodeText("[Temperature levels]\r\nTemperature levels count=1\r\nLevel1 Name=" +
                                              std::string(c.existingName) + "\r\n",
                                          *c.existing));
    CalculationParameters p = oneLayerRecord();
    p.Levels[0].Name = c.savedName;
    saveParameters(p, path, ',');

    EXPECT_EQ(decodeText(test::readBytes(path)).encoding, c.written);
    EXPECT_EQ(loaded().Levels[0].Name, c.savedName);
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, ParameterFileEncodingTest,
    ::testing::Values(EncodingCase{std::nullopt, "", "Подвал", TextEncoding::Ansi1251},
                      EncodingCase{std::nullopt, "", "Подвал 5 м²", TextEncoding::Utf8Bom},
                      EncodingCase{TextEncoding::Ansi1251, "Погреб", "Подвал", TextEncoding::Ansi1251},
                      EncodingCase{TextEncoding::Ansi1251, "Погреб", "Подвал 5 м²", TextEncoding::Utf8Bom},
                      EncodingCase{TextEncoding::Utf8, "Cellar", "Подвал", TextEncoding::Ansi1251},
                      EncodingCase{TextEncoding::Utf8, "Погреб", "Подвал", TextEncoding::Utf8},
                      EncodingCase{TextEncoding::Utf8Bom, "Cellar", "Подвал", TextEncoding::Utf8Bom},
                      EncodingCase{TextEncoding::Utf16LeBom, "Cellar", "Подвал", TextEncoding::Utf16LeBom},
                      EncodingCase{TextEncoding::Utf16BeBom, "Cellar", "Подвал", TextEncoding::Utf16BeBom}));

}  // namespace
}  // namespace kellerix
