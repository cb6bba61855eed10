// The climate reader on any text: it ends with a record count or an
// Error naming the file and the line (the file alone when it holds no
// record at all).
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
        const std::string message = e.what();
        if (e.place().Line > 0) {
            if (message.find("«Climate.csv», строка ") == std::string::npos) std::abort();
        } else {
            // Only a file without a record is refused as a whole, by name.
            const std::string_view records = text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
            if (!records.empty() || message.find("«Climate.csv»") == std::string::npos) std::abort();
        }
    }
    return 0;
}
