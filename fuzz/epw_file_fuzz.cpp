// The weather-file import on any text: it ends with hourly records or an
// EpwError naming the file; the climate file it writes is read back by
// the climate reader with every value where the import put it.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "model/number_text.h"
#include "simulation/climate_file.h"
#include "simulation/epw_file.h"

using namespace kellerix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<EpwRecord> hours;
    try {
        hours = parseEpw(text, "station.epw");
    } catch (const EpwError& e) {
        if (std::string(e.what()).find("«station.epw»") == std::string::npos) std::abort();
        return 0;
    }
    // No hour at all (a header alone, or February 29th alone) makes no
    // climate file: the import takes only a whole year, and the climate
    // reader refuses a file without a record.
    if (hours.empty()) return 0;
    const std::string climate = climateFileText(hours, ',');
    static HourlyClimate table;
    const int records = readClimateText(climate, "Climate.csv", ';', ',', table);  // no value it refuses
    if (records != static_cast<int>(std::min<std::size_t>(hours.size(), ClimateRecordCount))) std::abort();
    for (int n = 1; n <= records; ++n) {
        const EpwRecord& r = hours[static_cast<std::size_t>(n - 1)];
        const ClimateRecord& c = table[n];
        if (c.AirTemperature != parseFloat(formatGeneral(r.AirTemperature, ','), ',') ||
            c.Irradiance != parseFloat(formatGeneral(r.Irradiance, ','), ',') ||
            c.WindVelocity != parseFloat(formatGeneral(r.WindVelocity, ','), ','))
            std::abort();
    }
    return 0;
}
