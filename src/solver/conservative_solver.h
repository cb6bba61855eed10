// The energy-conserving soil model, an option beside the standard one.
//
// Geometry as entered: the nodes lie on planes through the rooms' inner
// surfaces, every layer boundary of the enclosures, their outer surfaces
// and the block's faces, with a spacing that is finest at those planes and
// at the ground surface and grows geometrically away from them
// (conservative_grid.h, graded_mesh.h). Every cell between neighbouring planes is of one
// material: room air, one layer of an enclosure, or soil.
//
// Finite volumes on that grid: each node holds the eighths of its eight
// cells (their heat capacity, and for soil the enthalpy of its freezing
// water); a link joins neighbouring nodes through the quarters of the four
// cells around it, each with its own conductivity (soil with the mean of λ
// between the two node temperatures, frozen and thawed parts in series).
//   room air: α_in on every cell face between a room cell and a solid cell,
//     to the air of the level the node lies in;
//   ground surface: α_out on the top faces of soil cells; the tops of the
//     walls are adiabatic (the building above ground), so the wall meets the
//     ground surface only through the soil beside it;
//   faces of the block: adiabatic.
//
// A time step is implicit in all three directions at once: the residual of
// the fully implicit balance is reduced by a factorised correction, one
// tridiagonal sweep per direction (alternating directions in delta form),
// with the nodes that cross a kink of the freezing soil's enthalpy, and
// the few that stay far off while the whole is balanced, solved one by
// one. The passes repeat until the residual is within its tolerances; a
// step that does not get there is cut in halves (and the steps after it
// as far, until some go through uncut). Its fixed point is the implicit
// step itself, so a steady state does not depend on the time step.
//
// Layers far thinner than the finest step are joined to their
// neighbours before the grid is made (thin_layers.h).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "model/calculation_parameters.h"
#include "solver/block_geometry.h"
#include "solver/conservative_grid.h"
#include "solver/field.h"
#include "solver/field_solver.h"
#include "solver/freezing_soil.h"
#include "solver/graded_mesh.h"
#include "solver/line_sweep.h"
#include "solver/sweep_workers.h"

namespace kellerix {

// What one node of the conservative model holds, bytes (its state, its
// links and its scratch).
constexpr double ConservativeBytesPerNode = 31 * sizeof(double) + 2;

// A step that did not converge even in its shortest parts.
struct StepNotConverged {
    std::size_t Node;  // the node of the largest residual
    double Residual;   // the residual's part of the heat through the surfaces
};

class ConservativeSolver final : public FieldSolver {
public:
    // The field must have the shape of grid.Counts; the solver keeps a
    // reference to it, reads the room air from its room nodes and writes
    // every other node's temperature after each step.
    ConservativeSolver(const ConservativeGrid& grid, const BuildingBlock& building, const FreezingSoil& soil,
                       double alfaInside, int timeStep, Field3D& Rmain);
    ~ConservativeSolver() override;

    bool stepsWhole() const override { return true; }
    void step(float outsideTemp, float alfaOut) override;
    void widthSweep() override {}
    void lengthSweep() override {}
    void depthSweep(float outsideTemp, float alfaOut) override { step(outsideTemp, alfaOut); }

    // What the room air gives each inner-surface node, α_in·(T_room − T_s),
    // W/m²; tables [z][x] (0..D, 0..L), [z][y] (0..D, 0..W), [y][x].
    void wall1Fluxes(Grid2<float>& loss) const override;
    void wall2Fluxes(Grid2<float>& loss) const override;
    void floorFluxes(Grid2<float>& loss) const override;
    void surfaceFluxes(InnerSurface surface, Grid2<float>& loss) const;
    // The area of each node's patch of an inner surface, m², shaped as the
    // tables above: what each flux is multiplied by in the sums.
    Grid2<double> wall1Areas() const;
    Grid2<double> wall2Areas() const;
    Grid2<double> floorAreas() const;
    Grid2<double> surfaceAreas(InnerSurface surface) const;
    // What the room air gives each enclosure in all, W: every node's flux
    // times its own area.
    struct EnclosureLosses {
        double Wall1 = 0, Wall2 = 0, Floor = 0;
    };
    EnclosureLosses losses() const;

