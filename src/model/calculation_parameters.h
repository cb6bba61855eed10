// The complete input of one calculation, held mostly as the texts the user
// typed; texts are converted to numbers only when a run starts.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace kellerix {

// Twelve monthly values numbered 1 (January) to 12.
template <class T>
struct Monthly {
    std::array<T, 12> values{};
    T& operator[](int month) { return values[static_cast<std::size_t>(month - 1)]; }
    const T& operator[](int month) const { return values[static_cast<std::size_t>(month - 1)]; }
    bool operator==(const Monthly&) const = default;
};

// One underground level (a row of the level table).
struct TemperatureLevel {
    std::string Name;
    std::string Height;         // m
    Monthly<std::string> Temp;  // room air, °C
    bool operator==(const TemperatureLevel&) const = default;
};

// Enclosure kinds.
enum BorderIndex : int {
    WallInGround = 0,           // "Стена в грунте"
    InsulatedWallInGround = 1,  // "Утепленная стена в грунте"
    Floor = 2,                  // "Пол"
};
constexpr int BorderCount = 3;
constexpr int LayerSlots = 11;
// The layer editor adds a layer only while fewer than this many are
// listed; a parameter file may fill every slot.
constexpr int EditorLayerLimit = LayerSlots - 1;

// Values of one layer slot.
enum LayerValue : int { Thickness = 0, HeatCapacity = 1, Density = 2, Conductivity = 3 };

// Indices of SoilLayerParsArray.
enum SoilParameter : int {
    SoilDensity = 0,
    SoilMoisture = 1,
    FreezingTemperature = 2,
    ThawedSoilHeat = 3,
    ThawedSoilThermalConductivity = 4,
    FrozenSoilHeat = 5,
    FrozenSoilThermalConductivity = 6,
};
constexpr int SoilParameterCount = 7;

using LayerNames = std::array<std::string, LayerSlots>;
using LayerPars = std::array<std::array<float, 4>, LayerSlots>;

struct CalculationParameters {
    // Geometry, m.
    std::string Depth = "16";
    std::string Length = "10";
    std::string Width = "6";
    std::string HouseDepth = "12";
    std::string HouseLength = "6";
    std::string HouseWidth = "4";
    std::string WarmWallDepth = "1,5";

    // Calculation settings.
    std::string CalculationPeriod = "36";            // months
    std::string ResultsPeriod = "12";                // months
    std::string TimeStep = "13800";                  // s
    std::string DimensionStep = "0,5";               // m
    std::string FrostPenetrationSmoothing = "0,03";  // K
    std::string InitialSoilTemperature = "7";        // °C
    bool Report = false;
    bool ClimateImport = false;
    bool SurfTempWrite = false;
    // The energy-conserving soil model in place of the standard one.
    bool ConservativeModel = false;
    // The graded grid of the conservative model: the spacing next to the
    // building and the ground surface, the ratio of neighbouring spacings
    // away from them (1: a uniform grid at DimensionStep) and the largest
    // spacing. An empty text leaves the value to the run's default.
    std::string FinestStep;    // m
    std::string GridGrowth;    // –, at least 1
    std::string CoarsestStep;  // m

    // Underground levels: the level table's data rows, level 1 first.
    std::string TemperatureLevelsCount = "4";
    std::vector<TemperatureLevel> Levels = std::vector<TemperatureLevel>(4);

    // Soil: the seven texts of the soil table and their numbers.
    std::array<std::string, SoilParameterCount> SoilTexts{};
    std::array<float, SoilParameterCount> SoilLayerParsArray{};

    // Climate by month.
    Monthly<std::string> AirTemperature;           // °C
    Monthly<std::string> AirTemperatureAmplitude;  // °C
    Monthly<std::string> WindVelocity;             // m/s
    Monthly<std::string> Irradiance;               // W/m²
    // –: the solar absorption coefficient of the ground surface, not an
    // emissivity; the name follows the file key "Soil solar emissivity".
    Monthly<std::string> SoilSolarEmissivity;

    // Enclosure.
    std::string ConvectiveHeatTransferCoefficient = "8,7";  // W/(m²·K)
    std::array<LayerNames, BorderCount> LayerNamesArray{};
    std::array<LayerPars, BorderCount> LayerParsArray{};

    bool operator==(const CalculationParameters&) const = default;
};

// Number of layers of a border: the slots before the first empty name.
int layerCount(const CalculationParameters& p, int border);

// Converts the seven soil texts, in order, into SoilLayerParsArray. A text
// that does not convert stops the conversion there (ConversionError); the
// values before it are stored, it and those after keep their numbers.
void convertSoilTable(CalculationParameters& p, char decimalSeparator);

// The most underground levels a calculation may have: far more than any
// building has; a larger count is a slip of the keyboard, and the tables
// sized by it would only exhaust the memory.
constexpr int MaxLevelCount = 10000;

// Applies a level count text to the level table: a count that converts to
// an integer above 0 resizes Levels to it; 0 or less leaves it. Throws
// ConversionError for a text that is not an integer or a count above
// MaxLevelCount.
void resizeLevelTable(CalculationParameters& p, const std::string& countText);

// The depth of the building corner (HouseDepth) from the level heights:
// the heights of the first `levelCountText` levels (an integer text), each
// converted as a real, added in single precision from 0, rounded to one
// decimal and formatted in the general format. Throws ConversionError for
// a count or a height that does not convert; a count beyond the levels
// meets an empty height. A count of 0 or less gives "0".
std::string houseDepthFromLevels(const CalculationParameters& p, const std::string& levelCountText,
                                 char decimalSeparator);

// Russian name of a border type.
const char* borderName(int border);

}  // namespace kellerix
