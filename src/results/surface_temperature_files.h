// Temperatures along two edges of the building corner, collected during
// the results period and written after the run: "SurfTempFile1.txt" (the
// vertical edge of the two walls, one line per depth row) and
// "SurfTempFile2.txt" (the edge of the floor and wall 2, one line per width
// row). Lines: date text;row;length index;temperature, CR LF, Windows-1251.
#pragma once

#include <string>
#include <vector>

#include "model/calendar.h"
#include "solver/field.h"

namespace kellerix {

inline constexpr const char* SurfTempFile1Name = "SurfTempFile1.txt";
inline constexpr const char* SurfTempFile2Name = "SurfTempFile2.txt";

class SurfaceTemperatureLists {
public:
    explicit SurfaceTemperatureLists(char decimalSeparator) : separator_(decimalSeparator) {}

    // After the width sweep: nodes (i, L, W) for i = 0 .. D − 1.
    void addWall1Lines(Date currentDate, const Field3D& t, const GridCounts& g);
    // After the depth sweep: nodes (D, L, k) for k = 0 .. W − 1.
    void addFloorLines(Date currentDate, const Field3D& t, const GridCounts& g);

    const std::vector<std::string>& list1() const { return list1_; }
    const std::vector<std::string>& list2() const { return list2_; }

    // Writes both files into `folder`; the first file that cannot be
    // created throws IoError and the second is not written.
    void save(const std::string& folder) const;

private:
    std::string line(const std::string& date, int row, int lengthIndex, float temperature) const;

    char separator_;
    std::vector<std::string> list1_, list2_;
};

}  // namespace kellerix
