// A steady three-dimensional heat-conduction solution of a heated basement
// corner, written apart from the program's solvers and used only by tests to
// measure them: cell-centred finite volumes on a rectilinear mesh graded
// toward every material boundary and the ground surface, solved by
// conjugate gradients preconditioned by a multigrid cycle. It depends on the
// standard library alone, so nothing it computes comes from the code it
// checks.
//
// Coordinates: x along the building's length from its symmetry plane x = 0,
// y along its width from its symmetry plane y = 0, z depth below the ground
// surface (downward positive). The block is [0, Lx] × [0, Ly] × [0, Lz].
#pragma once

#include <array>
#include <vector>

namespace kellerix::test {

// One layer of an enclosure, counted from the room outward.
struct ReferenceLayer {
    double thickness;     // [m]
    double conductivity;  // [W/m-K]
};

// A quarter basement: one room in the corner of the block, its two outer
// walls, its floor, soil around them.
//   room:   x ∈ [0, Hl), y ∈ [0, Hw), z ∈ [0, Hd)
//   wall 2: x ∈ [Hl, Hl + t2(z)] (the room's end wall, normal x)
//   wall 1: y ∈ [Hw, Hw + t1(z)] (the room's side wall, normal y)
//   floor:  z ∈ [Hd, Hd + tf]
// Each wall reaches from the ground surface to the floor's underside; its
// layers wrap around the corner. Above `upperDepth` a wall may have another
// layer list (`...Upper`, e.g. insulation outside), so its outer face steps
// outward there. Wall 1 and wall 2 have the same number of layers in each
// part (a layer of zero thickness pads a shorter list).
struct SteadyReferenceCase {
    double blockLength = 12;  // Lx [m]
    double blockWidth = 10;   // Ly [m]
    double blockDepth = 9;    // Lz [m]

    double roomLength = 6;  // Hl [m]
    double roomWidth = 4;   // Hw [m]
    double roomDepth = 3;   // Hd [m]

    std::vector<ReferenceLayer> wall1{{0.4, 2.04}};  // below upperDepth
    std::vector<ReferenceLayer> wall2{{0.4, 2.04}};
    std::vector<ReferenceLayer> wall1Upper;  // above upperDepth; empty: as below
    std::vector<ReferenceLayer> wall2Upper;
    double upperDepth = 0;                           // zw [m]
    std::vector<ReferenceLayer> floor{{0.4, 2.04}};  // from the room downward

    double soilConductivity = 1.45;  // [W/m-K]

    double roomTemperature = 20;    // Tin [°C]
    double insideTransfer = 8.7;    // α_in [W/m²K]
    double outsideTemperature = 0;  // Tout [°C]
    double outsideTransfer = 23;    // α_out [W/m²K]