    // A new time step for the steps to come, s (a steady state is reached
    // fastest by changing it from step to step; its value does not depend
    // on it).
    void setTimeStep(double seconds) { dt_ = seconds; }

    void setThreads(int threads) override;
    void setThreadsInUse(int threads) override;

    // Heat the ground surface gave the outside air in the last step, W.
    double surfaceLoss() const { return surfaceLoss_; }
    // Passes of the factorised correction in the last (part of a) step.
    int lastIterations() const { return iterations_; }

    // A step has converged when, among others, the heat its nodes fail to
    // balance, summed without sign, is at most this part of the heat
    // through the inner surfaces and the ground surface. On the shipped
    // building 3·10⁻³ and 10⁻⁴ give level and floor peaks within 0.011 %
    // of each other, and 10⁻⁴ takes twice the time.
    static constexpr double ResidualTolerance = 3e-3;

    // The heat the solid took in since the solver was made, J, and how
    // well its steps converged.
    struct EnergyAccount {
        double RoomHeat = 0;         // from the room air through the inner surfaces
        double SurfaceHeat = 0;      // from the outside air through the ground surface
        double Stored = 0;           // the rise of the enthalpy of every node
        double Throughput = 0;       // Σ |heat| through both surfaces
        double LargestResidual = 0;  // of any step, as a part of the heat through the surfaces
        long long SubSteps = 0;      // implicit steps made (more than the steps where some were cut)
        // What the steps failed to balance, as a part of the heat through
        // the surfaces.
        double imbalance() const { return Throughput > 0 ? (RoomHeat + SurfaceHeat - Stored) / Throughput : 0.0; }
    };
    EnergyAccount energyAccount() const;

    // A node's place, m, and its temperature, °C.
    struct Place {
        double Z, X, Y, Temperature;
    };
    Place place(std::size_t node) const;
    // Temperature of node (z, x, y) in double precision, °C.
    double temperature(int z, int x, int y) const { return t_[index(z, x, y)]; }

private:
    enum Axis { AxisZ, AxisX, AxisY };
    // The axis across an inner surface.
    static Axis normalAxis(InnerSurface surface);
    std::size_t index(int z, int x, int y) const
    {
        return (static_cast<std::size_t>(z) * nx_ + static_cast<std::size_t>(x)) * ny_ + static_cast<std::size_t>(y);
    }
    void build(const BuildingBlock& building);
    double roomAir(std::size_t node) const;
    void updateCapacities(int zBegin, int zEnd);
    void updateConductances(int zBegin, int zEnd);
    // Sums of the residual over some planes, W.
    struct ResidualSum {
        double Absolute = 0;             // Σ |r| over the solid's nodes
        double Net = 0;                  // Σ r
        double Flows = 0;                // Σ |heat| through the inner surfaces and the ground surface
        double RoomGain = 0;             // what the room air gives the solid
        double SurfaceLoss = 0;          // what the ground surface gives the outside air
        std::vector<std::size_t> Stiff;  // nodes whose residual alone would move them beyond the tolerance
        bool TooManyStiff = false;       // more of them than are solved one by one
        void clear()
        {
            Absolute = Net = Flows = RoomGain = SurfaceLoss = 0;
            Stiff.clear();
            TooManyStiff = false;
        }
        void add(const ResidualSum& o)
        {
            Stiff.insert(Stiff.end(), o.Stiff.begin(), o.Stiff.end());
            TooManyStiff = TooManyStiff || o.TooManyStiff;
            Absolute += o.Absolute;
            Net += o.Net;
            Flows += o.Flows;
            RoomGain += o.RoomGain;
            SurfaceLoss += o.SurfaceLoss;
        }
    };
    // Forms the residual of planes zBegin..zEnd−1 into d_ and their sums
    // into planeSums_.
    void residual(int zBegin, int zEnd, float outsideTemp, float alfaOut);
    struct RoomNode {
        std::size_t Node;
        double Conductance;  // α_in times the node's whole patch of inner surface, W/K
    };
    std::vector<RoomNode>::const_iterator boundaryHeat(int k, std::vector<RoomNode>::const_iterator room,
                                                       float outsideTemp, float alfaOut, ResidualSum& sum);
    void tally(std::size_t b, std::size_t e, ResidualSum& sum);
    std::vector<RoomNode>::const_iterator firstRoomNode(int z) const;
    // The residual of the field as it is, formed out of d_, the last one
    // of a step of lastDt s that ended at it.
    void carryResidual(int zBegin, int zEnd, double lastDt, float outsideTemp, float alfaOut);
    // With `carried`, d_ and planeSums_ already hold the first residual.
    std::optional<ResidualSum> iterate(float outsideTemp, float alfaOut, bool carried);
    double totalEnthalpy() const;
    void advance(double dt, float outsideTemp, float alfaOut, int halvings, double& surfaceEnergy);
    void sweep(Axis axis);
    double temperatureOf(std::size_t p, double h) const;
    void update(int zBegin, int zEnd, std::vector<std::size_t>& crossed);
    void settleCrossedNodes(float outsideTemp, float alfaOut);
    // With `onItsPiece`, a node outside the freezing band that stays on
    // its side takes the slope of its piece of the enthalpy.
    bool relaxNode(std::size_t p, float outsideTemp, float alfaOut, bool onItsPiece = false);
    void relaxStiffNodes(const std::vector<std::size_t>& nodes, float outsideTemp, float alfaOut);
    float flux(std::size_t p, int axis) const;
    void forPlanes(const std::function<void(int, int)>& fn);

