// The page "Графики" of the results window: the pictures of a run, one
// per tab, each with the value under the cursor and commands that save it
// as PNG or SVG.
#pragma once

#include <QWidget>

#include <array>
#include <memory>
#include <vector>

#include "plots/pictures.h"

class TPlotWidget;

class TPlotsPage : public QWidget {
    Q_OBJECT
public:
    // The pictures in the order of the tabs: the temperature section, the
    // peak flux maps, the level losses.
    static constexpr int PictureCount = 3;

    explicit TPlotsPage(QWidget* parent = nullptr);

    // Missing pictures leave their tabs empty.
    void setPictures(const std::vector<std::shared_ptr<const kellerix::plots::Picture>>& pictures);
    TPlotWidget* plotWidget(int index) const { return Plots[static_cast<std::size_t>(index)]; }
    // Writes picture `index` as PNG or SVG (by the suffix); throws IoError.
    void savePicture(int index, const QString& path) const;

private:
    // Asks for a file name and saves; an error goes to a message box.
    void askAndSavePicture(int index, const QString& suffix);

    std::array<TPlotWidget*, PictureCount> Plots{};
};
