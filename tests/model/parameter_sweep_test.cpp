#include "model/parameter_sweep.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "model/number_text.h"
#include "model/text_encoding.h"
#include "support/test_files.h"

namespace kellerix {
namespace {

// The shipped default: Windows-1251, Cyrillic level and layer names, four
// levels, two layers on the insulated wall and on the floor.
std::string shippedDefault() { return test::readBytes(std::string(KELLERIX_DATA_DIR) + "/default.gvp"); }

CalculationParameters load(std::string_view bytes)
{
    CalculationParameters p;
    readParameterBytes(p, bytes, ',');
    return p;
}

// ---- Entries by key -----------------------------------------------------

struct EntryCase {
    const char* key;
    const char* section;  // asked for; "" any
    const char* found;    // canonical key, nullptr: none
    const char* inSection;
    EntryKind kind;
    int level, border, layer;
};

class EntryLookupTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(EntryLookupTest, FindsTheFileFormatsEntry)
{
    const EntryCase& c = GetParam();
    const std::optional<ParameterEntry> e = findParameterEntry(c.key, c.section);
    if (!c.found) {
        EXPECT_FALSE(e) << e->Key;
        return;
    }
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Key, c.found);
    EXPECT_EQ(e->Section, c.inSection);
    EXPECT_EQ(e->Kind, c.kind);
    EXPECT_EQ(e->Level, c.level);
    EXPECT_EQ(e->Border, c.border);
    EXPECT_EQ(e->Layer, c.layer);
}

constexpr const char* Dims = "Calculation dimensions";
constexpr const char* Sets = "Calculation parametres";
constexpr const char* Lvls = "Temperature levels";
constexpr const char* Soil = "Soil parametres";
constexpr const char* Clim = "Climate data";
constexpr const char* Surf = "Surface data";
using K = EntryKind;

INSTANTIATE_TEST_SUITE_P(
    Keys, EntryLookupTest,
    ::testing::Values(
        //        key                                   section    found                                   in    kind
        //        lvl brd lay
        EntryCase{"Depth", "", "Depth", Dims, K::Real, 0, -1, 0},
        EntryCase{"houselength", "", "Houselength", Dims, K::Real, 0, -1, 0},
        EntryCase{"Time step", "", "Time step", Sets, K::Integer, 0, -1, 0},
        EntryCase{"Calculation period", "", "Calculation period", Sets, K::Integer, 0, -1, 0},
        EntryCase{"Dimension step", "", "Dimension step", Sets, K::Real, 0, -1, 0},
        EntryCase{"SURFTEMPWRITE", "", "SurfTempWrite", Sets, K::Switch, 0, -1, 0},
        EntryCase{"Conservative model", "", "Conservative model", Sets, K::Switch, 0, -1, 0},
        EntryCase{"Grid growth", "", "Grid growth", Sets, K::Real, 0, -1, 0},
        EntryCase{"Temperature levels count", "", "Temperature levels count", Lvls, K::Integer, 0, -1, 0},
        EntryCase{"level12 name", "", "Level12 Name", Lvls, K::Text, 12, -1, 0},
        EntryCase{"Level2 Depth", "", "Level2 Depth", Lvls, K::Real, 2, -1, 0},
        EntryCase{"Level3 Temp 12", "", "Level3 Temp 12", Lvls, K::Real, 3, -1, 0},
        EntryCase{"Soil moisture", "soil PARAMETRES", "Soil moisture", Soil, K::Real, 0, -1, 0},
        EntryCase{"Air temperature 1", "", "Air temperature 1", Clim, K::Real, 0, -1, 0},
        EntryCase{"air temperature amplitude 7", "", "Air temperature amplitude 7", Clim, K::Real, 0, -1, 0},
        EntryCase{"Soil solar emissivity 12", "", "Soil solar emissivity 12", Clim, K::Real, 0, -1, 0},
        EntryCase{"Warm wall depth", "", "Warm wall depth", Surf, K::Real, 0, -1, 0},
        EntryCase{"Surface 2 layer count", "", "Surface 2 layer count", Surf, K::LayerCount, 0, 2, 0},
        EntryCase{"Surface 1 layer2 width", "", "Surface 1 layer2 width", Surf, K::Real, 0, 1, 2},
        EntryCase{"surface 0 layer11 thermal conductivity", "", "Surface 0 layer11 thermal conductivity", Surf, K::Real,
                  0, 0, 11},
        EntryCase{"Surface 1 layer1 name", "", "Surface 1 layer1 name", Surf, K::Text, 0, 1, 1},
        // Not the file's: numbers out of range or with leading zeros,
        // words that only begin like a key, a key in another section.
        EntryCase{"Depths", "", nullptr, "", K::Text, 0, -1, 0},
        EntryCase{"Level0 Name", "", nullptr, "", K::Text, 0, -1, 0},
        EntryCase{"Level01 Name", "", nullptr, "", K::Text, 0, -1, 0},
        EntryCase{"Level1 Temp 13", "", nullptr, "", K::Text, 0, -1, 0},
        EntryCase{"Level1 Temp 1 ", "", nullptr, "", K::Text, 0, -1, 0},
        EntryCase{"Air temperature 0", "", nullptr, "", K::Text, 0, -1, 0},
        EntryCase{"Air temperature amplitude", "", nullptr, "", K::Text, 0, -1, 0},
        EntryCase{"Surface 3 layer count", "", nullptr, "", K::Text, 0, -1, 0},
        EntryCase{"Surface 0 layer12 width", "", nullptr, "", K::Text, 0, -1, 0},
        EntryCase{"Surface 0 layer1 colour", "", nullptr, "", K::Text, 0, -1, 0},
        EntryCase{"Soil moisture", "Calculation dimensions", nullptr, "", K::Text, 0, -1, 0}));

// ---- Settings as typed --------------------------------------------------

TEST(SweepSettingTest, SplitsAtCommasOrAtSemicolonsWhenThereAreAny)
{
    SweepSetting s = parseSweepSetting(" Soil moisture = 0.1, 0.2 ,0.3");
    EXPECT_EQ(s.Key, "Soil moisture");
    EXPECT_EQ(s.Values, (std::vector<std::string>{"0.1", "0.2", "0.3"}));
    s = parseSweepSetting("Soil moisture=0,1;0,2");
    EXPECT_EQ(s.Values, (std::vector<std::string>{"0,1", "0,2"}));
    s = parseSweepSetting("Level1 Name=a=b");
    EXPECT_EQ(s.Key, "Level1 Name");
    EXPECT_EQ(s.Values, (std::vector<std::string>{"a=b"}));
}

TEST(SweepSettingTest, RefusesWhatNamesNoValues)
{
    for (const char* text : {"Soil moisture", "=0.1,0.2", "Soil moisture=", "Soil moisture=  ",
                             "Soil moisture=0.1,,0.2", "Soil moisture=0.1,", "Soil moisture=0,1;"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(parseSweepSetting(text), SweepError);
    }
}

// ---- Sweeps ---------------------------------------------------------------

// Insulation thickness (3) × soil moisture (2) of the shipped default: six
// files, the last entry changing fastest, each the base with exactly those
// two entries changed; names, separators and the Cyrillic names survive.
TEST(ParameterSweepTest, InsulationTimesMoistureGivesSixVariantsOfTheBase)
{
    const std::string base = shippedDefault();
    const ParameterSweep sweep(
        base, {parseSweepSetting("surface 1 layer2 width=0.05,0.1,0.15"), parseSweepSetting("Soil moisture=0,15;0,25")},
        "", ',');
    ASSERT_EQ(sweep.combinationCount(), 6u);
    ASSERT_EQ(sweep.entries().size(), 2u);
    EXPECT_EQ(sweep.entries()[0].Key, "Surface 1 layer2 width");

    const char* names[] = {"0.05_0.15.gvp", "0.05_0.25.gvp", "0.1_0.15.gvp",
                           "0.1_0.25.gvp",  "0.15_0.15.gvp", "0.15_0.25.gvp"};
    const float widths[] = {0.05f, 0.05f, 0.1f, 0.1f, 0.15f, 0.15f};
    const char* moistures[] = {"0,15", "0,25", "0,15", "0,25", "0,15", "0,25"};
    const CalculationParameters original = load(base);
    for (std::uint64_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sweep.fileName(i), names[i]);
        const std::vector<const SweepValue*> values = sweep.combination(i);
        EXPECT_EQ(values[1]->Shown, std::string(moistures[i]).replace(1, 1, "."));

        const std::string bytes = sweep.fileBytes(i);
        EXPECT_EQ(decodeText(bytes).encoding, TextEncoding::Ansi1251);
        CalculationParameters expected = original;
        expected.LayerParsArray[1][1][Thickness] = widths[i];
        expected.SoilTexts[SoilMoisture] = moistures[i];
        expected.SoilLayerParsArray[SoilMoisture] = parseFloat(moistures[i], ',');
        EXPECT_TRUE(load(bytes) == expected);
    }
    // The values as the file holds them: the file's separator.
    EXPECT_NE(sweep.fileBytes(0).find("Surface 1 layer2 width=0,05\r\n"), std::string::npos);
}

TEST(ParameterSweepTest, RealsTakeTheFilesSeparatorWhicheverWasTyped)
{
    const std::string base = "[Soil parametres]\r\nSoil moisture=0.2\r\n";
    const ParameterSweep dot(base, {parseSweepSetting("Soil moisture=0.1,1e-1")}, "", '.');
    EXPECT_NE(dot.fileBytes(0).find("Soil moisture=0.1\r\n"), std::string::npos);
    const ParameterSweep comma("[Soil parametres]\r\nSoil moisture=0,2\r\n",
                               {parseSweepSetting("Soil moisture=0.5;,25")}, "", ',');
    EXPECT_NE(comma.fileBytes(0).find("Soil moisture=0,5\r\n"), std::string::npos);
    EXPECT_NE(comma.fileBytes(1).find("Soil moisture=,25\r\n"), std::string::npos);
    EXPECT_EQ(comma.fileName(1), "0.25.gvp");  // not a hidden file
}

// An entry the base lacks goes into its section; entries and comments the
// program does not know stay.
TEST(ParameterSweepTest, KeepsForeignLinesAndAppendsAMissingEntry)
{
    const std::string base = "[Calculation parametres]\r\n; my note\r\nTime step=3600\r\n[Mine]\r\nx=1\r\n";
    const ParameterSweep sweep(base, {parseSweepSetting("Initial soil temperature=5")}, "", ',');
    EXPECT_EQ(sweep.fileBytes(0), "[Calculation parametres]\r\n; my note\r\nTime step=3600\r\n"
                                  "Initial soil temperature=5\r\n\r\n[Mine]\r\nx=1\r\n\r\n");
}

TEST(ParameterSweepTest, NamesAreSafeForFilesAndFolders)
{
    const ParameterSweep sweep(shippedDefault(), {parseSweepSetting("Level1 Name=Подвал/2 этаж,a_b,..,x:y,.hidden")},
                               "", ',');
    EXPECT_EQ(sweep.fileName(0), "Подвал-2-этаж.gvp");
    EXPECT_EQ(sweep.fileName(1), "a-b.gvp");
    EXPECT_EQ(sweep.fileName(2), "--.gvp");
    EXPECT_EQ(sweep.fileName(3), "x-y.gvp");
    EXPECT_EQ(sweep.fileName(4), "-hidden.gvp");
    // The value itself goes into the file as typed.
    EXPECT_EQ(load(sweep.fileBytes(0)).Levels[0].Name, "Подвал/2 этаж");
}

struct RefusalCase {
    std::vector<const char*> settings;
    const char* section;
    const char* message;  // a part of the message
};

class SweepRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(SweepRefusalTest, RefusesBeforeAnyFile)
{
    const RefusalCase& c = GetParam();
    std::vector<SweepSetting> settings;
    for (const char* text : c.settings) settings.push_back(parseSweepSetting(text));
    try {
        const ParameterSweep sweep(shippedDefault(), settings, c.section, ',');
        FAIL() << "accepted";
    } catch (const SweepError& e) {
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, SweepRefusalTest,
    ::testing::Values(RefusalCase{{}, "", "ни одного"},
                      RefusalCase{{"Soil wetness=0.1"}, "", "Параметра «Soil wetness» нет"},
                      RefusalCase{{"Soil moisture=0.1"}, "Calculation dimensions", "(он в разделе «Soil parametres»)"},
                      RefusalCase{
                          {"Soil moisture=0.1"}, "Soil parameters", "Раздела «Soil parameters» в файле параметров нет"},
                      RefusalCase{{"Soil moisture=0.1", "soil MOISTURE=0.2"}, "", "задан дважды"},
                      RefusalCase{{"Soil moisture=0.1,wet"}, "", "«wet» — не число"},
                      RefusalCase{{"Time step=3600,1800.5"}, "", "«1800.5» — не целое число"},
                      RefusalCase{{"Report=yes"}, "", "«yes» — не переключатель"},
                      RefusalCase{{"Surface 0 layer count=11"}, "", "«11» — не номер последнего слоя"},
                      RefusalCase{{"Surface 0 layer count=-2"}, "", "«-2» — не номер последнего слоя"},
                      RefusalCase{{"Level5 Depth=3"}, "", "уровня 5 нет, в файле уровней 4"},
                      RefusalCase{{"Level5 Depth=3", "Temperature levels count=3,4"}, "", "уровня 5 нет"},
                      RefusalCase{{"Surface 1 layer3 width=0.1"}, "", "слоя 3 нет"},
                      RefusalCase{{"Surface 0 layer2 width=0.1", "Surface 0 layer count=0"}, "", "слоя 2 нет"},
                      RefusalCase{{"Soil moisture=0.1;0,1"}, "", "дают одно имя файла «0.1»"},
                      RefusalCase{{"Level1 Name=a b,a/b"}, "", "дают одно имя файла «a-b»"}));

// A count varied up to a level or layer makes its entries the sweep's.
TEST(ParameterSweepTest, AVariedCountListsTheEntriesItReaches)
{
    const ParameterSweep levels(
        shippedDefault(), {parseSweepSetting("Temperature levels count=4,5"), parseSweepSetting("Level5 Depth=3")}, "",
        ',');
    EXPECT_EQ(levels.combinationCount(), 2u);
    const ParameterSweep layers(
        shippedDefault(),
        {parseSweepSetting("Surface 1 layer count=2"), parseSweepSetting("Surface 1 layer3 name=Кирпич")}, "", ',');
    EXPECT_EQ(load(layers.fileBytes(0)).LayerNamesArray[1][2], "Кирпич");
}

TEST(ParameterSweepTest, CountsCombinationsWithoutMakingThemAndCapsTheProduct)
{
    std::vector<SweepSetting> settings;
    for (int month = 1; month <= 5; ++month)
        settings.push_back(parseSweepSetting("Air temperature " + std::to_string(month) + "=0,1,2,3,4,5,6,7,8,9"));
    const ParameterSweep large(shippedDefault(), settings, "", ',');
    EXPECT_EQ(large.combinationCount(), 100000u);
    EXPECT_GT(large.combinationCount(), SweepConfirmationLimit);
    EXPECT_EQ(large.fileName(12345), "1_2_3_4_5.gvp");  // the first entry changes slowest

    for (int month = 6; month <= 12; ++month)
        settings.push_back(parseSweepSetting("Air temperature " + std::to_string(month) + "=0,1,2,3,4,5,6,7,8,9"));
    for (int month = 1; month <= 8; ++month)
        settings.push_back(parseSweepSetting("Wind velocity " + std::to_string(month) + "=0,1,2,3,4,5,6,7,8,9"));
    const ParameterSweep huge(shippedDefault(), settings, "", ',');  // 10^20 combinations
    EXPECT_EQ(huge.combinationCount(), std::numeric_limits<std::uint64_t>::max());
}

TEST(ParameterSweepTest, WritesEveryFileIntoANewFolder)
{
    test::TempDir dir;
    const ParameterSweep sweep(shippedDefault(), {parseSweepSetting("Initial soil temperature=5,7")}, "", ',');
    const std::string folder = dir.file("a/b");
    const std::vector<std::string> paths = sweep.writeFiles(folder);
    ASSERT_EQ(paths, (std::vector<std::string>{folder + "/5.gvp", folder + "/7.gvp"}));
    for (std::uint64_t i = 0; i < 2; ++i) EXPECT_EQ(test::readBytes(paths[i]), sweep.fileBytes(i));
}

}  // namespace
}  // namespace kellerix
