/*
 * Lays out one tab per picture, each with a plot, a label for the value under the pointer and two
 * save buttons. The index n ties it all together: the same number picks the tab title, the entry
 * in Plots, the picture in setPictures and the plot to save from. The page keeps no pictures
 * itself but asks the plot for the one it shows.
 */
#include "result_window/plots_page.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <exception>

#include "result_window/plot_widget.h"
#include "plots/picture_files.h"
#include "plots/qt_text.h"

TPlotsPage::TPlotsPage(QWidget* parent) : QWidget(parent)
{
    // Only marked for translation here; the lookup is the tr(Tabs[n]) call below.
    static const char* const Tabs[PictureCount] = {QT_TR_NOOP("Температурный разрез"), QT_TR_NOOP("Тепловые потоки"),
                                                   QT_TR_NOOP("Теплопотери по времени")};
    setObjectName(QStringLiteral("PlotsSheet"));
    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("PlotTabs"));
    layout->addWidget(tabs);
    for (int n = 0; n < PictureCount; ++n) {
        auto* sheet = new QWidget;
        auto* column = new QVBoxLayout(sheet);
        column->setContentsMargins(4, 4, 4, 4);
        auto* plot = new TPlotWidget;
        // Object names count from 1 while indices count from 0: the plot at n = 0 is "Plot1", and
        // its PNG button is "SavePlot1PNGButton".
        plot->setObjectName(QStringLiteral("Plot%1").arg(n + 1));
        Plots[static_cast<std::size_t>(n)] = plot;
        column->addWidget(plot, 1);
        auto* row = new QHBoxLayout;
        auto* value = new QLabel;
        value->setObjectName(QStringLiteral("PlotValue%1Label").arg(n + 1));
        value->setAccessibleName(tr("Значение под указателем"));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        connect(plot, &TPlotWidget::hovered, value, &QLabel::setText);
        row->addWidget(value, 1);
        for (const char* suffix : {"png", "svg"}) {
            const QString s = QString::fromLatin1(suffix);
            auto* save = new QPushButton(tr("Сохранить %1…").arg(s.toUpper()));
            save->setObjectName(QStringLiteral("SavePlot%1%2Button").arg(n + 1).arg(s.toUpper()));
            save->setAccessibleDescription(tr("Сохранить рисунок в файл %1").arg(s.toUpper()));
            // Both n and s are captured by value, as they are gone by the time the button is
            // clicked.
            connect(save, &QPushButton::clicked, this, [this, n, s] { askAndSavePicture(n, s); });
            row->addWidget(save);
        }
        column->addLayout(row);
        tabs->addTab(sheet, tr(Tabs[n]));
    }
}

void TPlotsPage::setPictures(const std::vector<std::shared_ptr<const kellerix::plots::Picture>>& pictures)
{
    // Goes over the plots, not the vector: a plot without a picture gets null and loses its
    // earlier one, so two pictures leave the plot at n = 2 empty. Surplus pictures are ignored.
    for (int n = 0; n < PictureCount; ++n)
        Plots[static_cast<std::size_t>(n)]->setPicture(
            static_cast<std::size_t>(n) < pictures.size() ? pictures[static_cast<std::size_t>(n)] : nullptr);
}

void TPlotsPage::savePicture(int index, const QString& path) const
{
    // The index has to lie between 0 and PictureCount - 1. A plot without a picture writes no
    // file.
    if (const kellerix::plots::Picture* picture = Plots[static_cast<std::size_t>(index)]->picture())
        kellerix::plots::savePicture(*picture, path, kellerix::plots::defaultPictureSize());
}

void TPlotsPage::askAndSavePicture(int index, const QString& suffix)
{
    // The leading :: reaches the free function, which this method's own name hides.
    if (const kellerix::plots::Picture* picture = Plots[static_cast<std::size_t>(index)]->picture())
        ::askAndSavePicture(window(), *picture, suffix);
}
