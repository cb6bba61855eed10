#include "plots/picture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "model/number_text.h"
#include "plots/qt_text.h"

namespace kellerix::plots {

QString Picture::number(double value, int decimals) const
{
    // Values beyond the 15 digits of the general format have no decimals
    // to round (and do not fit the rounding's integer).
    if (!(std::abs(value) < 1e15)) return qtext(formatGeneral(static_cast<Ext>(value), sep_));
    return qtext(formatGeneral(roundTo(static_cast<Ext>(value), -decimals), sep_));
}

// ---------------------------------------------------------------- node axes

NodeAxis::NodeAxis(int nodes, float dx, const std::vector<double>& coordinates) : nodes_(std::max(nodes, 0)), dx_(dx)
{
    if (!coordinates.empty())
        at_.assign(coordinates.begin(),
                   coordinates.begin() +
                       std::min<std::ptrdiff_t>(nodes_, static_cast<std::ptrdiff_t>(coordinates.size())));
}

double NodeAxis::at(int node) const
{
    if (at_.empty()) return node * static_cast<double>(dx_);
    return at_[static_cast<std::size_t>(std::clamp(node, 0, static_cast<int>(at_.size()) - 1))] - at_.front();
}

double NodeAxis::span() const
{
    if (at_.empty()) return (nodes_ - 1) * static_cast<double>(dx_);
    return at_.back() - at_.front();
}

double NodeAxis::extent() const
{
    if (at_.empty()) return std::max(nodes_ - 1, 1) * static_cast<double>(dx_);
    return span() > 0 ? span() : static_cast<double>(dx_);
}

double NodeAxis::cellBegin(int node) const
{
    if (node <= 0) return at(0);
    return (at(node - 1) + at(node)) / 2;
}

double NodeAxis::cellEnd(int node) const
{
    if (node >= nodes_ - 1) return at(nodes_ - 1);
    return (at(node) + at(node + 1)) / 2;
}

int NodeAxis::nearest(double pixels, double ppm) const
{
    if (nodes_ <= 0) return 0;
    if (at_.empty()) return std::clamp(static_cast<int>(std::lround(pixels / (dx_ * ppm))), 0, nodes_ - 1);
    const double metres = pixels / ppm + at_.front();
    const auto above = std::lower_bound(at_.begin(), at_.end(), metres);
    if (above == at_.begin()) return 0;
    if (above == at_.end()) return static_cast<int>(at_.size()) - 1;
    const int n = static_cast<int>(above - at_.begin());
    return metres - at_[static_cast<std::size_t>(n - 1)] <= *above - metres ? n - 1 : n;
}

}  // namespace kellerix::plots
