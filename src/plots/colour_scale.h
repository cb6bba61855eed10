// The colour scale of the maps: blue at the cold (low) end through cyan,
// green and yellow to red at the warm (high) end.
#pragma once

#include <QColor>

namespace kellerix::plots {

class ColourScale {
public:
    // A scale over [low, high]; an empty range is widened by 1 each way so
    // a uniform map still has a scale.
    ColourScale(float low, float high);
    QColor colourAt(double value) const;  // clamped to the range
    double low() const { return low_; }
    double high() const { return high_; }
    // The colours of the two ends.
    static QColor lowColour();
    static QColor highColour();

private:
    double low_, high_;
};

}  // namespace kellerix::plots
