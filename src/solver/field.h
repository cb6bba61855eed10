// The grid's node counts, the float fields of a run indexed
// [depth][length][width], and the two-index tables of an enclosure plane.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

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

// Number of float values of one field of the grid.
std::uint64_t fieldValueCount(const GridCounts& g);

// A float field indexed [depth][length][width], depth 0..DepthKnots,
// length 0..LengthKnots, width 0..WidthKnots; width is contiguous.
class Field3D {
public:
    Field3D() = default;
    explicit Field3D(const GridCounts& g, float initial = 0);

    std::ptrdiff_t index(int i, int j, int k) const
    {
        return (static_cast<std::ptrdiff_t>(i) * lengthSize_ + j) * widthSize_ + k;
    }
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
        : rows_(rows),
          columns_(columns),
          data_(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), value)
    {
    }
    T& operator()(int r, int c)
    {
        return data_[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(c)];
    }
    const T& operator()(int r, int c) const
    {
        return data_[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(c)];
    }
    int rows() const { return rows_; }
    int columns() const { return columns_; }

private:
    int rows_ = 0, columns_ = 0;
    std::vector<T> data_;
};

}  // namespace kellerix
