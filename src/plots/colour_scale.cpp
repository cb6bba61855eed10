#include "plots/colour_scale.h"

#include <algorithm>
#include <array>

namespace kellerix::plots {
namespace {

const std::array<QColor, 5> Stops = {QColor(20, 40, 200), QColor(0, 190, 230), QColor(40, 180, 60), QColor(250, 220, 0),
                                     QColor(215, 30, 20)};

}  // namespace

ColourScale::ColourScale(float low, float high) : low_(low), high_(high)
{
    if (!(high_ > low_)) {
        low_ -= 1;
        high_ += 1;
    }
}

QColor ColourScale::colourAt(double value) const
{
    const double t = std::clamp((value - low_) / (high_ - low_), 0.0, 1.0) * (Stops.size() - 1);
    const std::size_t n = std::min(static_cast<std::size_t>(t), Stops.size() - 2);
    const double f = t - static_cast<double>(n);
    const QColor& a = Stops[n];
    const QColor& b = Stops[n + 1];
    auto mix = [f](int x, int y) { return static_cast<int>(x + (y - x) * f + 0.5); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

QColor ColourScale::lowColour() { return Stops.front(); }
QColor ColourScale::highColour() { return Stops.back(); }

}  // namespace kellerix::plots
