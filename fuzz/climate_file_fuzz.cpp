// The climate reader on any text: it ends with a record count or an
// Error naming the file and the line.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "model/number_text.h"
#include "simulation/climate_file.h"

using namespace kellerix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static HourlyClimate table;
    try {
        const int records = readClimateText(text, "Climate.csv", ';', ',', table);
        if (records < 0 || records > ClimateRecordCount) std::abort();
    } catch (const ConversionError& e) {
        if (std::string(e.what()).find("«Climate.csv», строка ") == std::string::npos) std::abort();
    }
    return 0;
}