    // Depths [m] of the edges of the bands in which the walls' flows are
    // also reported, ascending; they become planes of the mesh.
    std::vector<double> bandEdges{0, 0.25, 0.5, 0.75, 1, 1.25, 1.5, 1.75, 2, 2.25, 2.5, 2.75, 3};
};

// Heated basement: 12 × 8 m building (a quarter of it), 3 m deep, 0.4 m
// concrete walls and floor, room 20 °C, outside air 0 °C.
SteadyReferenceCase heatedBasementCase();

// The same with the walls insulated above 1.5 m depth: 0.4 m concrete and
// 0.1 m insulation (λ 0.04) outside it; below, concrete alone.
SteadyReferenceCase insulatedUpperWallCase();

// An axis-aligned box of one solid material, [lo, hi] per axis (x, y, z).
struct ReferenceBox {
    std::array<double, 3> lo;  // [m]
    std::array<double, 3> hi;  // [m]
    double conductivity;       // [W/m-K]
    bool soil;                 // the top faces of its cells at z = 0 exchange with the outside air
};

// The problem in general form: a block filled by painting boxes in order
// (a later box wins where they overlap), then carving the room (air held at
// the room temperature). Faces between the room and a solid exchange with
// the room air (α_in); top faces of soil at z = 0 with the outside air
// (α_out); every other outer face is adiabatic.
struct ReferenceGeometry {
    std::array<double, 3> size;  // block [m]
    std::vector<ReferenceBox> boxes;
    std::array<double, 3> roomLo;  // [m]
    std::array<double, 3> roomHi;  // [m]
    double roomTemperature;        // [°C]
    double insideTransfer;         // [W/m²K]
    double outsideTemperature;
    double outsideTransfer;
    std::vector<double> bandEdges;  // depths [m]
};

// The basement case as boxes: soil, then each part's layers from the
// outermost inward, then the floor's, then the room.
ReferenceGeometry basementGeometry(const SteadyReferenceCase& c);

// The box whose material fills point p (the last one painted there), or
// nullptr in the room or outside every box. Asked away from box faces.
const ReferenceBox* referenceBoxAt(const ReferenceGeometry& g, const std::array<double, 3>& p);

// The mesh: a plane at every box, room and band boundary. Cells are
// `finestCell` wide at each plane where a material or a boundary condition
// changes (and at the ground surface) and grow by `growth` per cell away from
// the nearest of them, up to `coarsestCell`; the band edges and the block's
// other faces are planes the cells are not refined toward. Each of these
// cells is then split into 2^`halvings` equal ones, so a family with
// halvings 0, 1, 2 halves the spacing exactly at every step.
struct ReferenceMeshOptions {
    double finestCell = 0.1;  // [m]
    double growth = 1.25;
    double coarsestCell = 0.8;  // [m]
    int halvings = 0;
};

// The planes of the mesh along one axis, from 0 to the block's size.
std::vector<double> referenceMeshPlanes(const ReferenceGeometry& g, int axis, const ReferenceMeshOptions& m);

struct SteadyReferenceResult {
    // Heat flow [W] from the room air into the solid through the room's faces:
    // index 2·axis + side, side 1 where the solid lies on the high side (the
    // room's face at its high coordinate), 0 on the low side.
    std::array<double, 6> roomFaces{};
    double wall1 = 0;  // [W] through y = Hw (roomFaces[3])
    double wall2 = 0;  // [W] through x = Hl (roomFaces[1])
    double floor = 0;  // [W] through z = Hd (roomFaces[5])
    // Heat flow [W] into wall 1 and wall 2 per depth band (bandEdges).
    std::vector<double> wall1Bands;
    std::vector<double> wall2Bands;
    double fromRoom = 0;         // [W] total of roomFaces
    double toOutsideAir = 0;     // [W] through the soil's ground surface
    double balanceResidual = 0;  // (fromRoom − toOutsideAir) / fromRoom
    std::array<int, 3> cells{};  // per axis
    int iterations = 0;
    double solverResidual = 0;  // ‖b − A·T‖ / ‖b‖ at the end
};

SteadyReferenceResult solveSteadyReference(const ReferenceGeometry& g, const ReferenceMeshOptions& m);
SteadyReferenceResult solveSteadyReference(const SteadyReferenceCase& c, double finestCell, double growth,
                                           int halvings = 0);

// Richardson extrapolation from three solutions on grids refined by a
// constant ratio: the observed order p and the extrapolated value. Where the
// three do not converge monotonically, the order is NaN and the value the
// finest one.
struct RichardsonEstimate {
    double order;
    double extrapolated;
};
RichardsonEstimate richardsonEstimate(double coarse, double medium, double fine, double ratio = 2);

// The basement case on three grids, the base mesh halved twice (the spacing
// halves exactly at each step), and the flows extrapolated to a zero
// spacing. The bands are extrapolated with their wall's order, which is
// steadier than a band's own.
struct ConvergedSteadyReference {
    std::array<SteadyReferenceResult, 3> grids;  // halvings 0, 1, 2
    RichardsonEstimate wall1, wall2, floor;
    std::vector<double> wall1Bands, wall2Bands;  // [W]
};
ConvergedSteadyReference convergedSteadyReference(const SteadyReferenceCase& c, ReferenceMeshOptions base = {});

}  // namespace kellerix::test
