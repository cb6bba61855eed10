// The rows of the level table that lowering the number of levels removed;
// raising it again brings them back with their texts.
#pragma once

#include <cstddef>
#include <vector>

#include "model/calculation_parameters.h"

class LevelRows {
public:
    // Resizes `levels` to `count` rows: rows cut off are remembered by
    // their position, rows added take what was remembered there or start
    // empty.
    void resize(std::vector<kellerix::TemperatureLevel>& levels, std::size_t count);
    // Forgets every remembered row (a parameter file was loaded).
    void clear() { removed_.clear(); }

private:
    std::vector<kellerix::TemperatureLevel> removed_;  // by row position
};
