// Node peaks chosen so that every range sum has a closed form: node (a, b)
// of a panel (a the first direction of its table, b the second) holds
// a + 2b. A cell of Δx 0.5 then loses (4a + 8b + 6) / 4 · 0.25 W, a
// multiple of 1/16, so every float sum of a test is exact.
#pragma once

namespace kellerix::test {

inline float nodeValue(int a, int b) { return static_cast<float>(a + 2 * b); }

// The sum over cells a0 ≤ a < a1, b0 ≤ b < b1 of that pattern, W.
inline double expectedSum(int a0, int a1, int b0, int b1)
{
    double s = 0;
    for (int a = a0; a < a1; ++a)
        for (int b = b0; b < b1; ++b) s += (4.0 * a + 8.0 * b + 6.0) / 16.0;
    return s;
}

}  // namespace kellerix::test
