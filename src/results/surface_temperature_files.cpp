#include "results/surface_temperature_files.h"

#include "model/file_io.h"
#include "model/number_text.h"
#include "model/text_encoding.h"

namespace kellerix {
namespace {

void writeLines(const std::string& path, const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& l : lines) {
        bytes += toCp1251Lossy(l);
        bytes += "\r\n";
    }
    writeFileAtomically(path, bytes);
}

}  // namespace

std::string SurfaceTemperatureLists::line(const std::string& date, int row, int lengthIndex, float temperature) const
{
    return date + ";" + std::to_string(row) + ";" + std::to_string(lengthIndex) + ";" +
           formatGeneral(Ext(temperature), separator_);
}

void SurfaceTemperatureLists::addWall1Lines(Date currentDate, const Field3D& t, const GridCounts& g)
{
    const std::string date = dateText(currentDate);
    for (int i = 0; i < g.HouseDepthKnots; ++i)
        list1_.push_back(line(date, i, g.HouseLengthKnots, t(i, g.HouseLengthKnots, g.HouseWidthKnots)));
}

void SurfaceTemperatureLists::addFloorLines(Date currentDate, const Field3D& t, const GridCounts& g)
{
    const std::string date = dateText(currentDate);
    for (int k = 0; k < g.HouseWidthKnots; ++k)
        list2_.push_back(line(date, k, g.HouseLengthKnots, t(g.HouseDepthKnots, g.HouseLengthKnots, k)));
}

void SurfaceTemperatureLists::save(const std::string& folder) const
{
    writeLines(fileInFolder(folder, SurfTempFile1Name), list1_);
    writeLines(fileInFolder(folder, SurfTempFile2Name), list2_);
}

}  // namespace kellerix
