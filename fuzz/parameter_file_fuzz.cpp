// The parameter-file reader on any bytes: it ends with a record or an
// Error, and what it read survives a save and a load unchanged. One load,
// one save, one reload per input; inputs asking for more levels than a
// building has are left out (their cost grows with the count, not with
// what the fuzzer finds).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "model/parameter_file.h"

using namespace kellerix;

namespace {

constexpr std::size_t MostLevels = 64;

// What a save keeps of a record: the layers before each border's first
// empty name (the layer count is defined by it).
CalculationParameters asSaved(CalculationParameters p)
{
    for (int b = 0; b < BorderCount; ++b) {
        const auto border = static_cast<std::size_t>(b);
        for (int slot = layerCount(p, b); slot < LayerSlots; ++slot) {
            p.LayerNamesArray[border][static_cast<std::size_t>(slot)].clear();
            p.LayerParsArray[border][static_cast<std::size_t>(slot)].fill(0);
        }
    }
    return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    // The first byte is the decimal separator: '.' or else ','.
    const char sep = data[0] == '.' ? '.' : ',';
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    CalculationParameters loaded;
    try {
        readParameterBytes(loaded, bytes, sep);
    } catch (const Error&) {
        return 0;  // a count or soil text that does not convert
    }
    if (loaded.Levels.size() > MostLevels) return 0;
    // Saved over the original bytes (their other entries and encoding
    // kept) and read back, the record is the one that was read.
    CalculationParameters back;
    readParameterBytes(back, parameterFileBytes(loaded, bytes, sep), sep);
    if (!(back == asSaved(loaded))) std::abort();
    return 0;
}
