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
    // between neighbouring nodes. dx2 = Δx·Δx, dt = Δt, both extended.
    LineSweep() = default;
    LineSweep(float* t, float* alfa, float* beta, std::ptrdiff_t stride, Ext dx2, Ext dt)
        : t_(t), alfa_(alfa), beta_(beta), stride_(stride), dx2_(dx2), dt_(dt)
    {
    }

    float temperature(int i) const { return t_[i * stride_]; }

    // Zero-gradient start node: alfa 1, beta 0.
    void start(int i)
    {
        alfa_[i * stride_] = 1;
        beta_[i * stride_] = 0;
    }

    // A node with a given new temperature: alfa 0, beta = value.
    void fix(int i, float value)
    {
        alfa_[i * stride_] = 0;
        beta_[i * stride_] = value;
    }

    // Δx²/(Δt·a) of a swept node with diffusivity a.
    Ext coefficientM(float a) const { return dx2_ / (dt_ * Ext(a)); }

    // A swept node whose M = Δx²/(Δt·a) is known; a negative diffusivity
    // gives a negative M, used as it is.
    void advanceM(int i, Ext m)
    {
        const std::ptrdiff_t at = i * stride_, before = at - stride_;
        const float alfa = static_cast<float>(1.0L / (m + 2.0L - Ext(alfa_[before])));
        alfa_[at] = alfa;
        beta_[at] = static_cast<float>((m * Ext(t_[at]) + Ext(beta_[before])) * Ext(alfa));
    }

    // Closure at the far node n: T_n = beta_(n−1) / (1 − alfa_(n−1)).
    void close(int n)
    {
        const std::ptrdiff_t last = (n - 1) * stride_;
        t_[n * stride_] = static_cast<float>(Ext(beta_[last]) / (1.0L - Ext(alfa_[last])));
    }

    // One node of the backward pass: T_i = alfa_i·T_(i+1) + beta_i.
    void backStep(int i)
    {
        const std::ptrdiff_t at = i * stride_;
        t_[at] = static_cast<float>(Ext(alfa_[at]) * Ext(t_[at + stride_]) + Ext(beta_[at]));
    }

private:
    float* t_ = nullptr;
    float* alfa_ = nullptr;
    float* beta_ = nullptr;
    std::ptrdiff_t stride_ = 0;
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

}  // namespace kellerix
