// Where the dots of a dotted line fall: one every period pixels of length along the whole
// polyline. The count runs on across the polyline's points, so the dots lie evenly however
// short its segments are (a track of one-pixel steps included).
#pragma once

#include "platform/core/Types.h"

#include <vector>

// The centres of the dots along the polyline, rounded to whole pixels. phase is the length
// from the first point to the first dot (0: a dot on the first point); on return it is the
// length from the last point to the next dot, so that a polyline that goes on from this one's
// last point with it continues the same row of dots. A polyline of one point has no length and
// no dots.
std::vector<TPoint> DotCentres(const TArrayPoint& points, double period, double& phase);
