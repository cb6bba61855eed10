// The energy-conserving soil model, an option beside the standard one.
//
// Every node of the grid is a control volume (half a cell at a face of the
// block, in each direction) holding an enthalpy; heat moves only along the
// links between neighbouring nodes, so what one node loses its neighbour
// gains. A time step is three implicit one-dimensional sweeps (width,
// length, depth), each with the full time step, as in the standard model.
//   soil: enthalpy with the sensible heat c·ρ of its state and the latent
//     heat of its water, L·ρ_dry·w, released evenly over the freezing band
//     T_f ± Δ; the temperature is the inverse of the enthalpy, and the
//     implicit step is iterated on the enthalpy, so the released heat is
//     the latent heat whatever Δ and the time step;
//   links: conductance from both nodes: the frozen and the thawed parts
//     of the link in series, each as long as the temperatures of the two
//     nodes put it (the mean of λ between them), iterated with the
//     temperatures of the step so that it is that of the step's end; the
//     heat a link carries then only grows with the temperature
//     difference, and no node warms while everything around it cools;
//   enclosures: the inner-surface planes are nodes of the enclosure's
//     equivalent layer (half its heat capacity), joined to the room air by
//     α_in over the area the results integrate, to the soil beyond by the
//     whole layer K_b/Δx, and to each other along the plane by half the
//     layer;
//   the ground surface: α_out between the outside air and the surface
//     nodes; the tops of the walls and the faces of the block are
//     adiabatic.
// The flux of an enclosure node is what the room air gives it, so the
// losses the results sum are the heat the rooms give to the ground.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "solver/field.h"
#include "solver/sweep_workers.h"
#include "solver/thermal_solver.h"

namespace kellerix {

// Latent heat of freezing water, J/kg.
constexpr double WaterLatentHeat = 334000.0;

// The soil of the conservative model, per cubic metre.
struct FreezingSoil {
    double FrozenCapacity = 0;       // c_f·ρ, J/(m³·K)
    double ThawedCapacity = 0;       // c_t·ρ, J/(m³·K)
    double FrozenConductivity = 0;   // λ_f, W/(m·K)
    double ThawedConductivity = 0;   // λ_t, W/(m·K)
    double LatentHeat = 0;           // L·ρ_dry·w, J/m³
    double FreezingTemperature = 0;  // T_f, °C
    double HalfBand = 0;             // Δ, K (at least MinimumHalfBand)

    static constexpr double MinimumHalfBand = 1e-3;  // K

    // Enthalpy relative to thawed soil at T_f less half the latent heat,
    // J/m³: sensible heat of each state plus the latent heat released
    // linearly over the band.
    double enthalpy(double t) const;
    double temperature(double h) const;
    // dH/dT at t, J/(m³·K), the slope of the piece t lies on.
    double capacity(double t) const;
    // Fraction of the water frozen at t: 0 above the band, 1 below.
    double frozenFraction(double t) const;
    // λ of the frozen and thawed parts by the frozen fraction.
    double conductivity(double t) const;
    // ∫ λ dT from T_f to t, W/m (the Kirchhoff potential).
    double conductionPotential(double t) const;
    // λ of a link whose ends are at t1 and t2: the mean of λ over the
    // temperatures between them. With the temperature varying along the
    // link as steady conduction has it, this is the frozen and the thawed
    // part of the link in series, each as long as its state reaches; with
    // both ends in one state, that state's λ.
    double linkConductivity(double t1, double t2) const;
};

// `latentHeat`: L·ρ_dry·w, J/m³.
FreezingSoil freezingSoil(const SoilPars& soil, double latentHeat);

// One implicit step of one line of n nodes. Node i holds
// linearCap[i]·T + soilVolume[i]·H_soil(T); g[i] joins node i to i + 1
// (W/K), and relink(t, g), when given, sets the conductances for the
// temperatures t (called with every iterate, so the step ends with the
// conductances of its own end); node 0 is joined by boundaryG to
// boundaryTemp (room air, outside air, or nothing with 0). t holds the
// temperatures before and after. Returns the heat that crossed the
// boundary link into node 0, J.
struct LineScratch {
    std::vector<double> a, b, c, r, h, hOld, cap, tNew;
};
using Relink = std::function<void(const double* t, double* g)>;
double stepLine(const FreezingSoil& soil, double dt, int n, const double* linearCap, const double* soilVolume,
                double* g, const Relink& relink, double boundaryG, double boundaryTemp, double* t, LineScratch& s);

// A column of soil under an open surface, computed as the model computes
// its open lines: node 0 on the surface (half a cell), node n − 1 on an
// adiabatic bottom (half a cell), spacing dx, cross-section 1 m².
class SoilColumn {
public:
    SoilColumn(const FreezingSoil& soil, double dx, int nodes, double initialTemp);
    void step(double dt, double outsideTemp, double alfaOut);
    // Thickness of the frozen water, m: Σ frozen fraction × cell height.
    double frostDepth() const;
    // Heat held, J per m² of surface (enthalpy above the model's zero).
    double heat() const;
    const std::vector<double>& temperatures() const { return t_; }

private:
    FreezingSoil soil_;
    double dx_;
    std::vector<double> t_, volume_, linear_, g_;
    LineScratch scratch_;
};

class ConservativeSolver {
public:
    // `latentHeat`: L·ρ_dry·w, J/m³. The field must have the shape of
    // setup.Grid; the solver keeps a reference to it.
    ConservativeSolver(const SolverSetup& setup, double latentHeat, Field3D& Rmain);
    ~ConservativeSolver();

    void widthSweep();
    void lengthSweep();
    void depthSweep(float outsideTemp, float alfaOut);

    // What the room air gives each inner-surface node, α_in·(T_room − T_s),
    // W/m², after the sweep that crosses the enclosure.
    void wall1Fluxes(Grid2<float>& loss) const;
    void wall2Fluxes(Grid2<float>& loss) const;
    void floorFluxes(Grid2<float>& loss) const;

    void setThreads(int threads);
    void setThreadsInUse(int threads);

    // Heat the ground surface gave the outside air in the last depth
    // sweep, W (the block as computed).
    double surfaceLoss() const { return surfaceLoss_; }

private:
    enum class Kind { Room, Enclosure, Soil };
    enum class Direction { Width, Length, Depth };
    Kind kind(int z, int x, int y) const;
    int border(int z) const;
    float roomTemp(int z) const { return t_(z, g_.HouseLengthKnots - 1, g_.HouseWidthKnots - 1); }
    // Heat flux from the room air through an inner-surface node, W/m².
    float roomLoss(float room, float surface) const;
    void sweep(Direction d, float outsideTemp, float alfaOut);
    double lines(Direction d, int begin, int end, float outsideTemp, float alfaOut);

    SolverSetup setup_;
    const GridCounts& g_;
    Field3D& t_;
    FreezingSoil soil_;
    std::unique_ptr<SweepWorkers> workers_;
    double surfaceLoss_ = 0;
};

}  // namespace kellerix
