// The comparison table as the CSV file and the workbook show it: values
// rounded, missing values empty with their reasons beside them.
#include <gtest/gtest.h>

#include "results/norms_table.h"
#include "results/workbook_model.h"

namespace kellerix {
namespace {

NormsTable sampleTable()
{
    NormsTable t;
    NormsRow level;
    level.Name = "Подвал, 1";
    level.SimulatedPeak = NormValue::of(120.12345);
    level.SimulatedColdestMonth = NormValue::of(100);
    level.Iso13370 = NormValue::of(80);
    level.ZoneMethod = NormValue::none("площадь пола здания равна нулю");
    NormsRow floor;
    floor.Name = "Пол";
    floor.SimulatedPeak = NormValue::of(10);
    floor.SimulatedColdestMonth = NormValue::none("нет месяца");
    floor.Iso13370 = NormValue::none("площадь пола здания равна нулю");
    floor.ZoneMethod = NormValue::none("площадь пола здания равна нулю");
    t.Rows = {level, floor};
    t.Notes = {"примечание"};
    return t;
}

TEST(NormsTable, CsvRoundsAndLeavesMissingValuesEmptyWithTheirReason)
{
    EXPECT_EQ(normsCsvText(sampleTable()),
              "level,name,simulated_peak,simulated_coldest_month,iso13370_coldest_month,zone_method,peak_to_iso13370,"
              "coldest_month_to_iso13370,peak_to_zone_method,reason\n"
              "1,\"Подвал, 1\",120.123,100,80,,1.5015,1.25,,зонный метод: площадь пола здания равна нулю\n"
              "floor,Пол,10,,,,,,,расчет: нет месяца; ISO 13370: площадь пола здания равна нулю\n");
}

TEST(NormsTable, WorkbookSectionFromItsCorner)
{
    WorkbookModel model(nullptr);
    model.workbooks().add();
    const int rows = writeNormsSection(model, sampleTable(), 1, 13);
    EXPECT_EQ(rows, 5);  // title, captions, two rows, one note
    const WorkbookCells& cells = model.workbookList().at(0).cells();
    const auto at = [&](int r, int c) -> const CellValue* {
        const auto it = cells.find({r, c});
        return it == cells.end() ? nullptr : &it->second;
    };
    ASSERT_TRUE(at(1, 13));
    EXPECT_EQ(std::get<std::string>(*at(1, 13)), NormsTableTitle);
    EXPECT_EQ(std::get<std::string>(*at(2, 14)), "Расчет: пик, Вт");
    EXPECT_EQ(std::get<std::string>(*at(3, 13)), "Подвал, 1");
    EXPECT_DOUBLE_EQ(std::get<double>(*at(3, 14)), 120.123);
    EXPECT_EQ(at(3, 17), nullptr);  // the zone method is missing
    EXPECT_DOUBLE_EQ(std::get<double>(*at(3, 18)), 1.5015);
    EXPECT_EQ(std::get<std::string>(*at(3, 21)), "зонный метод: площадь пола здания равна нулю");
    EXPECT_EQ(std::get<std::string>(*at(5, 13)), "примечание");
    for (const auto& [cell, value] : cells) EXPECT_GE(cell.second, 13) << "nothing left of the section";
}

}  // namespace
}  // namespace kellerix
