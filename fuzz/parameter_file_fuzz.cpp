// The parameter-file reader on any bytes: it ends with a record or an
// Error, and what it read survives a save and a load unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "model/parameter_file.h"

using namespace kellerix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    // The first byte is the decimal separator: '.' or else ','.
    const char sep = data[0] == '.' ? '.' : ',';
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    {
        CalculationParameters loaded;
        try {
            readParameterBytes(loaded, bytes, sep);
        } catch (const Error&) {
            return 0;  // a count or soil text that does not convert
        }
        // A record the reader made is one the writer can write; written
        // and read back twice, it stays the same (the first save may drop
        // layers after an empty name, as the layer count is defined).
        CalculationParameters once, twice;
        readParameterBytes(once, parameterFileBytes(loaded, std::nullopt, sep), sep);
        readParameterBytes(twice, parameterFileBytes(once, std::nullopt, sep), sep);
        if (!(once == twice)) std::abort();
        // Saving over the original bytes keeps them readable.
        CalculationParameters over;
        readParameterBytes(over, parameterFileBytes(loaded, bytes, sep), sep);
    }
    return 0;
}
