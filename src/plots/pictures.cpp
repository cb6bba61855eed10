#include "plots/pictures.h"

namespace kellerix::plots {

std::vector<std::shared_ptr<const Picture>> makePictures(const ResultsStore& store, const LevelLossHistory& history,
                                                         const Field3D& finalField, const Field3D& lowestField,
                                                         const GridCounts& grid, float dx, float freezingTemperature,
                                                         const std::vector<std::string>& levelNames,
                                                         char decimalSeparator, const BlockCoordinates& coordinates,
                                                         float freezingHalfBand)
{
    return {std::make_shared<TemperatureSectionPicture>(finalField, lowestField, grid, dx, freezingTemperature,
                                                        decimalSeparator, coordinates, freezingHalfBand),
            std::make_shared<FluxMapsPicture>(store, dx, decimalSeparator, coordinates),
            std::make_shared<LevelLossPicture>(history, store, levelNames, decimalSeparator)};
}

}  // namespace kellerix::plots
