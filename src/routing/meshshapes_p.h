#pragma once

#include "meshinput_p.h"

#include <QLineF>
#include <QPolygonF>

// Shapes, in metres east and north, as triangles of a mesh's input.
namespace NimborIndoorRouting {

/** Metres to which a floor's corners are rounded: Qt's triangulator counts in fixed point. */
inline constexpr double FloorGrid = 1.0 / 32;

/** The rings are filled by the odd-even rule, and their corners rounded to FloorGrid. */
void addFloor(MeshInput &input, const std::vector<QPolygonF> &rings, int level, AreaType area);

/** Vertices nearer to the line's start get the first level and the others the second, which makes a ramp. */
void addStrip(MeshInput &input, const QPolygonF &line, double width, std::pair<int, int> levels, AreaType area);

/** One storey high, and shorter than @p line by a gap at each end. */
void addWall(MeshInput &input, QLineF line, double startGap, double endGap, int level);

}
