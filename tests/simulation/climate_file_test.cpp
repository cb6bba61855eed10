#include <gtest/gtest.h>

#include <string>

#include "model/io_error.h"
#include "model/number_text.h"
#include "simulation/climate_file.h"
#include "support/test_files.h"

namespace kellerix {
namespace {

class LoadCSVFileTest : public ::testing::Test {
protected:
    // A table whose every record holds 1, 2, 3.
    LoadCSVFileTest()
    {
        for (int r = 1; r <= ClimateRecordCount; ++r) table[r] = {1, 2, 3};
    }
    void load(const std::string& bytes)
    {
        test::writeBytes(path, bytes);
        LoadCSVFile(path, ';', ',', table);
    }
    static std::string lines(int count, const std::string& line)
    {
        std::string s;
        for (int i = 0; i < count; ++i) s += line + "\r\n";
        return s;
    }

    test::TempDir dir;
    std::string path = dir.file("Climate.csv");
    HourlyClimate table;
};

TEST_F(LoadCSVFileTest, ALineFillsItsRecord)
{
    load("150,5;-3,2;4\n");
    EXPECT_EQ(table[1].Irradiance, 150.5f);
    EXPECT_EQ(table[1].AirTemperature, -3.2f);
    EXPECT_EQ(table[1].WindVelocity, 4.0f);
    EXPECT_EQ(table[2].Irradiance, 1.0f);
}

TEST_F(LoadCSVFileTest, AShortFileReplacesOnlyItsRecords)
{
    load(lines(23, "10;20;30") + "150,5;-3,2;4\r\n");
    EXPECT_EQ(table[23].WindVelocity, 30.0f);
    EXPECT_EQ(table[24].AirTemperature, -3.2f);
    EXPECT_EQ(table[24].WindVelocity, 4.0f);
    EXPECT_EQ(table[25].Irradiance, 1.0f);  // kept
}

// A line without all three fields would keep the missing ones at an
// earlier file's values; an empty file would keep the whole year.
TEST_F(LoadCSVFileTest, MissingFieldsAndEmptyFilesAreRefusedNamingWhatIsMissing)
{
    struct Case {
        std::string bytes;
        std::string message;
    };
    const Case cases[] = {
        {lines(23, "10;20;30") + "150,5;-3,2\r\n", "строка 24: в строке 2 полей из трех: нет поля 3 (скорость ветра)"},
        {"150\r\n", "строка 1: в строке 1 полей из трех: нет поля 2 (температура воздуха)"},
        {"", "«" + path + "» пуст: в нем нет ни одной часовой записи"},
        {"\xEF\xBB\xBF", "пуст"},
    };
    for (const Case& c : cases) {
        try {
            load(c.bytes);
            ADD_FAILURE() << "no error for " << c.bytes;
        } catch (const ConversionError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST_F(LoadCSVFileTest, AFullYearReplacesEveryRecord)
{
    load(lines(8760, "5;6;7"));
    EXPECT_EQ(table[1].Irradiance, 5.0f);
    EXPECT_EQ(table[8760].WindVelocity, 7.0f);
}

TEST_F(LoadCSVFileTest, LinesAndValuesWithoutAPlaceAreNotRead)
{
    load("\xEF\xBB\xBF" + lines(8760, "5;6;7;не число") + "заголовок\r\n\r\n");
    EXPECT_EQ(table[1].Irradiance, 5.0f);
    EXPECT_EQ(table[8760].WindVelocity, 7.0f);
}

TEST_F(LoadCSVFileTest, TextThatIsNotANumberStopsTheLoadWithEarlierLinesStored)
{
    struct Case {
        std::string bytes;
        std::string message;
    };
    const Case cases[] = {
        {"8;8;8\r\nIrradiance;Temperature;Wind\r\n", ", поле 1 (солнечная радиация): «Irradiance» не число."},
        {"8;8;8\r\n\r\n", ", поле 1 (солнечная радиация): значение не задано."},  // an empty line after the last
        {"8;8;8\r\n9;9;\r\n", ", поле 3 (скорость ветра): значение не задано."},  // ends with the separator
        {"8;8;8\n1.5;2;3\n", ", поле 1 (солнечная радиация): «1.5» не число."},      // wrong decimal separator
    };
    for (const Case& c : cases) {
        table[1] = {1, 2, 3};
        try {
            load(c.bytes);
            ADD_FAILURE() << "no error for " << c.bytes;
        } catch (const ConversionError& e) {
            // The message names the file and the line, then the text.
            const std::string message = e.what();
            EXPECT_EQ(message.rfind("Файл климата «", 0), 0u) << message;
            EXPECT_NE(message.find(".csv», строка 2" + c.message), std::string::npos) << message;
            EXPECT_TRUE(message.ends_with(c.message)) << message;
        }
        EXPECT_EQ(table[1].Irradiance, 8.0f);
    }
}

TEST_F(LoadCSVFileTest, AMissingFileChangesNothing)
{
    EXPECT_THROW(LoadCSVFile(dir.file("extremeclimate.csv"), ';', ',', table), IoError);
    EXPECT_EQ(table[1].Irradiance, 1.0f);
}

}  // namespace
}  // namespace kellerix