    const ConservativeGrid grid_;
    Field3D& field_;
    FreezingSoil soil_;
    double alfaIn_, dt_;
    std::size_t nz_, nx_, ny_;

    // Per node.
    std::vector<double> activeMask_;               // 1 for a node of the solid, 0 for room air
    std::vector<double> linearCap_, soilVolume_;   // J/K, m³
    std::array<std::vector<double>, 3> roomArea_;  // m², faces across each axis
    std::vector<double> surfaceArea_;              // m², top faces of soil (row 0)
    std::vector<std::size_t> airNode_;             // the room node whose air the node sees
    std::vector<RoomNode> roomNodes_;              // in the order of the nodes
    // The heat of the last residual: from the air of each room node, W,
    // and through the ground surface at each node of the top plane, W.
    std::vector<double> roomGain_, surfaceOut_;
    // Links toward the next node along each axis: a fixed conductance
    // (W/K), the soil's area over length (m, times λ) and the current total.
    std::array<std::vector<double>, 3> linkFixed_, linkSoil_, link_;
    std::vector<double> t_, h_, hOld_, cap_, chord_;
    std::vector<double> d_;  // the residual (W), then the correction (K) the sweeps solve for
    // Where each node lies on the soil's enthalpy, now and when the links
    // were last set: below the band, in it, above it (Unknown before the
    // first step).
    enum Side : std::uint8_t { Frozen, InBand, Thawed, Unknown };
    std::vector<std::uint8_t> state_, stateBefore_;
    // Per plane of nodes: the one side of the band all its nodes lie on,
    // as before, or Unknown.
    std::vector<std::uint8_t> quietPlane_;
    std::vector<ResidualSum> planeSums_;  // of the last residual, per plane
    std::vector<std::size_t> crossed_;    // nodes whose last step crossed a kink of the enthalpy
    std::unique_ptr<SweepWorkers> workers_;
    std::vector<double> tStart_;    // the temperatures a (part of a) step starts from
    double netSoFar_ = 0;           // the heat the accepted steps created or lost, J
    bool residualCarried_ = false;  // d_ holds the residual of the field, from the last (part of a) step
    double surfaceLoss_ = 0;
    double alfaOut_ = 0;
    EnergyAccount energy_;
    double initialEnthalpy_ = 0;  // J
    double lastResidual_ = 0;     // of the last pass, as a part of the heat through the surfaces
    int iterations_ = 0;
    int halvings_ = 0, calmSteps_ = 0;  // how far steps are cut now
};

}  // namespace kellerix
