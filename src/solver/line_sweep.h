// The sweep method (Thomas algorithm) on one grid line of a field: the
// forward pass fills alfa and beta node by node, the closure gives the far
// node the temperature of its neighbour, the backward pass writes the new
// temperatures.
#pragma once

#include <cstddef>

#include "model/floating_point.h"

namespace kellerix {

class LineSweep {
public:
    // T, alfa and beta point at node 0 of the line; stride is the distance
    // between neighbouring temperatures, coefficientStride that between
    // neighbouring coefficients. dx2 = Δx·Δx, dt = Δt, both extended.
    LineSweep() = default;
    LineSweep(float* t, float* alfa, float* beta, std::ptrdiff_t stride, std::ptrdiff_t coefficientStride, Ext dx2,
              Ext dt)
        : t_(t), alfa_(alfa), beta_(beta), stride_(stride), cstride_(coefficientStride), dx2_(dx2), dt_(dt)
    {
    }
    LineSweep(float* t, float* alfa, float* beta, std::ptrdiff_t stride, Ext dx2, Ext dt)
        : LineSweep(t, alfa, beta, stride, stride, dx2, dt)
    {
    }

    float temperature(int i) const { return t_[i * stride_]; }

    // Zero-gradient start node: alfa 1, beta 0.
    void start(int i)
    {
        alfa_[i * cstride_] = 1;
        beta_[i * cstride_] = 0;
    }

    // A node with a given new temperature: alfa 0, beta = value.
    void fix(int i, float value)
    {
        alfa_[i * cstride_] = 0;
        beta_[i * cstride_] = value;
    }

    // Δx²/(Δt·a) of a swept node with diffusivity a.
    Ext coefficientM(float a) const { return dx2_ / (dt_ * Ext(a)); }

    // A swept node whose M = Δx²/(Δt·a) is known; a negative diffusivity
    // gives a negative M, used as it is.
    void advanceM(int i, Ext m)
    {
        const std::ptrdiff_t c = i * cstride_, before = c - cstride_;
        const float alfa = static_cast<float>(1.0L / (m + 2.0L - Ext(alfa_[before])));
        alfa_[c] = alfa;
        beta_[c] = static_cast<float>((m * Ext(t_[i * stride_]) + Ext(beta_[before])) * Ext(alfa));
    }

    // Closure at the far node n: T_n = beta_(n−1) / (1 − alfa_(n−1)).
    void close(int n)
    {
        const std::ptrdiff_t last = (n - 1) * cstride_;
        t_[n * stride_] = static_cast<float>(Ext(beta_[last]) / (1.0L - Ext(alfa_[last])));
    }

    // One node of the backward pass: T_i = alfa_i·T_(i+1) + beta_i.
    void backStep(int i)
    {
        const std::ptrdiff_t at = i * stride_, c = i * cstride_;
        t_[at] = static_cast<float>(Ext(alfa_[c]) * Ext(t_[at + stride_]) + Ext(beta_[c]));
    }

private:
    float* t_ = nullptr;
    float* alfa_ = nullptr;
    float* beta_ = nullptr;
    std::ptrdiff_t stride_ = 0, cstride_ = 0;
    Ext dx2_ = 0, dt_ = 0;
};

// Up to Capacity lines of one structure swept in lockstep, node by node.
// Each line's arithmetic is exactly that of its own sweep; running the
// independent lines side by side lets the processor overlap their
// dependency chains (one division per node and line).
class LineGroup {
public:
    static constexpr int Capacity = 16;

    // `plane`: the plane (or row) of the field the line lies in.
    void add(const LineSweep& line, int plane = 0)
    {
        planes_[size_] = plane;
        lanes_[size_++] = line;
    }
    int size() const { return size_; }
    void clear() { size_ = 0; }
    LineSweep& operator[](int lane) { return lanes_[lane]; }

    template <class Fn>
    void each(Fn fn)
    {
        for (int b = 0; b < size_; ++b) fn(lanes_[b]);
    }
    // fn(line, plane) for every line.
    template <class Fn>
    void eachInPlane(Fn fn)
    {
        for (int b = 0; b < size_; ++b) fn(lanes_[b], planes_[b]);
    }

    // Closure at n and the backward pass from n − 1 down to `first`, the
    // first node of the lines that is not room air.
    void solve(int n, int first)
    {
        each([n](LineSweep& l) { l.close(n); });
        for (int i = n - 1; i >= first; --i)
            for (int b = 0; b < size_; ++b) lanes_[b].backStep(i);
    }

private:
    LineSweep lanes_[Capacity]{};
    int planes_[Capacity]{};
    int size_ = 0;
};

// The sweep coefficients (alfa and beta) of the lines one thread sweeps
// side by side, lane after lane at each node: node i of lane b at
// i·LineGroup::Capacity + b. A sweep reads only coefficients it has set
// itself on the same line, so they need not outlive the line's backward
// pass; kept this small, they stay in the processor's nearest cache
// whatever the size of the grid. One block per thread, grown to the
// longest line asked for.
struct LaneCoefficients {
    float* Alfa;
    float* Beta;
    static constexpr std::ptrdiff_t Stride = LineGroup::Capacity;
};
LaneCoefficients laneCoefficients(int nodes);

// One row of a tridiagonal system written as a heat balance:
// Diagonal·x_i − Left·x_(i−1) − Right·x_(i+1) = Rhs, with Left and Right
// the conductances to the neighbours (0 at the ends of the line).
template <class T>
struct TridiagonalRow {
    T Left, Diagonal, Right, Rhs;
};

// Solves `lanes` independent tridiagonal systems of n rows side by side
// by elimination (the Thomas algorithm, each row divided by its pivot).
// The unknown of row i of a lane is x[node(i, lane)], that of row i + 1
// `step` further on; row(p, i) gives row i of the line whose unknown is
// x[p]. Rows are read in order, each before its unknown is written, so a
// row may be formed from the value x[p] holds on entry. `upper`: scratch
// of n·lanes values. The sweep of the standard model is not this one: it
// forms each node's coefficients while sweeping, fixed nodes among them,
// and rounds them to float where it stores them (LineSweep).
template <class T, class Node, class Row>
void solveTridiagonal(std::size_t n, std::size_t lanes, T* upper, T* x, std::size_t step, Node node, Row row)
{
    for (std::size_t m = 0; m < n; ++m) {
        T* up = upper + m * lanes;
        const T* upBefore = m > 0 ? upper + (m - 1) * lanes : nullptr;
        for (std::size_t l = 0; l < lanes; ++l) {
            const std::size_t p = node(m, l);
            const TridiagonalRow<T> r = row(p, m);
            const T before = m > 0 ? upBefore[l] : T(0), xBefore = m > 0 ? x[p - step] : T(0);
            const T inverse = T(1) / (r.Diagonal + r.Left * before);
            up[l] = -r.Right * inverse;
            x[p] = (r.Rhs + r.Left * xBefore) * inverse;
        }
    }
    for (std::size_t m = n - 1; m-- > 0;) {
        const T* up = upper + m * lanes;
        for (std::size_t l = 0; l < lanes; ++l) {
            const std::size_t p = node(m, l);
            x[p] -= up[l] * x[p + step];
        }
    }
}

}  // namespace kellerix
