/*
 * Draws the pictures of a finished run and saves them as PNG files in a folder, each named by its
 * own file stem. A GUI application is set up first, because drawing text depends on it.
 */
#include "cli/plot_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>

#include <memory>

#include "plots/energy_chart.h"
#include "plots/interface_language.h"
#include "plots/picture_files.h"
#include "plots/pictures.h"
#include "plots/qt_text.h"

namespace kellerix::cli {

// The arguments are static because QGuiApplication keeps references to argc and argv for as long
// as it lives. Null means that an application already exists, and the caller then draws with that
// one; Qt allows one at a time.
std::unique_ptr<QGuiApplication> offscreenApplication()
{
    // Text needs fonts, and fonts need a GUI application; the offscreen
    // platform gives one without a display.
    static int argc = 3;
    static char name[] = "kellerix-cli", option[] = "-platform", platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    if (QCoreApplication::instance()) return nullptr;
    return std::make_unique<QGuiApplication>(argc, argv);
}

void writePlotFiles(const std::string& folder, const RunResults& run, const std::vector<std::string>& levelNames,
                    char decimalSeparator, bool translated)
{
    // Held in a named variable so that the application lasts until the last picture is saved.
    const std::unique_ptr<QGuiApplication> application = offscreenApplication();
    if (translated) plots::installInterfaceTranslators();

    const QDir dir(qtext(folder));
    for (const auto& picture :
         plots::makePictures(run.Results, run.History, run.FinalField, run.LowestField, run.Grid, run.DimensionStep,
                             run.FreezingTemperature, levelNames, decimalSeparator, run.BlockCoordinates,
                             run.FreezingHalfBand))
        plots::savePicture(*picture, dir.filePath(picture->fileStem() + QStringLiteral(".png")),
                           plots::defaultPictureSize());
    // The energy chart is not among the pictures of makePictures; it is built from the balance of
    // the run's history.
    const plots::EnergyChartPicture energy(energyBalance(run.History), levelNames, decimalSeparator);
    plots::savePicture(energy, dir.filePath(energy.fileStem() + QStringLiteral(".png")), plots::defaultPictureSize());
}

}  // namespace kellerix::cli
