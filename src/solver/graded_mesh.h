// The node planes of the conservative model: per direction a sorted list
// of coordinates (m) that holds every plane the building puts into the
// block (inner surfaces, layer boundaries, outer surfaces, the block's
// faces), with the spacing finest at the planes where heat flows fast and
// growing geometrically away from them to a coarsest spacing.
#pragma once

#include <vector>

namespace kellerix {

// How the spacing grows away from a refined plane.
struct GridGrading {
    double FinestStep = 0;    // m, the spacing at a refined plane
    double Growth = 1;        // ratio of neighbouring spacings, ≥ 1
    double CoarsestStep = 0;  // m, the spacing is never larger
    // Growth 1: a uniform grid (both steps are then the dimension step).
    bool uniform() const { return Growth == 1; }
};

// A plane the nodes of one direction must contain.
struct MeshPlane {
    double Position = 0;   // m
    bool Refined = false;  // the spacing starts from the finest one here
    double Step = 0;       // m, the spacing it starts from, if not the finest
};

// Node coordinates from 0 to the last plane, through every plane given.
// The wanted spacing at a point is min(coarsest, finest + (growth − 1)·d),
// d its distance to the nearest refined plane (the spacing of a geometric
// sequence of ratio `growth` started at `finest`, or at the plane's own
// step, the smallest over the refined planes); each interval between
// two given planes gets the whole number of nodes closest above the
// integral of 1/spacing, spread so that each holds an equal part of it.
// Planes closer than a thousandth of the finest step are merged.
std::vector<double> gradedCoordinates(std::vector<MeshPlane> planes, const GridGrading& grading);

// The number of nodes gradedCoordinates would give, without making them
// (a grid too large for memory is refused before it is made).
double gradedNodeCount(std::vector<MeshPlane> planes, const GridGrading& grading);

// Index of the coordinate nearest to `position`.
int nearestIndex(const std::vector<double>& coordinates, double position);

}  // namespace kellerix
