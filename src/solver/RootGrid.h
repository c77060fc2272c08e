#pragma once

// The grid of the single-unknown root search: 401 points over each of the
// growing symmetric ranges. Kept here so that a check that must see what the
// search would see samples the very same points.

constexpr double ScanRanges[] = {10.0, 100.0, 1000.0, 10000.0, 1000000.0};
constexpr int GridIntervals = 400;

// Point i of the range's grid, 0 being -range.
inline double GridPoint(double range, int i)
{
    return (i * (2.0 * range)) / GridIntervals - range;
}
