// The computational grid: node counts, the three fields of a run, and the
// node rows of the underground levels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/calculation_parameters.h"

namespace kellerix {

// Each count is the last valid index of its direction or region.
struct GridCounts {
    int DepthKnots = 0;
    int LengthKnots = 0;
    int WidthKnots = 0;
    int HouseDepthKnots = 0;
    int HouseLengthKnots = 0;
    int HouseWidthKnots = 0;
    int WarmWallKnots = 0;
};

// round(length / Δx) + 1 for the seven lengths, in order. Counts beyond
// the integer range are clamped there (such a grid is refused anyway).
GridCounts sizeGrid(const CalculationParameters& p, float dx, char decimalSeparator);

// Number of float values of one field of the grid.
std::uint64_t fieldValueCount(const GridCounts& g);

// A float field indexed [depth][length][width], depth 0..DepthKnots,
// length 0..LengthKnots, width 0..WidthKnots; width is contiguous.
class Field3D {
public:
    Field3D() = default;
    explicit Field3D(const GridCounts& g, float initial = 0);

    std::ptrdiff_t index(int i, int j, int k) const { return (static_cast<std::ptrdiff_t>(i) * lengthSize_ + j) * widthSize_ + k; }
    float& operator()(int i, int j, int k) { return data_[static_cast<std::size_t>(index(i, j, k))]; }
    float operator()(int i, int j, int k) const { return data_[static_cast<std::size_t>(index(i, j, k))]; }
    float* data() { return data_.data(); }
    const float* data() const { return data_.data(); }
    std::size_t size() const { return data_.size(); }
    void fill(float value);

    // Strides of the three directions.
    std::ptrdiff_t depthStride() const { return static_cast<std::ptrdiff_t>(lengthSize_) * widthSize_; }
    std::ptrdiff_t lengthStride() const { return widthSize_; }

    int depthSize() const { return depthSize_; }
    int lengthSize() const { return lengthSize_; }
    int widthSize() const { return widthSize_; }

private:
    int depthSize_ = 0, lengthSize_ = 0, widthSize_ = 0;
    std::vector<float> data_;
};

// A table of rows × columns, row-major; used for the per-node results of
// an enclosure plane.
template <class T>
class Grid2 {
public:
    Grid2() = default;
    Grid2(int rows, int columns, const T& value = T())
        : rows_(rows), columns_(columns), data_(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), value)
    {
    }
    T& operator()(int r, int c) { return data_[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(c)]; }
    const T& operator()(int r, int c) const { return data_[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(c)]; }
    int rows() const { return rows_; }
    int columns() const { return columns_; }

private:
    int rows_ = 0, columns_ = 0;
    std::vector<T> data_;
};

// Node rows of the underground levels. LevelKnots[v] = round(h_v/Δx) − 1;
// level 1 owns rows 1 .. 1 + LevelKnots[1] (and row 0); every further level
// starts on the row after the level above. Rows are not clipped here.
struct LevelLayout {
    std::vector<std::int64_t> LevelKnots;  // index v - 1
    std::vector<std::int64_t> FirstRow;    // index v - 1
    std::vector<std::int64_t> LastRow;     // index v - 1
    int levelCount() const { return static_cast<int>(LevelKnots.size()); }
};

// Converts the heights of levels 1..levelCount from their texts.
LevelLayout computeLevelLayout(const CalculationParameters& p, int levelCount, float dx, char decimalSeparator);

}  // namespace kellerix
